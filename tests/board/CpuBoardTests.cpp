/*
 * Checks the CPU analysis from stones to results: influence per player at the centres of 128 x 128
 * cells, then owners, areas, chains and the two colour maps. Most tests render a position through
 * the fixture and read the caches directly. Some compare them with a plain reference calculation,
 * bit for bit where the influence is finite; others use positions whose values can be worked out
 * by hand. The mapping and colour tests call CpuBoard without any caches.
 */
#include "board/CpuBoard.h"

#include "BoardTestSupport.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>

using namespace game;
using engine::Rgba;
using engine::Rgba8;
using engine::Vec2;

namespace {

// Centre of cell i in board units, where the span is the board size minus one and 0.0078125 is
// 1/128. For cell 64 on a board of 19 lines: 64.5 / 128 * 18 = 9.0703125. The steps before the
// last multiplication are exact in float, so at most one rounding takes place and exact
// comparisons are possible.
float SampleCoordinate(int i, float span) { return ((float(i) + 0.5f) * 0.0078125f) * span; }

} // namespace

TEST_F(AnalysisTest, EmptyBoardHasNoInfluenceNoOwnersNoChainsAndNoArea) {
    BoardState s(2, 19);
    Render(s);
    EXPECT_TRUE(std::all_of(caches->distributionChannels.begin(), caches->distributionChannels.end(),
                            [](float v) { return v == 0.0f; }));
    EXPECT_TRUE(std::all_of(caches->ownerBuffer.begin(), caches->ownerBuffer.end(), [](int v) { return v == -1; }));
    for (const Rgba8& px : caches->territoryMap->ReadPixels8()) ASSERT_EQ(px, (Rgba8{0, 0, 0, 0}));
    EXPECT_TRUE(BoardUtility::GetChainStats(owned.get()).empty());
    EXPECT_EQ(BoardUtility::GetPlayerAreasByDominance(owned.get(), 19, 2), (std::vector<float>{0, 0}));
}

TEST_F(AnalysisTest, EveryResultMatchesThePlainFormulationBitForBitOnRandomPositions) {
    std::mt19937 rng(20261223);
    std::uniform_real_distribution<float> coord(0.0f, 18.0f);
    for (int round = 0; round < 6; ++round) {
        // The six rounds pair each player count from 2 to 4 with both sizes: 2 on 19, 3 on 9, 4 on
        // 19, 2 on 9, 3 on 19 and 4 on 9.
        const int players = 2 + round % 3;
        const int size = round % 2 ? 9 : 19;
        BoardState s(players, size);
        for (int i = 0; i < 60; ++i) {
            // The coordinates are drawn for a span of 18 and scaled down, so that on the small
            // board the stones fill 0 to 8 instead of falling off it.
            Vec2 p{coord(rng) * (size - 1) / 18.0f, coord(rng) * (size - 1) / 18.0f};
            if (i % 3 == 0) p = {std::round(p.x), std::round(p.y)}; // intersections and edges too
            s.AddStone(i % players, p, i % 7 == 0 ? 0.37f : 1.0f);
        }
        Render(s);
        const ReferenceResults expected = ReferenceAnalysis(s, colours);
        // Compares the bytes because == would accept 0 and -0 as the same value. The results below
        // derive from these channels, so a difference here stops the test before they add noise.
        ASSERT_EQ(std::memcmp(expected.channels.data(), caches->distributionChannels.data(),
                              expected.channels.size() * sizeof(float)),
                  0)
            << "round " << round;
        EXPECT_EQ(caches->ownerBuffer, expected.owners) << "round " << round;
        EXPECT_EQ(caches->territoryMap->ReadPixels8(), expected.territory) << "round " << round;
        EXPECT_EQ(caches->distributionMap->ReadPixels8(), expected.distributionBytes) << "round " << round;
        // The counts have four slots, one per channel, whatever the number of players; slots of
        // absent players are compared as well.
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(caches->areaPixelCountBuffer[std::size_t(p)], expected.counts[std::size_t(p)]) << "round " << round;
        EXPECT_EQ(*caches->activeLabelBuffer, expected.chains.labels) << "round " << round;
        EXPECT_EQ(caches->chainStats, expected.chains.chains) << "round " << round;
    }
}

