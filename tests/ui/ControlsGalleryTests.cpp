/*
 * Drives a gallery of on-screen controls with made-up touches in a headless world and compares its
 * text readouts frame by frame. Touches go through the shared DeviceInput, which the fixture
 * resets before and after each test. The counts of downs and ups add up over a test, so each
 * expected line depends on all the frames before it.
 */
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/DeviceInput.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tesselinput/InputCtrl.h"
#include "ui/ControlsGallery.h"

#include <gtest/gtest.h>

using engine::DeviceInput;
using game::ControlsGallery;

namespace {

struct Gallery : ::testing::Test {
    engine::World world;
    engine::HeadlessDriver driver{world};
    ControlsGallery* gallery = nullptr;
    Gallery() {
        DeviceInput::Current().Reset();
        // The touch positions in the tests are points on this 1280 by 720 screen, so the size is
        // set before the gallery is built.
        DeviceInput::Current().SetScreenSize({1280, 720});
        world.Start();
        gallery = &game::BuildControlsGallery(world);
    }
    ~Gallery() override { DeviceInput::Current().Reset(); }
    void Frame(std::function<void(DeviceInput&)> input = {}) {
        driver.InjectInput([input] {
            // Runs even for a frame without touches, so that what was new in the last frame does
            // not count as new again.
            DeviceInput::Current().BeginFrame();
            if (input) input(DeviceInput::Current());
        });
        driver.Step();
    }
};

} // namespace

TEST_F(Gallery, ReadoutsShowValueHeldAndTheDownsAndUpsOfEachKey) {
    // A tap on the InputButton within one frame, then the four-direction stick (centre (280,
    // 240), radius 75) pushed straight up to its edge and let go. Lines are read after each frame.
    struct Step {
        std::function<void(DeviceInput&)> input;
        const char* button;
        const char* up;
        const char* left;
    };
    // Controls answer a frame after the touch. The tap of frame 2 reads as held in frame 3 and as
    // released in frame 4, though the finger was long up. The stick is pushed in frame 4, but its
    // value appears in frame 5.
    const Step steps[] = {
        {{}, "Button: —  ↓0 ↑0", "Up: 0.000 —  ↓0 ↑0", "Left: 0.000 —  ↓0 ↑0"},
        {[](DeviceInput& in) { in.TouchDown(3, {100, 600}); in.TouchUp(3, {100, 600}); }, "Button: —  ↓0 ↑0",
         "Up: 0.000 —  ↓0 ↑0", "Left: 0.000 —  ↓0 ↑0"},
        {[](DeviceInput& in) { in.TouchDown(4, {280, 240}); }, "Button: held  ↓1 ↑0", "Up: 0.000 —  ↓0 ↑0",
         "Left: 0.000 —  ↓0 ↑0"},
        {[](DeviceInput& in) { in.TouchMove(4, {280, 315}); }, "Button: —  ↓1 ↑1", "Up: 0.000 held  ↓1 ↑0",
         "Left: 0.000 held  ↓1 ↑0"},
        {{}, "Button: —  ↓1 ↑1", "Up: 0.707 held  ↓1 ↑0", "Left: 0.000 held  ↓1 ↑0"},
        {[](DeviceInput& in) { in.TouchUp(4, {280, 315}); }, "Button: —  ↓1 ↑1", "Up: 0.707 held  ↓1 ↑0",
         "Left: 0.000 held  ↓1 ↑0"},
        {{}, "Button: —  ↓1 ↑1", "Up: 0.000 —  ↓1 ↑1", "Left: 0.000 —  ↓1 ↑1"},
    };
    int frame = 0;
    for (const Step& step : steps) {
        Frame(step.input);
        ++frame;
        EXPECT_EQ(gallery->ReadoutLine("Button"), step.button) << "frame " << frame;
        EXPECT_EQ(gallery->ReadoutLine("Up"), step.up) << "frame " << frame;
        EXPECT_EQ(gallery->ReadoutLine("Left"), step.left) << "frame " << frame;
    }
    EXPECT_EQ(gallery->ReadoutLine("Arrows"), "Arrows: (0.00, 0.00) —  ↓0 ↑0") << "arrows never touched";
    EXPECT_EQ(gallery->ReadoutLine("Zoom"), "Zoom: 0.000 —  ↓0 ↑0") << "zoom never touched";
    const auto* text = world.Find("Readout Up")->GetComponentInChildren<engine::Text>();
    EXPECT_EQ(text->GetText(), "Up: 0.000 —  ↓1 ↑1") << "the label shows the line";
}

TEST_F(Gallery, TheZoomButtonsReadAsOnePressThenOneRelease) {
    const char* lines[] = {"Zoom: 0.000 —  ↓0 ↑0", "Zoom: 0.000 —  ↓0 ↑0", "Zoom: 1.000 held  ↓1 ↑0",
                           "Zoom: 1.000 held  ↓1 ↑0", "Zoom: 0.000 —  ↓1 ↑1", "Zoom: 0.000 —  ↓1 ↑1"};
    // Runs in step with `lines`: the touch down in frame 2 shows in frame 3, and the release in
    // frame 4 shows in frame 5. Holding for two frames still counts as one press.
    const std::function<void(DeviceInput&)> inputs[] = {{},
                                                        [](DeviceInput& in) { in.TouchDown(5, {140, 450}); },
                                                        {},
                                                        [](DeviceInput& in) { in.TouchUp(5, {140, 450}); },
                                                        {},
                                                        {}};
    for (int i = 0; i < 6; ++i) {
        Frame(inputs[i]);
        EXPECT_EQ(gallery->ReadoutLine("Zoom"), lines[i]) << "frame " << i + 1;
    }
}

TEST_F(Gallery, TheEngineControlsReact) {
    Frame([](DeviceInput& in) { in.TouchDown(1, {280, 600}); });
    Frame([](DeviceInput& in) { in.TouchUp(1, {280, 600}); });
    EXPECT_EQ(gallery->Clicks(), 1);
    EXPECT_EQ(gallery->clickText->GetText(), "点击 Click: 1");
    Frame([](DeviceInput& in) { in.TouchDown(2, {640, 450 + 72}); }); // the first circle button, straight up
    // The finger is still down here, so this reads the pressed state and not a finished click.
    EXPECT_TRUE(world.Find("Circle 一")->GetComponent<engine::Button>()->IsPressed());
}
