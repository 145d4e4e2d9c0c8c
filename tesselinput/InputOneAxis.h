#pragma once
// A float axis made of on-screen buttons (default key "Move"): each held ButtonInput adds its
// direction, and every frame the sum is posted (unclamped) and reset, zero included, so the key
// reads as pressed while the axis is enabled. Release posts 0 on every call.

#include "engine/scene/Ref.h"
#include "tesselinput/ButtonInput.h"
#include "tesselinput/IDisplayable.h"
#include "tesselinput/InputBase.h"

#include <string>
#include <vector>

namespace TesselInput {

class InputOneAxis : public InputBase, public IDisplayable {
public:
    struct Entry {
        engine::Ref<ButtonInput> button;
        float direct = 0.0f;
    };

    // The buttons are hooked when the component is created.
    explicit InputOneAxis(std::vector<Entry> buttons_ = {}) : buttons(std::move(buttons_)) {}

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
    float value = 0.0f;
    bool updateValue = false;
};

} // namespace TesselInput
