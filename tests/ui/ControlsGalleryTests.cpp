#include "engine/platform/DeviceInput.h"
#include "engine/platform/HeadlessDriver.h"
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
        DeviceInput::Current().SetScreenSize({1280, 720});
        world.Start();
        gallery = &game::BuildControlsGallery(world);
    }
    ~Gallery() override { DeviceInput::Current().Reset(); }
    void Frame(std::function<void(DeviceInput&)> input = {}) {
        driver.InjectInput([input] {
            DeviceInput::Current().BeginFrame();
            if (input) input(DeviceInput::Current());
        });
        driver.Step();
    }
};

} // namespace

TEST_F(Gallery, ReadoutsFollowTheRegistryFrameByFrame) {
    Frame();
    EXPECT_EQ(gallery->ReadoutLine("Button"), "Button: —");
    Frame([](DeviceInput& in) { in.TouchDown(3, {100, 600}); }); // the InputButton
    Frame([](DeviceInput& in) { in.TouchDown(4, {100, 240}); }); // the joystick's centre
    Frame([](DeviceInput& in) { in.TouchMove(4, {100, 315}); }); // straight up, to the edge
    Frame();
    EXPECT_EQ(gallery->ReadoutLine("Button"), "Button: 按下 pressed");
    EXPECT_EQ(gallery->ReadoutLine("Move"), "Move: (0.00, 1.00)");
    EXPECT_EQ(gallery->ReadoutLine("Arrows"), "Arrows: (0.00, 0.00)") << "the two-axis buttons post every frame";
    const auto* text = world.Find("Readout Button")->GetComponentInChildren<engine::Text>();
    EXPECT_EQ(text->GetText(), "Button: 按下 pressed") << "the label shows the line";
}

TEST_F(Gallery, TheEngineControlsReact) {
    Frame([](DeviceInput& in) { in.TouchDown(1, {280, 600}); });
    Frame([](DeviceInput& in) { in.TouchUp(1, {280, 600}); });
    EXPECT_EQ(gallery->Clicks(), 1);
    EXPECT_EQ(gallery->clickText->GetText(), "点击 Click: 1");
    Frame([](DeviceInput& in) { in.TouchDown(2, {640, 450 + 72}); }); // the first circle button, straight up
    EXPECT_TRUE(world.Find("Circle 一")->GetComponent<engine::Button>()->IsPressed());
}
