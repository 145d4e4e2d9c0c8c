#pragma once
// The base of the axes made of on-screen buttons (InputOneAxis with a float, InputTwoAxis with a
// Vec2; default key "Move"): each held ButtonInput adds its direction to the sum, and every frame
// the sum is posted, as each axis turns it into its posted value, and reset, zero included, so
// the key reads as pressed while the axis is enabled. Release posts the zero value on every call.
//
// Value is the type of a direction and of the sum.

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "tesselinput/ButtonInput.h"
#include "tesselinput/IDisplayable.h"
#include "tesselinput/InputBase.h"

#include <string>
#include <vector>

namespace TesselInput {

template <typename Value>
class ButtonAxisBase : public InputBase, public IDisplayable {
public:
    struct Entry {
        engine::Ref<ButtonInput> button;
        Value direct{};
    };

    // The buttons are hooked when the component is created.
    explicit ButtonAxisBase(std::vector<Entry> buttons_ = {}) : buttons(std::move(buttons_)) {}

    std::string InputKey() const override { return key; }
    void SetInputKey(std::string v) override { key = std::move(v); }
    bool AutoHide() const { return autoHide; }
    void SetAutoHide(bool v) { autoHide = v; }
    const std::vector<Entry>& Buttons() const { return buttons; }

    bool DisplayWhenRequest() const override { return autoHide; }
    bool Display() const override { return Owner().ActiveInHierarchy(); }
    void SetDisplay(bool v) override { Owner().SetActive(v); }
    void Release() override {
        updateValue = true;
        value = {};
        ConsumeValue(InputState::Release);
    }

protected:
    // The value posted for a sum.
    virtual InputValue Posted(Value sum) const = 0;

    void OnAwake() override {
        engine::Ref<ButtonAxisBase> self(this);
        for (const Entry& entry : buttons) {
            if (!entry.button) continue;
            const Value direct = entry.direct;
            entry.button->OnHeld.Add([self, direct] {
                if (!self) return;
                self->value += direct;
                self->held = true;
            });
        }
    }
    void Update() override {
        if (!held && !posting) return; // idle: nothing to say
        updateValue = true;
        ConsumeValue(held ? InputState::Input : InputState::Release);
    }

private:
    void ConsumeValue(InputState state) {
        if (!updateValue) return;
        updateValue = false;
        PostValue(state, Posted(value));
        posting = state == InputState::Input;
        value = {};
        held = false;
    }

    std::string key = "Move";
    bool autoHide = false;
    std::vector<Entry> buttons;
    Value value{};
    bool updateValue = false;
    bool held = false;    // a button added its direction since the last post
    bool posting = false; // the last post was an input, so a release is owed
};

} // namespace TesselInput
