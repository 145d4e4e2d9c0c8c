#pragma once
// Takes back the current match's last move (Match::Undo) and plays it again (Match::Redo).
// Undo: the Z or Backspace key, the registry button "Undo" (an on-screen control may post it) and
// its screen button. Redo: Shift+Z or Ctrl+Y, the registry button "Redo" and its screen button.
// Each screen button is greyed out while there is nothing to do. The move record follows the
// match's line of play, so it loses the move and gets it back with the match.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace game {

class UndoControl : public engine::Component {
public:
    static constexpr const char* UndoKey = "Undo";
    static constexpr const char* RedoKey = "Redo";

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Button> redoButton;

    explicit UndoControl(engine::Button* undoButton = nullptr, engine::Button* redo = nullptr)
        : button(undoButton), redoButton(redo) {}

    // Takes the move back; false when the match has nothing to take back.
    bool TryUndo();
    // Plays the moves of the last undo again; false when there is none.
    bool TryRedo();

    std::string ClassName() const override { return "UndoControl"; }

protected:
    void Update() override;
};

} // namespace game
