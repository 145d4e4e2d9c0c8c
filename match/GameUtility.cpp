/*
 * Looks up the player list of a match in fixed tables, chosen by player count and palette; an
 * entry's place in the list is that player's index.
 */
#include "match/GameUtility.h"

#include "engine/core/Errors.h"

namespace game::GameUtility {
namespace {

constexpr engine::Rgba Black{0, 0, 0, 1};
constexpr engine::Rgba White{1, 1, 1, 1};
constexpr engine::Rgba Red{1, 0, 0, 1};
constexpr engine::Rgba Green{0, 1, 0, 1};
constexpr engine::Rgba Blue{0, 0, 1, 1};
constexpr engine::Rgba Yellow{1, 0.92156863f, 0.015686275f, 1}; // (255, 235, 4) / 255
// Okabe and Ito's vermilion (213, 94, 0) and blue (0, 114, 178).
constexpr engine::Rgba Vermilion{213 / 255.0f, 94 / 255.0f, 0, 1};
constexpr engine::Rgba OkabeBlue{0, 114 / 255.0f, 178 / 255.0f, 1};

} // namespace

std::vector<PlayerInfo> MakePlayerInfos(int count, PlayerPalette palette) {
    const bool colourBlind = palette == PlayerPalette::ColourBlind;
    switch (count) {
    // Black and white differ in brightness, so two players get the same colours under either
    // palette.
    case 2: return {{"黑方", Black, "Black"}, {"白方", White, "White"}};
    case 3:
        // White takes green's place, so red and green never share the board; the vermilion player
        // is still named "Red".
        if (colourBlind) return {{"红方", Vermilion, "Red"}, {"白方", White, "White"}, {"蓝方", OkabeBlue, "Blue"}};
        return {{"红方", Red, "Red"}, {"绿方", Green, "Green"}, {"蓝方", Blue, "Blue"}};
    case 4:
        // Here white replaces yellow and black replaces green.
        if (colourBlind)
            return {{"红方", Vermilion, "Red"}, {"白方", White, "White"}, {"蓝方", OkabeBlue, "Blue"}, {"黑方", Black, "Black"}};
        return {{"红方", Red, "Red"}, {"黄方", Yellow, "Yellow"}, {"蓝方", Blue, "Blue"}, {"绿方", Green, "Green"}};
    default: throw engine::NotImplementedError();
    }
}

} // namespace game::GameUtility