// A stone's influence falls as exp(-2 * d * d), which reaches the threshold of one half at d =
// 0.5887.
TEST_F(AnalysisTest, SingleStoneOwnsTheCellsWhereItsInfluenceReachesHalf) {
    BoardState s(2, 19);
    s.AddStone(1, {9, 9}, 1);
    Render(s);
    int ownedCells = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const float dx = SampleCoordinate(x, 18) - 9, dy = SampleCoordinate(y, 18) - 9;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Cells between 0.585 and 0.592 are left unchecked, because there rounding may decide
            // on which side of the threshold they fall. The area of the disc, 1.089, divided by
            // 0.0198 per cell gives the 55 expected below.
            if (d < 0.585f) {
                EXPECT_EQ(Owner(x, y), 1) << x << "," << y;
            } else if (d > 0.592f) {
                EXPECT_EQ(Owner(x, y), -1) << x << "," << y;
            }
            ownedCells += Owner(x, y) == 1;
        }
    }
    EXPECT_NEAR(ownedCells, 55, 5) << "a disc of radius 0.5887 covers about 55 cells of 0.14 x 0.14";
    const std::vector<ChainStat> chains = BoardUtility::GetChainStats(owned.get());
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].owner, 1);
    EXPECT_EQ(chains[0].pixelCount, ownedCells);
    EXPECT_EQ(chains[0].hasLiberty, 1);
}

TEST_F(AnalysisTest, EqualInfluenceGoesToTheLowerPlayerIndex) {
    // Column 64 samples x = 9.0703125; stones half a unit either side give it equal influence.
    BoardState s(2, 19);
    // Player 1 is added first and stands on the left, so neither the order of adding nor the
    // position can explain a win for player 0. Both coordinates are exact in float, which makes
    // the two distances equal to the last bit.
    s.AddStone(1, {8.5703125f, 9}, 1);
    s.AddStone(0, {9.5703125f, 9}, 1);
    Render(s);
    const int row = 64;
    // Without exact equality the test would not exercise the tie at all, so this is checked before
    // the owner.
    ASSERT_EQ(caches->distributionChannels[4 * (64 + 128 * row) + 0], caches->distributionChannels[4 * (64 + 128 * row) + 1]);
    EXPECT_EQ(Owner(64, row), 0);
    // Away from the tie the nearer stone wins: cell 60 is centred at x = 8.51 near player 1's
    // stone, cell 68 at 9.63 near player 0's.
    EXPECT_EQ(Owner(60, row), 1);
    EXPECT_EQ(Owner(68, row), 0);
}

// Influence is reflected at the board edges. A stone exactly on an edge coincides with its
// reflection and counts twice there, and one in a corner counts four times.
TEST_F(AnalysisTest, EdgesMirrorTheField) {
    BoardState s(2, 19);
    s.AddStone(0, {0, 0}, 1);  // four coinciding images at the corner
    s.AddStone(1, {9, 18}, 1); // two along the top edge
    Render(s);
    // The squared distance is 2 * 0.0703125 * 0.0703125, which gives about 0.98. The corner cell
    // therefore holds about 3.92 and the cell at the top edge about 1.96.
    const float nearest = std::exp(-2.0f * 2.0f * 0.0703125f * 0.0703125f); // cell centre offset on both axes
    EXPECT_NEAR(caches->distributionChannels[0], 4.0f * nearest, 1e-5f);
    // Row 127 is the last one, centred at y = 17.93, and the offset of 1 below selects player 1's
    // channel.
    const int topCell = 64 + 128 * 127;
    EXPECT_NEAR(caches->distributionChannels[4 * topCell + 1], 2.0f * nearest, 1e-5f);
}

