/*
 * Checks that a click on a button sends the click clip to the audio device, and that the sound
 * follows the component's enabled state. The fixture installs a recording device, and the tests
 * call the button's pointer handler directly, so no frame has to run before the played list is
 * read.
 */
#include "ui/ClickSfx.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "match/AudioManager.h"

#include <gtest/gtest.h>

namespace {

struct ClickSfxTest : ::testing::Test {
    engine::RecordingAudioDevice* rec = engine::RecordingAudioDevice::InstallNew();
    engine::World world;
    // This body runs before the member `world` is destroyed, so the recording device is already
    // replaced when the scene objects go.
    ~ClickSfxTest() override { engine::AudioDevice::Install(nullptr); }

    static void Click(engine::Button& b) {
        engine::PointerEventData e;
        b.OnPointerClick(e);
    }
};

} // namespace

TEST_F(ClickSfxTest, AClickPlaysTheClickClipAtPointEightOnlyWhileEnabled) {
    game::AudioManager::EnsureInstance(world);
    auto& o = world.CreateObject("Button");
    auto& button = o.AddComponent<engine::Button>();
    auto& sfx = o.AddComponent<game::ClickSfx>();
    Click(button);
    ASSERT_EQ(rec->Played().size(), 1u);
    EXPECT_EQ(rec->Played()[0].clip, "Sounds/Click");
    EXPECT_FLOAT_EQ(rec->Played()[0].volume, 0.8f);
    EXPECT_EQ(rec->Played()[0].pitch, 1.0f);
    sfx.SetEnabled(false);
    Click(button);
    EXPECT_EQ(rec->Played().size(), 1u) << "a disabled ClickSfx does not listen";
    sfx.SetEnabled(true);
    Click(button);
    // The count goes 1, 1, 2; a listener left over from the first enabling would make it 3.
    EXPECT_EQ(rec->Played().size(), 2u) << "one subscription again, not two";
}

TEST_F(ClickSfxTest, WithoutAButtonItWarnsEachTimeItIsEnabledAndWithoutAudioItIsSilent) {
    engine::LogCapture log;
    auto& o = world.CreateObject("Label");
    auto& sfx = o.AddComponent<game::ClickSfx>();
    sfx.SetEnabled(false);
    sfx.SetEnabled(true);
    const auto warnings = log.Of(engine::LogLevel::Warning);
    // One warning comes from adding the component and one from enabling it again; disabling adds
    // none.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].message, "ClickSfx must be attached to a Button component.");
    EXPECT_EQ(warnings[0].context, "Label (ClickSfx)");

    auto& b = world.CreateObject("Button");
    auto& button = b.AddComponent<engine::Button>();
    b.AddComponent<game::ClickSfx>();
    Click(button);
    EXPECT_TRUE(rec->Played().empty()) << "no AudioManager: no sound, no crash";
}
