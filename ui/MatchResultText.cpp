/*
 * Turns the final areas and the resignations into result lines in Chinese and English. Winners
 * does the deciding: IsDraw compares its count with the players still in, and both verdicts put
 * names to its indices. Format and EnglishSummary put the areas in front of a verdict. Nothing is
 * stored between calls.
 */
#include "ui/MatchResultText.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace game::MatchResultText {

namespace {

// An index past the end of the vector counts as still in, which is why a short or empty vector
// works.
bool Out(const std::vector<bool>& resigned, std::size_t i) { return i < resigned.size() && resigned[i]; }

std::size_t PlayersIn(std::size_t count, const std::vector<bool>& resigned) {
    std::size_t in = 0;
    for (std::size_t i = 0; i < count; ++i) in += Out(resigned, i) ? 0 : 1;
    return in;
}

} // namespace

std::vector<int> Winners(std::span<const float> areas, const std::vector<bool>& resigned) {
    // Starts below every area, so an area of 0 can still be the largest. When everyone is out, the
    // list stays empty.
    float maxArea = -std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (!Out(resigned, i)) maxArea = std::max(maxArea, areas[i]);
    std::vector<int> winners;
    // Ties are exact: 190.5, 170.25, 190.5 gives {0, 2}, and with player 0 out it gives {2}.
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (!Out(resigned, i) && areas[i] >= maxArea) winners.push_back(int(i));
    return winners;
}

bool IsDraw(std::span<const float> areas, const std::vector<bool>& resigned) {
    const std::size_t in = PlayersIn(areas.size(), resigned);
    // Without the first test, a sole remaining player would equal the winner count and read as a
    // draw.
    return in > 1 && Winners(areas, resigned).size() == in;
}

std::string Points(float area) { return fmt::format("{:.2f} 目", area); }

std::string Verdict(std::span<const std::string> names, std::span<const float> areas, const std::vector<bool>& resigned) {
    const std::size_t count = std::min(names.size(), areas.size());
    const std::vector<int> winners = Winners(areas.first(count), resigned);
    // An empty winner list (no players, or all resigned) also reads as a draw.
    if (IsDraw(areas.first(count), resigned) || winners.empty()) return "平局";
    std::string verdict;
    for (std::size_t w = 0; w < winners.size(); ++w) {
        if (w > 0) verdict += "、";
        verdict += names[std::size_t(winners[w])];
    }
    return verdict + "胜";
}

std::string Format(std::span<const std::string> names, std::span<const float> areas, const std::vector<bool>& resigned) {
    const std::size_t count = std::min(names.size(), areas.size());
    std::string first;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) first += "　";
        first += names[i] + "：" + Points(areas[i]);
    }
    return first + "\n" + Verdict(names, areas, resigned);
}

std::string EnglishVerdict(std::span<const std::string> englishNames, std::span<const float> areas,
                           const std::vector<bool>& resigned) {
    const std::size_t count = std::min(englishNames.size(), areas.size());
    const std::vector<int> winners = Winners(areas.first(count), resigned);
    if (IsDraw(areas.first(count), resigned) || winners.empty()) return "Draw";
    std::string verdict;
    for (std::size_t w = 0; w < winners.size(); ++w) {
        // Three winners of four join as "Red, Blue and Green": a comma before the second name,
        // "and" before the last.
        if (w > 0) verdict += w + 1 == winners.size() ? " and " : ", ";
        verdict += englishNames[std::size_t(winners[w])];
    }
    return verdict + (winners.size() == 1 ? " wins" : " win");
}

std::string EnglishSummary(std::span<const std::string> englishNames, std::span<const float> areas,
                           const std::vector<bool>& resigned) {
    const std::size_t count = std::min(englishNames.size(), areas.size());
    std::string first;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) first += " · ";
        first += fmt::format("{} {:.2f}", englishNames[i], areas[i]);
    }
    return first + " — " + EnglishVerdict(englishNames, areas, resigned);
}

} // namespace game::MatchResultText