// A negative strength must count as none, not subtract from the field.
TEST_F(AnalysisTest, StonesWithoutStrengthAddNothing) {
    BoardState s(2, 19);
    s.AddStone(0, {9, 9}, 0);
    s.AddStone(1, {4, 4}, -1);
    Render(s);
    EXPECT_TRUE(std::all_of(caches->distributionChannels.begin(), caches->distributionChannels.end(),
                            [](float v) { return v == 0.0f; }));
}

TEST_F(AnalysisTest, ColumnCentresAreRecomputedOnlyWhenTheSpanChanges) {
    BoardState big(2, 19), small(2, 9);
    Render(big);
    EXPECT_EQ(caches->cachedBoardSpan, 18.0f);
    EXPECT_EQ(caches->pixelBoardX[0], 0.0703125f);
    caches->pixelBoardX[5] = -7.0f; // a marker that a recomputation would overwrite
    // The different player count makes this a new state, so the analysis does run; the marker
    // survives because the centres depend on the span alone.
    Render(BoardState(3, 19));
    EXPECT_EQ(caches->pixelBoardX[5], -7.0f) << "same span, no recomputation";
    Render(small);
    EXPECT_EQ(caches->cachedBoardSpan, 8.0f);
    EXPECT_EQ(caches->pixelBoardX[0], 0.03125f);
    // The last centre on the other axis, checked to show that both arrays follow the new span:
    // 127.5 / 128 * 8 = 7.96875.
    EXPECT_EQ(caches->pixelBoardY[127], SampleCoordinate(127, 8));
}

TEST_F(AnalysisTest, TerritoryColoursUseBytesWithFullAlphaAndMagentaForMissingColours) {
    BoardState s(3, 19);
    s.AddStone(0, {4, 4}, 1);
    s.AddStone(2, {14, 14}, 1);
    // Two colours for three players, with a blue above 1 and an alpha below 1 in the first, so
    // that clamping, fixed alpha and the missing colour show up in one map.
    const std::vector<Rgba> two{{0.5f, 0.25f, 1.5f, 0.2f}, {1, 1, 1, 1}};
    Render(s, two);
    const std::vector<Rgba8> map = caches->territoryMap->ReadPixels8();
    const int under0 = CpuBoard::LogicalPositionToPixelIndex(s, {4, 4});
    const int under2 = CpuBoard::LogicalPositionToPixelIndex(s, {14, 14});
    EXPECT_EQ(map[std::size_t(under0)], (Rgba8{128, 64, 255, 255})) << "127.5 -> 128, 63.75 -> 64, clamped, alpha 255";
    EXPECT_EQ(map[std::size_t(under2)], (Rgba8{255, 0, 255, 255})) << "no colour for player 2";
    // Cell 0 is far from both stones and has no owner, so it stays fully transparent.
    EXPECT_EQ(map[0], (Rgba8{0, 0, 0, 0}));
}

TEST_F(AnalysisTest, DistributionMapStoresClampedBytesWhileAnalysisUsesRawValues) {
    BoardState s(2, 19);
    s.AddStone(0, {9, 9}, 1);
    s.AddStone(0, {9, 9}, 1); // twice the influence: above 1 at the centre
    s.AddStone(1, {3, 3}, 1);
    Render(s);
    const std::vector<Rgba8> map = caches->distributionMap->ReadPixels8();
    ASSERT_EQ(map.size(), 16384u);
    for (std::size_t cell = 0; cell < map.size(); ++cell) {
        // The channels of a cell lie next to each other, four floats per cell, indexed by player.
        const float* ch = &caches->distributionChannels[4 * cell];
        ASSERT_EQ(map[cell], (Rgba8{engine::ToUnorm8(ch[0]), engine::ToUnorm8(ch[1]), engine::ToUnorm8(ch[2]),
                                    engine::ToUnorm8(ch[3])}))
            << "cell " << cell;
    }
    // The centre of cell (64, 64) is 0.07 from the stones on both axes, so each adds about 0.98.
    // The raw sum of 1.96 is kept in the channels, while the byte stops at 255.
    const std::size_t centre = 64 + 128 * 64;
    EXPECT_GT(caches->distributionChannels[4 * centre], 1.9f);
    EXPECT_EQ(map[centre].r, 255);
}

