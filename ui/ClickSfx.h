#pragma once
// Adds the click sound to the UI button on its own object: while enabled it listens to the
// button's clicks and plays the AudioManager's click clip (volume 0.8, no pitch spread). On an
// object without a button it warns "ClickSfx must be attached to a Button component." each time
// it is enabled and plays nothing.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace game {

class ClickSfx : public engine::Component {
public:
    std::string ClassName() const override { return "ClickSfx"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonClick();

    engine::Ref<engine::Button> button;
    engine::EventHandle clickHandle = 0;
};

} // namespace game
