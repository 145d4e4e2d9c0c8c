/*
 * Checks that the free-placement indicator repeats the state of a match input on a Chinese label,
 * an English label and the material's _State value. The fixture adds the indicator to the shared
 * match scene. The tests tap a CapsLock poster, run frames and then compare the three outputs
 * together. Posts are made in the late update, so the input sees a tap one frame later.
 */
#include "matchinput/FreePlaceToggle.h"

#include "MatchInputTestScene.h"
#include "engine/render/Material.h"

using game::FreePlaceToggle;

namespace {

struct FreePlaceToggleTest : matchinput_test::MatchInputScene {
    FreePlaceToggle* toggle = nullptr;
    engine::Text* label = nullptr;
    engine::Text* english = nullptr;
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>(
        *engine::Resources::Load<engine::Material>("Materials/FreePlaceIndicator"));

    FreePlaceToggleTest() {
        auto& o = world.CreateObject("Indicator");
        label = &o.AddComponent<engine::Text>();
        toggle = &o.AddComponent<FreePlaceToggle>();
        toggle->text = label;
        english = &world.CreateObject("English", &o).AddComponent<engine::Text>();
        toggle->englishText = english;
        toggle->mat = material;
        // Neither 0 nor 1, so a match in ExpectShows proves that the toggle wrote the value
        // itself.
        material->SetInt("_State", 7);
    }

    void ExpectShows(bool on, const char* when) {
        EXPECT_EQ(label->GetText(), on ? "已开启自由落子" : "已关闭自由落子") << when;
        EXPECT_EQ(english->GetText(), on ? "Free placement on" : "Free placement off") << when;
        EXPECT_EQ(material->GetInt("_State"), on ? 1 : 0) << when;
    }
};

} // namespace

TEST_F(FreePlaceToggleTest, FollowsEachCapsLockPressFromTheFrameTheInputFlips) {
    Step();
    ExpectShows(false, "a new match starts snapped");
    auto& caps = Poster("CapsLock");
    caps.Tap();
    Step();
    ExpectShows(false, "the press is seen in the next frame");
    Step();
    ASSERT_TRUE(input->FreePlace());
    ExpectShows(true, "the frame in which the input flipped");
    Step();
    caps.Tap();
    Step(2);
    ExpectShows(false, "a second press");
}

TEST_F(FreePlaceToggleTest, FollowsTheMatchInputThatReplacedTheOldOne) {
    Poster("CapsLock").Tap();
    Step(2);
    ExpectShows(true, "the first match's input is on");
    world.Destroy(input->Owner());
    // The destroyed input has to be gone before its successor is made, which takes a frame.
    Step();
    auto& next = world.CreateObject("Next Match").AddComponent<game::MatchInput>();
    Step();
    EXPECT_FALSE(next.FreePlace());
    ExpectShows(false, "the new match's input starts off");
}

TEST_F(FreePlaceToggleTest, AnInstalledSourceDecidesWhichInputIsMirrored) {
    auto& other = world.CreateObject("Other").AddComponent<game::MatchInput>();
    other.SetEnabled(false); // stays off
    FreePlaceToggle::SetInputSource([this] { return input; });
    Poster("CapsLock").Tap();
    Step(2);
    // The source is static and its lambda captures this fixture, so it must be cleared before the
    // test ends. The labels keep what the last frame wrote until the next Step.
    FreePlaceToggle::SetInputSource(nullptr);
    ExpectShows(true, "the installed source names the first input, not the one made last");
    Step();
    EXPECT_FALSE(other.FreePlace());
    ExpectShows(false, "back to the latest input");
}
