#pragma once
// Takes back the current match's last move (Match::Undo): on the Z or Backspace key, on the
// registry button "Undo" (an on-screen control may post it) and on its screen button, which it
// greys out while there is nothing to take back. The move record loses the move too.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace game {

class UndoControl : public engine::Component {
public:
    static constexpr const char* UndoKey = "Undo";

    engine::Ref<engine::Button> button;

    explicit UndoControl(engine::Button* undoButton = nullptr) : button(undoButton) {}

    // Takes the move back; false when the match has nothing to take back.
    bool TryUndo();

    std::string ClassName() const override { return "UndoControl"; }

protected:
    void Update() override;
};

} // namespace game
