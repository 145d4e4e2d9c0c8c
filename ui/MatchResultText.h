#pragma once
// The result texts of a finished traditional match. The Chinese result, as it is logged and as
// the host reads it:
//
//   黑方：190.50 目　白方：170.25 目
//   黑方胜
//
// First line: every player's name, a full-width colon, the area with two decimals and " 目",
// joined by an ideographic space. Second line (the verdict): the names of every player with the
// largest area joined by "、" and followed by "胜", or "平局" when every player has it.
// The English result says the same: "Black 190.50 · White 170.25 — Black wins" ("Draw").
// Areas are in board units squared: a full board of N lines has the area N x N.
//
// `resigned` (index = player; empty: nobody) leaves the players who gave up out of the verdict:
// the winners are those still in with the largest area among them, the one player left wins
// whatever the areas, and a draw is when every player still in (two or more) has that area.

#include <span>
#include <string>
#include <vector>

namespace game::MatchResultText {

// `names` and `areas` are in player order and of equal length (areas in board units squared).
std::string Format(std::span<const std::string> names, std::span<const float> areas,
                   const std::vector<bool>& resigned = {});
// The second line alone: "黑方胜", "红方、蓝方胜" or "平局".
std::string Verdict(std::span<const std::string> names, std::span<const float> areas,
                    const std::vector<bool>& resigned = {});
// An area as the result shows it: "190.50 目".
std::string Points(float area);

// The same in English, from the English names: "Black wins", "Red and Blue win", "Draw".
std::string EnglishVerdict(std::span<const std::string> englishNames, std::span<const float> areas,
                           const std::vector<bool>& resigned = {});
// "Black 190.50 · White 170.25 — Black wins".
std::string EnglishSummary(std::span<const std::string> englishNames, std::span<const float> areas,
                           const std::vector<bool>& resigned = {});

// The indices still in whose area is at least the largest one of those still in, in player order.
std::vector<int> Winners(std::span<const float> areas, const std::vector<bool>& resigned = {});
// Whether the verdict is a draw: two or more players still in, and every one of them a winner.
bool IsDraw(std::span<const float> areas, const std::vector<bool>& resigned = {});

} // namespace game::MatchResultText
