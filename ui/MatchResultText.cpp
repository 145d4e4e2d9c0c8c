#include "ui/MatchResultText.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace game::MatchResultText {

std::vector<int> Winners(std::span<const float> areas) {
    float maxArea = -std::numeric_limits<float>::infinity();
    for (float a : areas) maxArea = std::max(maxArea, a);
    std::vector<int> winners;
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (areas[i] >= maxArea) winners.push_back(int(i));
    return winners;
}

std::string Format(std::span<const std::string> names, std::span<const float> areas) {
    const std::size_t count = std::min(names.size(), areas.size());
    std::string first;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) first += "　";
        first += fmt::format("{}：{:.2f} 目", names[i], areas[i]);
    }
    const std::vector<int> winners = Winners(areas.first(count));
    std::string second;
    if (winners.size() == count) {
        second = "平局";
    } else {
        for (std::size_t w = 0; w < winners.size(); ++w) {
            if (w > 0) second += "、";
            second += names[std::size_t(winners[w])];
        }
        second += "胜";
    }
    return first + "\n" + second;
}

} // namespace game::MatchResultText
