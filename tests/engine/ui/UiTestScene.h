#pragma once
// Test helper: a started world on the headless driver with one screen canvas (1280 x 720, one
// unit per pixel) and an event system, and device input scripted frame by frame. Rectangles made
// with Rect() are placed by their centre in screen pixels.

#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/DeviceInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_ui {

struct UiScene {
    engine::World world;
    engine::HeadlessDriver driver{world};
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
    std::vector<std::function<void(engine::DeviceInput&)>> pending;

    UiScene() {
        engine::DeviceInput::Current().Reset();
        engine::DeviceInput::Current().SetScreenSize({1280, 720});
        world.Start();
        canvas = &world.CreateObject("Canvas").AddComponent<engine::Canvas>();
        canvas->SetScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
        events = &world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    }
    ~UiScene() { engine::DeviceInput::Current().Reset(); }

    // A rectangle under `parent` (the canvas when null) centred at `centre` (screen pixels when
    // under the canvas), with an image so that it takes the pointer.
    engine::RectTransform& Rect(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                                engine::RectTransform* parent = nullptr, bool image = true) {
        engine::RectTransform& p = parent ? *parent : canvas->Rect();
        engine::RectTransform& r = engine::RectTransform::CreateObject(name, p);
        r.Place(parent ? engine::Vec2{0.5f, 0.5f} : engine::Vec2{0, 0}, centre, size);
        if (image) r.Owner().AddComponent<engine::UiImage>();
        return r;
    }

    // Device input for the next frame.
    void Then(std::function<void(engine::DeviceInput&)> action) { pending.push_back(std::move(action)); }
    void FingerDown(std::int64_t id, engine::Vec2 p) { Then([=](engine::DeviceInput& in) { in.TouchDown(id, p); }); }
    void FingerMove(std::int64_t id, engine::Vec2 p) { Then([=](engine::DeviceInput& in) { in.TouchMove(id, p); }); }
    void FingerUp(std::int64_t id, engine::Vec2 p) { Then([=](engine::DeviceInput& in) { in.TouchUp(id, p); }); }
    void MouseMove(engine::Vec2 p) { Then([=](engine::DeviceInput& in) { in.MoveMouse(p); }); }
    void MouseDown(engine::Vec2 p, engine::MouseButton b = engine::MouseButton::Left) {
        Then([=](engine::DeviceInput& in) { in.MoveMouse(p); in.PressMouseButton(b); });
    }
    void MouseUp(engine::Vec2 p, engine::MouseButton b = engine::MouseButton::Left) {
        Then([=](engine::DeviceInput& in) { in.MoveMouse(p); in.ReleaseMouseButton(b); });
    }

    // One frame: the scripted device input arrives, then `during` runs after the per-frame
    // updates (where game code queries).
    void Frame(std::function<void()> during = {}) {
        auto actions = std::move(pending);
        pending.clear();
        driver.InjectInput([actions = std::move(actions)] {
            engine::DeviceInput& in = engine::DeviceInput::Current();
            in.BeginFrame();
            for (const auto& a : actions) a(in);
        });
        if (during) driver.Inject(engine::FrameStage::AfterUpdate, std::move(during));
        driver.Step();
    }
};

} // namespace testing_ui