TEST_F(AnalysisTest, AreasCountEveryCellWithNoticeableInfluenceForItsStrongestPlayer) {
    BoardState s(2, 19);
    s.AddStone(0, {9, 9}, 1);
    Render(s);
    int ownedCells = 0;
    for (int v : caches->ownerBuffer) ownedCells += v == 0;
    const int counted = caches->areaPixelCountBuffer[0];
    EXPECT_GT(counted, ownedCells) << "areas ignore the ownership threshold";
    const std::vector<float> areas = BoardUtility::GetPlayerAreasByDominance(owned.get(), 19, 2);
    // 0.000061035156 is 1/16384, the share of one cell, and 361 is 19 * 19. The area is thus the
    // counted fraction of the grid in units of intersections, about 0.022 per cell.
    EXPECT_FLOAT_EQ(areas[0], (361.0f * 0.000061035156f) * float(counted));
    EXPECT_EQ(areas[1], 0.0f);
    // There are four channels, so a count of five is refused instead of reading past them.
    EXPECT_THROW(BoardUtility::GetPlayerAreasByDominance(owned.get(), 19, 5), engine::IndexOutOfRangeError);
}

TEST_F(AnalysisTest, StonesOffTheBoardOrNotFiniteAreIgnoredWithoutFault) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    BoardState s(2, 19);
    // Besides values that are not finite, the list has finite ones too large to convert to a cell
    // index, and stones at moderate distances whose influence must still be exactly zero on the
    // board.
    for (Vec2 p : {Vec2{nan, 9}, Vec2{9, nan}, Vec2{inf, 3}, Vec2{-inf, -inf}, Vec2{1e30f, 1e30f}, Vec2{-1e30f, 4},
                   Vec2{60, 60}, Vec2{-40, 9}})
        s.AddStone(0, p, 1);
    Render(s);
    EXPECT_TRUE(std::all_of(caches->distributionChannels.begin(), caches->distributionChannels.end(),
                            [](float v) { return v == 0.0f; }));
    // A stone outside the board has no cell under it and must get the label -1, not that of a
    // nearby cell.
    for (const auto& labels : BoardUtility::GetStoneChainLabels(owned.get(), &s))
        for (int l : labels) EXPECT_EQ(l, -1);

    BoardState strong(2, 19);
    strong.AddStone(0, {9, 9}, inf);
    strong.AddStone(1, {9, 9}, std::numeric_limits<float>::max());
    Render(strong); // must simply not crash or read out of bounds
}

// With one line the span is 0, so dividing a position by it would give 0 / 0. The origin still
// maps to cell 0, while 0.5 already lies past the span.
TEST_F(AnalysisTest, BoardOfOneLineHasNoSpanButStaysSafe) {
    BoardState s(2, 1);
    s.AddStone(0, {0, 0}, 1);
    Render(s);
    EXPECT_EQ(CpuBoard::LogicalPositionToPixelIndex(s, {0, 0}), 0);
    EXPECT_EQ(CpuBoard::LogicalPositionToPixelIndex(s, {0.5f, 0}), -1);
}

