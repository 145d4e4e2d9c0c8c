#include "ColourVision.h"

#include "match/GameUtility.h"

#include <gtest/gtest.h>

#include <limits>

using namespace game;
using namespace colour_vision;

namespace {

// The least CIEDE2000 difference between two players' colours as a viewer with `vision` sees them.
double LeastDifference(const std::vector<PlayerInfo>& players, Vision vision) {
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < players.size(); ++i)
        for (std::size_t j = i + 1; j < players.size(); ++j)
            least = std::min(least, DeltaE2000(ToLab(Simulate(FromRgba(players[i].color), vision)),
                                               ToLab(Simulate(FromRgba(players[j].color), vision))));
    return least;
}

constexpr Vision Visions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};
const char* Name(Vision v) {
    const char* names[] = {"normal", "protanopia", "deuteranopia", "tritanopia"};
    return names[int(v)];
}

} // namespace

// Reference pairs from Sharma, Wu and Dalal's test data (pairs 1, 7 and 17).
TEST(ColourVision, DeltaE2000MatchesThePublishedTestPairs) {
    EXPECT_NEAR(DeltaE2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    EXPECT_NEAR(DeltaE2000({50, 0, 0}, {50, -1, 2}), 2.3669, 1e-4);
    EXPECT_NEAR(DeltaE2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
}

TEST(ColourVision, TheColourBlindPaletteKeepsEveryPairApartUnderEachSimulation) {
    // A difference of 30 is far above what tells two stones apart at a glance (about 10).
    constexpr double Threshold = 30;
    for (int players : {3, 4}) {
        const auto palette = GameUtility::MakePlayerInfos(players, PlayerPalette::ColourBlind);
        for (Vision v : Visions)
            EXPECT_GT(LeastDifference(palette, v), Threshold) << players << " players, " << Name(v);
    }
    // What the palette is for: two of the standard four players' colours (yellow and green) merge
    // for a protanope.
    EXPECT_LT(LeastDifference(GameUtility::MakePlayerInfos(4, PlayerPalette::Standard), Vision::Protanopia), 5);
    EXPECT_EQ(GameUtility::MakePlayerInfos(2, PlayerPalette::ColourBlind), GameUtility::MakePlayerInfos(2))
        << "two players keep black and white";
}
