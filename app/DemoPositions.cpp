/*
 * Builds the two sample positions by adding stones straight to a BoardState with AddStone, not
 * through placement attempts. Make picks one by name and returns it with the colours, the player
 * to move and the preview point.
 */
#include "app/DemoPositions.h"

#include "engine/core/Errors.h"
#include "match/GameUtility.h"

#include <initializer_list>

namespace game::DemoPositions {
namespace {

using Points = std::initializer_list<engine::Vec2>;

std::vector<engine::Rgba> Colors(int players) {
    std::vector<engine::Rgba> colors;
    for (const PlayerInfo& p : GameUtility::MakePlayerInfos(players)) colors.push_back(p.color);
    return colors;
}

DemoPosition Mid19() {
    auto s = std::make_shared<BoardState>(2, 19);
    // Alternating moves of a game, so the ids run the way a played game gives them.
    // Chains of touching stones, as play builds them: influence joins along a chain.
    const Points black{{3, 2}, {3, 3}, {3, 4}, {4, 4}, {5, 4}, {6, 3}, {15, 3}, {15, 4}, {14, 4}, {13, 3},
                       {16, 6}, {16, 7}, {2, 9}, {2, 10}, {3, 10}, {8, 9}, {10, 9}, {9, 8}, {7, 6}, {11, 5}};
    const Points white{{15, 15}, {15, 14}, {14, 14}, {13, 15}, {16, 12}, {16, 11}, {15, 11}, {3, 15},
                       {3, 14}, {4, 14}, {4, 13}, {6, 15}, {9, 9}, {15, 8}, {15, 9}, {14, 9}, {9, 15},
                       {10, 15}, {10, 14}, {12, 12}};
    auto b = black.begin();
    auto w = white.begin();
    // Black and white add in turn; both lists hold 20 stones, so black, player 0, is next to move.
    // If one list were longer, its remaining stones would follow on their own.
    while (b != black.end() || w != white.end()) {
        if (b != black.end()) s->AddStone(0, *b++, 1.0f);
        if (w != white.end()) s->AddStone(1, *w++, 1.0f);
    }
    return {s, Colors(2), 0, engine::Vec2(9, 10)};
}

DemoPosition Four9() {
    auto s = std::make_shared<BoardState>(4, 9);
    const Points red{{2, 2}, {1, 4}, {3, 1}};
    const Points yellow{{6, 2}, {7, 4}, {5, 1}};
    const Points blue{{6, 6}, {7, 4.9f}, {5, 7}};
    const Points green{{2, 6}, {1, 4.9f}, {3, 7}};
    // Deals one stone to each player per round: red (2, 2), yellow (6, 2), blue (6, 6), green (2,
    // 6), then red (1, 4). Each list needs at least three points.
    for (std::size_t i = 0; i < 3; ++i)
        for (int p = 0; p < 4; ++p) {
            const Points& list = p == 0 ? red : p == 1 ? yellow : p == 2 ? blue : green;
            s->AddStone(p, *(list.begin() + i), 1.0f);
        }
    return {s, Colors(4), 0, engine::Vec2(4, 3)};
}

} // namespace

// Keep these names in step with Make, which throws for a name it does not know.
bool Exists(const std::string& name) { return name == "mid19" || name == "four9"; }

DemoPosition Make(const std::string& name) {
    if (name == "mid19") return Mid19();
    if (name == "four9") return Four9();
    throw engine::ArgumentError("Unknown demo position.");
}

} // namespace game::DemoPositions
