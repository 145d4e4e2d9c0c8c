#pragma once
// Test scene for the on-screen match controls and the desktop bridge: a started world, an event
// system, the controls canvas on a 1280 x 720 screen (one canvas unit per pixel) and frames with
// scripted device input.

#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/DeviceInput.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "matchinput/MatchControlsCanvas.h"
#include "tesselinput/EventSystemCtrl.h"
#include "tesselinput/InputCtrl.h"

#include <gtest/gtest.h>

#include <functional>

namespace matchinput_test {

struct ControlsScene : ::testing::Test {
    engine::World world;
    engine::HeadlessDriver driver{world};
    game::MatchControlsCanvas* controls = nullptr;

    ControlsScene() {
        engine::DeviceInput::Current().Reset();
        engine::DeviceInput::Current().SetScreenSize({1280, 720});
        world.Start();
        auto& events = world.CreateObject("EventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<TesselInput::EventSystemCtrl>();
        controls = &game::BuildMatchControlsCanvas(world);
    }
    ~ControlsScene() override { engine::DeviceInput::Current().Reset(); }

    // One frame; `input` is what the devices report in it.
    void Frame(std::function<void(engine::DeviceInput&)> input = {}) {
        driver.InjectInput([input] {
            engine::DeviceInput::Current().BeginFrame();
            if (input) input(engine::DeviceInput::Current());
        });
        driver.Step();
    }

    // The registry as the match reads it in the next frame.
    static bool Down(const char* key) { return TesselInput::InputCtrl::GetButtonDown(key); }
    static bool Pressed(const char* key) { return TesselInput::InputCtrl::IsPressed(key); }
    static engine::Vec2 Value(const char* key) { return TesselInput::InputCtrl::GetAxis2D(key); }
};

// Centres of the controls on the 1280 x 720 screen.
inline constexpr engine::Vec2 PlaceAt{1180, 56}, PassAt{1180, 146}, FreePlaceAt{1180, 220}, RemoveAt{1180, 292},
    PauseAt{1210, 686}, BoardAt{500, 360};

} // namespace matchinput_test
