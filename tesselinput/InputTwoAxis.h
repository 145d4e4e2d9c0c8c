#pragma once
// Two axes made of on-screen buttons (default key "Move"): each held ButtonInput adds its
// direction, and every frame the sum is posted normalised (a Vec2; (0, 0) for a sum no longer than
// 1e-5) and reset, so the key reads as pressed while enabled. Release posts (0, 0) on every call.

#include "engine/scene/Ref.h"
#include "tesselinput/ButtonInput.h"
#include "tesselinput/IDisplayable.h"
#include "tesselinput/InputBase.h"

#include <string>
#include <vector>

namespace TesselInput {

class InputTwoAxis : public InputBase, public IDisplayable {
public:
    struct Entry {
        engine::Ref<ButtonInput> button;
        engine::Vec2 direct;
    };

    // The buttons are hooked when the component is created.
    explicit InputTwoAxis(std::vector<Entry> buttons_ = {}) : buttons(std::move(buttons_)) {}

    std::string InputKey() const override { return key; }
    void SetInputKey(std::string v) override { key = std::move(v); }
    bool AutoHide() const { return autoHide; }
    void SetAutoHide(bool v) { autoHide = v; }
    const std::vector<Entry>& Buttons() const { return buttons; }

    bool DisplayWhenRequest() const override { return autoHide; }
    bool Display() const override;
    void SetDisplay(bool v) override;
    void Release() override;

protected:
    void OnAwake() override;
    void Update() override;

private:
    void ConsumeValue(InputState state);

    std::string key = "Move";
    bool autoHide = false;
    std::vector<Entry> buttons;
    engine::Vec2 value;
    bool updateValue = false;
};

} // namespace TesselInput