// A position maps to 127 * p / span per axis, so 0 and the full span land on the first and last
// cell. For (9, 9) that is 63.5, rounded to 64, and the index is 64 + 128 * 64 = 8256.
TEST(CpuBoardMapping, PositionsMapToCellsWithHalfToEvenRounding) {
    const BoardState s(2, 19);
    struct Case {
        Vec2 p;
        int cell;
        const char* why;
    };
    // Ordered comparisons with a NaN are false, so a test for "below zero or past the span" would
    // let it through; the mapping has to reject it all the same.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{9, 9}, 8256, "63.5 rounds to the even 64"},
        {{18, 18}, 16383, "the far corner is inside"},
        {{0, 0}, 0, "origin"},
        {{18.01f, 0}, -1, "past the span"},
        {{0, -0.001f}, -1, "below zero"},
        {{nan, 3}, -1, "not a number"},
        {{std::numeric_limits<float>::infinity(), 3}, -1, "infinite"},
    };
    for (const Case& c : cases) EXPECT_EQ(CpuBoard::LogicalPositionToPixelIndex(s, c.p), c.cell) << c.why;
}

TEST(CpuBoardColours, MissingColourIsOpaqueMagenta) {
    const std::vector<Rgba> two{{0, 0, 0, 1}, {1, 1, 1, 1}};
    // Index 2 is the first one past the end of a list of two; the empty list below is the extreme
    // case of the same rule.
    EXPECT_EQ(CpuBoard::GetPlayerColor32(two, 2), (Rgba8{255, 0, 255, 255}));
    EXPECT_EQ(CpuBoard::GetPlayerColor32(two, 1), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(CpuBoard::GetPlayerColor32({}, 0), (Rgba8{255, 0, 255, 255}));
}

TEST_F(AnalysisTest, AnAnalysisDoesNotDependOnTheSpanAnalysedBefore) {
    // Spans a millionth apart: the column centres of the first must not serve the second.
    BoardState first(2, 2000000), second(2, 2000001);
    // The value is 1007812.5, exact in float. In the first span the same column is centred about
    // half a unit lower, so if its centres were kept, the stone's own cell would get about 0.37
    // instead of 1.
    const float centre = SampleCoordinate(64, 2000000.0f); // a column centre of the second span
    first.AddStone(0, {centre, centre}, 1);
    second.AddStone(0, {centre, centre}, 1);
    Render(first);
    Render(second);
    const std::vector<float> expected = ReferenceDistribution(second);
    EXPECT_EQ(caches->pixelBoardX[64], centre);
    EXPECT_EQ(std::memcmp(expected.data(), caches->distributionChannels.data(), expected.size() * sizeof(float)), 0);
    EXPECT_EQ(caches->distributionChannels[4 * (64 + 128 * 64)], 1.0f) << "the stone sits on the cell centre";
}

TEST_F(AnalysisTest, OwnersAndChainsFollowThePlainRulesWhereTheInfluenceIsNotFinite) {
    // An infinite strength makes infinite and not-a-number influence (zero weight times infinity);
    // the dominant player, owners, areas and chains must still be those of the plain rules.
    BoardState s(3, 9);
    s.AddStone(0, {2, 2}, std::numeric_limits<float>::infinity());
    s.AddStone(1, {6, 6}, 1);
    s.AddStone(2, {3.5f, 6.25f}, 1);
    // A second infinite strength, of another player, makes cells in which two channels compete
    // without being finite.
    s.AddStone(1, {7, 1}, std::numeric_limits<float>::infinity());
    Render(s);
    // The raw channels are not compared here; the checks cover what is derived from them: owners,
    // counts, labels, chains and territory colours.
    const ReferenceResults expected = ReferenceAnalysis(s, colours);
    EXPECT_EQ(caches->ownerBuffer, expected.owners);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(caches->areaPixelCountBuffer[std::size_t(p)], expected.counts[std::size_t(p)]);
    EXPECT_EQ(*caches->activeLabelBuffer, expected.chains.labels);
    EXPECT_EQ(caches->chainStats, expected.chains.chains);
    EXPECT_EQ(caches->territoryMap->ReadPixels8(), expected.territory);
}
