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

} // namespace

std::vector<PlayerInfo> MakePlayerInfos(int count) {
    switch (count) {
    case 2: return {{"黑方", Black, "Black"}, {"白方", White, "White"}};
    case 3: return {{"红方", Red, "Red"}, {"绿方", Green, "Green"}, {"蓝方", Blue, "Blue"}};
    case 4: return {{"红方", Red, "Red"}, {"黄方", Yellow, "Yellow"}, {"蓝方", Blue, "Blue"}, {"绿方", Green, "Green"}};
    default: throw engine::NotImplementedError();
    }
}

} // namespace game::GameUtility
