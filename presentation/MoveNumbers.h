#pragma once
// The move number of every stone on the board, written on the stone's top in an ink that stands
// off the stone's colour (InkOn). A stone's number is its id: the board hands ids out one by one
// as stones are placed, so the id is the stone's place in the order of placements of the match
// (passes take no number). It follows the shown state, so undo, redo and replay move the numbers
// with the stones; a preview does not add one.
//
// The board template adds it beside the Board, off; SetShown turns it on. Drawn as FlatText
// labels under the board ("MoveNumbers0", ...).

#include "board/BoardState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "presentation/FlatText.h"

#include <cstdint>
#include <string>

namespace game {

class Board;

class MoveNumbers : public engine::Component {
public:
    static constexpr const char* ObjectName = "MoveNumbers";
    // Digit height and the widest a number may be, in stone diameters.
    static constexpr float DigitHeight = 0.36f;
    static constexpr float MaxWidth = 0.76f;

    bool Shown() const { return shown; }
    void SetShown(bool value);
    // Writes the shown state's numbers now (it also does so every frame the state has changed).
    void Sync();
    // The number written on a stone (its id), as text.
    static std::string Label(std::int32_t stoneId) { return std::to_string(stoneId); }
    const FlatText& Labels() const { return text; }

    std::string ClassName() const override { return "MoveNumbers"; }

protected:
    void OnCreate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<Board> board;
    FlatText text;
    BoardStatePtr synced;
    bool shown = false;
};

} // namespace game
