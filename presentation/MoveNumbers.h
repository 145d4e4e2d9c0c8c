#pragma once
// The move number of every stone on the board, written on the stone's top in an ink that stands
// off the stone's colour (InkOn). The match hands the board its numbering (SetNumbering: stone id
// -> the number of its move in the line of play, where a pass or a resignation takes a number too,
// as the review's move list counts them); a stone the numbering lacks shows its id (the board
// hands ids out one per placement, so that is its place among the placements). It follows the
// shown state, so undo, redo, review and replay move the numbers with the stones; a preview does
// not add one.
//
// The board template adds it beside the Board, off; SetShown turns it on. Drawn as FlatText
// labels under the board ("MoveNumbers0", ...).

#include "board/BoardState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "presentation/FlatText.h"

#include <cstdint>
#include <string>
#include <unordered_map>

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
    // Stone id -> move number, as the match counts its moves.
    void SetNumbering(std::unordered_map<std::int32_t, int> numbers);
    // The number written on a stone, as text.
    std::string Label(std::int32_t stoneId) const;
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
    std::unordered_map<std::int32_t, int> numbering;
    bool shown = false;
};

} // namespace game
