#pragma once
// A scripted input control for tests, benchmarks and tools (as the engine ships its headless
// driver): it registers and posts under its key as the on-screen controls do, but from code.
//
//   auto& mouse = world.CreateObject("Mouse").AddComponent<TesselInput::ScriptedPoster>("Mouse");
//   mouse.held = engine::Vec2{320, 180}; // posted as Input every frame from now on
//   mouse.held.reset();                   // stops posting
//   left.Tap();                           // a press now, its release in the next frame
//   poster.eachFrame = [](TesselInput::ScriptedPoster& p) { ... };  // any other sequence
//
// It posts early in its stage (Update by default, or LateUpdate as the pads do), so when an
// on-screen control posts under the same key in the same frame, its post is the one the registry
// keeps, as with the desktop bridge.

#include "engine/scene/Component.h"
#include "tesselinput/IInputBase.h"
#include "tesselinput/InputState.h"
#include "tesselinput/InputValue.h"

#include <functional>
#include <optional>
#include <string>

namespace TesselInput {

class ScriptedPoster : public engine::Component, public IInputBase {
public:
    static constexpr int UpdateOrder = -1000000;
    enum class Stage { Update, LateUpdate };

    explicit ScriptedPoster(std::string key, Stage stage = Stage::Update);

    std::string InputKey() const override { return key; }
    bool Invalid() const override { return Destroyed(); }
    void SetInputKey(std::string k) { key = std::move(k); }

    // Posts now.
    void Post(InputState state, InputValue value);
    // Posts a press (true) now and its release (false) in the next frame's stage.
    void Tap();

    std::optional<InputValue> held;                  // posted as Input every frame while set
    std::function<void(ScriptedPoster&)> eachFrame;  // runs every frame, after `held` is posted

    std::string ClassName() const override { return "ScriptedPoster"; }

protected:
    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Run();

    std::string key;
    Stage stage;
    bool releaseNext = false;
    bool tappedThisFrame = false;
};

} // namespace TesselInput
