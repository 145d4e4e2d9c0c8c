#pragma once
// The result text of a finished traditional match, as the ending panel shows it:
//
//   黑方：190.50 目　白方：170.25 目
//   黑方胜
//
// First line: every player's name, a full-width colon, the area with two decimals and " 目",
// joined by an ideographic space. Second line: the names of every player with the largest area
// joined by "、" and followed by "胜", or "平局" when every player has it.

#include <span>
#include <string>
#include <vector>

namespace game::MatchResultText {

// `names` and `areas` are in player order and of equal length (areas in board units squared).
std::string Format(std::span<const std::string> names, std::span<const float> areas);

// The indices whose area is at least the largest one, in player order.
std::vector<int> Winners(std::span<const float> areas);

} // namespace game::MatchResultText
