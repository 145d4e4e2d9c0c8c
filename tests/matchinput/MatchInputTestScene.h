#pragma once
// Test scene for the match input: a started world on the headless driver, a board from
// "Prefabs/Board", a camera straight above it, and posters that post under registry keys as the
// on-screen controls would (a held pointer re-posts every late update; a button posts on press
// and release).

#include "engine/core/Quat.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/DeviceInput.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/World.h"
#include "matchinput/MatchInput.h"
#include "presentation/Board.h"
#include "tesselinput/InputCtrl.h"
#include "tesselinput/ScriptedPoster.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace matchinput_test {

// Posts in the late update, as the pads do (TesselInput::ScriptedPoster).
using KeyPoster = TesselInput::ScriptedPoster;

struct MatchInputScene : ::testing::Test {
    engine::World world;
    engine::HeadlessDriver driver{world};
    game::Board* board = nullptr;
    engine::Camera* camera = nullptr;
    game::MatchInput* input = nullptr;
    KeyPoster* mouse = nullptr;
    std::vector<std::string> events;

    explicit MatchInputScene(int lines = 19) {
        if (auto* headless = dynamic_cast<engine::HeadlessDevice*>(&engine::GraphicsDevice::Current()))
            headless->SetBackbufferSize({1280, 720});
        engine::DeviceInput::Current().Reset();
        world.Start();
        board = world.Instantiate("Prefabs/Board")->GetComponent<game::Board>();
        board->SetState(std::make_shared<game::BoardState>(2, lines));
        auto& cam = world.CreateObject("Camera");
        cam.transform.SetPosition({0, 0, 2});
        cam.transform.SetRotation(engine::Quat::LookRotation({0, 0, -1}, {0, 1, 0}));
        camera = &cam.AddComponent<engine::Camera>();
        input = &world.CreateObject("Match").AddComponent<game::MatchInput>();
        input->SetCameraSource([this] { return camera; });
        mouse = &world.CreateObject("Pad").AddComponent<KeyPoster>("Mouse", KeyPoster::Stage::LateUpdate);
        Record(*input);
    }
    ~MatchInputScene() override { engine::Resources::RestoreAll(); }

    void Record(game::MatchInput& in) {
        auto at = [](const char* what, engine::Vec2 p) { return fmt::format("{}({:g},{:g})", what, p.x, p.y); };
        in.OnCursorEnter.Add([this, at](engine::Vec2 p) { events.push_back(at("enter", p)); });
        in.OnCursorMove.Add([this, at](engine::Vec2 p) { events.push_back(at("move", p)); });
        in.OnCursorExit.Add([this] { events.push_back("exit"); });
        in.OnPlace.Add([this, at](engine::Vec2 p) { events.push_back(at("place", p)); });
        in.OnRemove.Add([this, at](engine::Vec2 p) { events.push_back(at("remove", p)); });
        in.OnPass.Add([this] { events.push_back("pass"); });
    }

    // The screen point over a logical board position.
    engine::Vec2 ScreenOf(engine::Vec2 logical) const {
        const engine::Vec3 s = camera->WorldToScreenPoint(board->LogicalToWorldPosition(logical));
        return {s.x, s.y};
    }

    KeyPoster& Poster(const std::string& key) {
        return world.CreateObject(key).AddComponent<KeyPoster>(key, KeyPoster::Stage::LateUpdate);
    }

    // Holds the pointer at a screen point from this frame on (seen by the input in the next one).
    void HoldPointer(engine::Vec2 screen) {
        mouse->held = screen;
    }
    void HoldOver(engine::Vec2 logical) { HoldPointer(ScreenOf(logical)); }
    // Lets the pointer go: one release post, as a pad does.
    void LiftPointer() {
        mouse->held.reset();
        mouse->Post(TesselInput::InputState::Release, engine::Vec2{});
    }
    // Runs frames and gives the events they raised. Each frame starts the device's frame, as a
    // platform does (input injected for a frame arrives after that).
    std::vector<std::string> Step(int frames = 1) {
        events.clear();
        for (int i = 0; i < frames; ++i) {
            engine::DeviceInput::Current().BeginFrame();
            driver.Step();
        }
        return events;
    }
};

} // namespace matchinput_test
