#pragma once
// Test helper: scripts of device input frame by frame, and what the registry reports for a key
// in each frame, read after the per-frame updates (where game code asks).
//
// A report is one text: "down" when GetButtonDown, "held" when IsPressed, "up" when
// WasReleasedThisFrame, then the value posted in the registry frame (when there is one); "-"
// when there is nothing to tell. For example "down held true", "held (0.5, 0)", "up 0".

#include "ControlTestScene.h"

#include "engine/platform/DeviceInput.h"
#include "engine/scene/FrameStage.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_controls {

using DeviceStep = std::function<void(engine::DeviceInput&)>;

inline DeviceStep Down(std::int64_t finger, engine::Vec2 at) {
    return [=](engine::DeviceInput& in) { in.TouchDown(finger, at); };
}
inline DeviceStep Move(std::int64_t finger, engine::Vec2 to) {
    return [=](engine::DeviceInput& in) { in.TouchMove(finger, to); };
}
inline DeviceStep Up(std::int64_t finger, engine::Vec2 at) {
    return [=](engine::DeviceInput& in) { in.TouchUp(finger, at); };
}
inline DeviceStep MouseDown(engine::Vec2 at, engine::MouseButton b = engine::MouseButton::Left) {
    return [=](engine::DeviceInput& in) {
        in.MoveMouse(at);
        in.PressMouseButton(b);
    };
}
inline DeviceStep MouseUp(engine::Vec2 at, engine::MouseButton b = engine::MouseButton::Left) {
    return [=](engine::DeviceInput& in) {
        in.MoveMouse(at);
        in.ReleaseMouseButton(b);
    };
}

// How a key's value is read for the report.
enum class ValueKind { Bool, Float, Vec2 };

inline std::string Report(const std::string& key, ValueKind kind) {
    using TesselInput::InputCtrl;
    std::vector<std::string> parts;
    if (InputCtrl::GetButtonDown(key)) parts.push_back("down");
    if (InputCtrl::IsPressed(key)) parts.push_back("held");
    if (InputCtrl::WasReleasedThisFrame(key)) parts.push_back("up");
    const TesselInput::Entry* e = InputCtrl::PeekEntry(key);
    if (e && e->data->frame == InputCtrl::CurrentFrame()) {
        switch (kind) {
        case ValueKind::Bool: parts.push_back(InputCtrl::GetValue<bool>(key) ? "true" : "false"); break;
        case ValueKind::Float: parts.push_back(fmt::format("{}", InputCtrl::GetValue<float>(key))); break;
        case ValueKind::Vec2: {
            const engine::Vec2 v = InputCtrl::GetAxis2D(key);
            parts.push_back(fmt::format("({}, {})", v.x, v.y));
            break;
        }
        }
    }
    if (parts.empty()) return "-";
    std::string out = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) out += " " + parts[i];
    return out;
}

// One frame of a script: the device input that arrives at its start, what the registry reports
// for the key during it, and code run at a stage of it after the report (a control disabled...).
struct ScriptFrame {
    std::vector<DeviceStep> input;
    std::string expect;
    std::function<void()> act = {};
    engine::FrameStage actAt = engine::FrameStage::AfterUpdate;
};

// Runs the frames on the scene and returns each frame's report for the key.
inline std::vector<std::string> RunScript(testing_ui::UiScene& scene, const std::string& key, ValueKind kind,
                                          const std::vector<ScriptFrame>& frames) {
    std::vector<std::string> reports;
    for (const ScriptFrame& f : frames) {
        for (const DeviceStep& step : f.input) scene.Then(step);
        if (f.act && f.actAt != engine::FrameStage::AfterUpdate) scene.driver.Inject(f.actAt, f.act);
        scene.Frame([&] {
            reports.push_back(Report(key, kind));
            if (f.act && f.actAt == engine::FrameStage::AfterUpdate) f.act();
        });
    }
    return reports;
}

inline std::vector<std::string> Expected(const std::vector<ScriptFrame>& frames) {
    std::vector<std::string> out;
    for (const ScriptFrame& f : frames) out.push_back(f.expect);
    return out;
}

} // namespace testing_controls
