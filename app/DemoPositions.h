#pragma once
// Sample positions for the viewer and the screenshots: a position, the player colours, whose turn
// it is and where a preview stone stands until the pointer moves.

#include "board/BoardState.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

struct DemoPosition {
    BoardStatePtr state;
    std::vector<engine::Rgba> colors;
    int nextPlayer = 0;
    std::optional<engine::Vec2> preview; // the next player's stone shown as a preview
};

namespace DemoPositions {
// "mid19": two players on 19 lines in the middle game, with the capture of the worked example
// set up in the centre (white at (9, 9) held by three black stones; the preview is black's
// capturing stone at (9, 10)). "four9": four players on 9 lines with a red preview stone.
bool Exists(const std::string& name);
DemoPosition Make(const std::string& name);
} // namespace DemoPositions

} // namespace game
