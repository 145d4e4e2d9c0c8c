/*
 * Pins down the plain data that a match is set up from: the players' names and colours by player
 * count, the default configuration, and the text names of the palettes. The calls are static or
 * free functions, so no scene or fixture is needed.
 */
#include "engine/core/Errors.h"
#include "match/GameUtility.h"
#include "match/MatchConfig.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Rgba;

// Order matters as much as colour: green is index 1 with three players but index 3 with four,
// where yellow takes its place.
TEST(GameUtility, MakePlayerInfosFollowsTheTableForTwoThreeAndFourPlayers) {
    struct Case {
        int count;
        std::vector<PlayerInfo> expected;
    };
    const Rgba yellow{255 / 255.0f, 235 / 255.0f, 4 / 255.0f, 1};
    const std::vector<Case> cases{
        {2, {{"黑方", {0, 0, 0, 1}, "Black"}, {"白方", {1, 1, 1, 1}, "White"}}},
        {3, {{"红方", {1, 0, 0, 1}, "Red"}, {"绿方", {0, 1, 0, 1}, "Green"}, {"蓝方", {0, 0, 1, 1}, "Blue"}}},
        {4, {{"红方", {1, 0, 0, 1}, "Red"}, {"黄方", yellow, "Yellow"}, {"蓝方", {0, 0, 1, 1}, "Blue"},
             {"绿方", {0, 1, 0, 1}, "Green"}}},
    };
    for (const Case& c : cases) {
        std::vector<PlayerInfo> got = GameUtility::MakePlayerInfos(c.count);
        // Stops here on a wrong size, before the loop could index past the end of the expected
        // list.
        ASSERT_EQ(got.size(), c.expected.size()) << c.count << " players";
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].name, c.expected[i].name) << c.count << " players, index " << i;
            EXPECT_EQ(got[i].englishName, c.expected[i].englishName) << c.count << " players, index " << i;
            EXPECT_FLOAT_EQ(got[i].color.r, c.expected[i].color.r);
            EXPECT_FLOAT_EQ(got[i].color.g, c.expected[i].color.g);
            EXPECT_FLOAT_EQ(got[i].color.b, c.expected[i].color.b);
            EXPECT_FLOAT_EQ(got[i].color.a, 1.0f);
        }
    }
}

TEST(GameUtility, MakePlayerInfosRejectsUnsupportedCounts) {
    for (int count : {-1, 0, 1, 5})
        EXPECT_THROW(GameUtility::MakePlayerInfos(count), engine::NotImplementedError) << count;
}

TEST(MatchConfig, DefaultIsTrainingWithNoPlayersOnNineteenLines) {
    // constexpr makes this a compile-time check too: Default must stay usable in a constant
    // expression.
    constexpr MatchConfig d = MatchConfig::Default();
    EXPECT_EQ(static_cast<std::int32_t>(d.mode), 65535);
    EXPECT_EQ(d.playerCount, 0);
    EXPECT_EQ(d.boardSize, 19);
    EXPECT_EQ(static_cast<std::int32_t>(MatchMode::Traditional), 1);
    EXPECT_EQ(static_cast<std::int32_t>(MatchMode::Undefined), 0);
}

TEST(GameUtility, PaletteNamesReadBackAndAnythingElseIsNone) {
    for (PlayerPalette p : {PlayerPalette::Standard, PlayerPalette::ColourBlind})
        EXPECT_EQ(PaletteFromName(PaletteName(p)), p) << PaletteName(p);
    EXPECT_EQ(PaletteName(PlayerPalette::ColourBlind), "colourblind");
    // The match is exact: capitals, the other spelling and a trailing space are each refused with
    // nullopt.
    for (const char* bad : {"", "Standard", "colorblind", "colourblind "}) EXPECT_EQ(PaletteFromName(bad), std::nullopt) << bad;
}
