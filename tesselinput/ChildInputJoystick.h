#pragma once
// The base of the joysticks that post through N child inputs (InputJoystickFourDirect with four
// DirectInput children, InputJoystickTwoAxis with two AxisInput children). It is a plain UI
// component, not an input component: while held, every late update hands the stick value to the
// children; when let go, disabled or destroyed it releases them, so their keys read as released
// (they also post their own releases when they are disabled or destroyed).
//
// Child is the child input type and SetDirection the setter that gives a child its direction.
// The children are made once, on creation (the joystick's OnCreate calls SetInputs with what its
// AddChild calls made), each on its own object named after its key; they keep that name.

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tesselinput/JoystickBase.h"

#include <array>
#include <cstddef>
#include <string>

namespace TesselInput {

template <typename Child, std::size_t N, void (Child::*SetDirection)(engine::Vec2)>
class ChildInputJoystick : public JoystickBase<engine::Component> {
public:
    // The children, in the order they were made.
    const std::array<engine::Ref<Child>, N>& Inputs() const { return inputs; }

protected:
    // Makes a child object named key under this one, with a Child that takes key, direction and
    // threshold.
    Child* AddChild(const std::string& key, engine::Vec2 direction, float threshold) {
        engine::SceneObject& object = World().CreateObject(key, &Owner());
        auto& input = object.AddComponent<Child>();
        input.SetInputKey(key);
        (input.*SetDirection)(direction);
        input.SetThreshold(threshold);
        return &input;
    }
    // Re-applies key and threshold to a child; none for a missing child.
    static Child* UpdateChild(Child* input, const std::string& key, float threshold) {
        if (!input) return nullptr;
        input->SetInputKey(key);
        input->SetThreshold(threshold);
        return input;
    }
    void SetInputs(const std::array<Child*, N>& made) {
        for (std::size_t i = 0; i < N; ++i) inputs[i] = made[i];
        madeInputs = true;
    }
    // Whether the children have been made (the editor hook does nothing before).
    bool InputsMade() const { return madeInputs; }

    void SendValue(InputState state, engine::Vec2 value) override {
        for (const auto& input : inputs) {
            if (!input) continue;
            if (state == InputState::Release)
                input->Release();
            else
                input->UpdateValue(value);
        }
    }
    void OnDisable() override { Release(); }

private:
    std::array<engine::Ref<Child>, N> inputs;
    bool madeInputs = false;
};

} // namespace TesselInput
