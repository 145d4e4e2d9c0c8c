/*
 * Checks how owned cells are grouped into chains and how the facade reports them. The grid tests
 * write owners straight into the caches and run the grouping step by itself, then read the labels,
 * the buffers indexed by root label and the chain list; one of them compares random grids with a
 * flood fill. The later tests go through BoardUtility with real stones, and with caches that are
 * foreign, null, not yet initialised or disposed. Two small tests at the end cover star point
 * offsets and the text form of a chain.
 */
#include "BoardTestSupport.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <random>

using namespace game;

namespace {

// Chains of a hand-made owner grid: rows of text, '.' unowned, digits owners; the rest of the
// 128 x 128 grid is filled with `fill`.
class ChainGridTest : public AnalysisTest {
protected:
    // Bypasses the influence calculation: the owners are written directly, so a test depends on
    // the grouping step alone. Text row 0 is y = 0 and column 0 is x = 0, which puts a character
    // at index x + 128 * y. A row must not exceed 128 characters, or it would run on into the next
    // grid row.
    void Grid(std::initializer_list<const char*> rows, int fill = -1) {
        std::fill(caches->ownerBuffer.begin(), caches->ownerBuffer.end(), fill);
        int y = 0;
        for (const char* row : rows) {
            for (int x = 0; row[x]; ++x) caches->ownerBuffer[std::size_t(x + 128 * y)] = row[x] == '.' ? -1 : row[x] - '0';
            ++y;
        }
        CpuBoardTestAccess::RunConnectedComponents(*caches);
    }
    int Label(int x, int y) const { return caches->labelBufferA[std::size_t(x + 128 * y)]; }
};

} // namespace

TEST_F(ChainGridTest, FullyOwnedGridIsOneChainWithoutLiberty) {
    // No rows are given, so the fill makes up the whole grid: 128 * 128 = 16384 cells of player 2,
    // with the smallest index, 0, as the label.
    Grid({}, 2);
    const std::vector<ChainStat> chains = BoardUtility::GetChainStats(owned.get());
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0], (ChainStat{0, 2, 16384, 0})) << "the grid border is not a liberty";
}

TEST_F(ChainGridTest, DiagonalContactMakesTwoChainsAndLabelsAreSmallestIndices) {
    Grid({"......",
          ".0....",
          "..0...",
          ".....1",
          ".....1"});
    const std::vector<ChainStat> chains = BoardUtility::GetChainStats(owned.get());
    ASSERT_EQ(chains.size(), 3u);
    // A label is the smallest cell index of its chain: (1, 1) gives 1 + 128 * 1 = 129, (2, 2)
    // gives 258 and (5, 3) gives 5 + 128 * 3 = 389. The list is in ascending order of these
    // labels.
    EXPECT_EQ(chains[0], (ChainStat{129, 0, 1, 1}));
    EXPECT_EQ(chains[1], (ChainStat{258, 0, 1, 1})) << "diagonal cells are not neighbours";
    EXPECT_EQ(chains[2], (ChainStat{389, 1, 2, 1})) << "top-left-most cell (5, 3)";
    EXPECT_EQ(Label(5, 4), 389);
    EXPECT_EQ(Label(0, 0), -1);
    EXPECT_EQ(caches->chainOwnerBuffer[389], 1);
    EXPECT_EQ(caches->chainPixelCountBuffer[389], 2);
    EXPECT_EQ(caches->chainLibertyBuffer[389], 1);
    EXPECT_EQ(caches->chainOwnerBuffer[390], -1) << "per-label buffers hold data only at roots";
    // The finished labels are in labelBufferA; the second buffer must be left at -1 throughout.
    EXPECT_TRUE(std::all_of(caches->labelBufferB.begin(), caches->labelBufferB.end(), [](int v) { return v == -1; }));
}

TEST_F(ChainGridTest, OnlyUnownedNeighboursAreLiberties) {
    // A 0-region enclosed by 1s in the corner: the grid border and the 1s give it no liberty,
    // while the 1-ring touches unowned cells outside.
    Grid({"0001.",
          "0001.",
          "1111.",
          "....."});
    const std::vector<ChainStat> chains = BoardUtility::GetChainStats(owned.get());
    ASSERT_EQ(chains.size(), 2u);
    // The 3 x 2 block of zeros has 6 cells. The ones also number 6, two in column 3 and four in
    // row 2, and take their label from (3, 0); the unowned cell (4, 0) beside it is one of their
    // liberties.
    EXPECT_EQ(chains[0], (ChainStat{0, 0, 6, 0}));
    EXPECT_EQ(chains[1], (ChainStat{3, 1, 6, 1}));
}

TEST_F(ChainGridTest, RunJoiningGivesTheSameChainsAsAFloodFill) {
    // Random rectangles of owners and holes make spirals, combs, diagonal contacts and border
    // regions; noise makes many one-cell chains.
    std::mt19937 rng(5);
    // Rounds 0 to 5 draw 40 rectangles and rounds 6 to 11 draw 400, over a background that is
    // unowned in every third round and player 1's otherwise. The fixed seed makes a failing round
    // repeatable.
    for (int round = 0; round < 12; ++round) {
        std::vector<std::int32_t> grid(16384, round % 3 == 0 ? -1 : 1);
        const int boxes = round < 6 ? 40 : 400;
        for (int b = 0; b < boxes; ++b) {
            const int x = int(rng() % 128), y = int(rng() % 128), w = 1 + int(rng() % 30), h = 1 + int(rng() % 30);
            // Gives -1 to 3, so a rectangle can also cut an unowned hole into what was drawn
            // before it.
            const int owner = int(rng() % 5) - 1;
            // Clipping at 128 lets regions end at the grid border; without it a rectangle would
            // wrap into the next row or write past the end.
            for (int j = y; j < std::min(128, y + h); ++j)
                for (int i = x; i < std::min(128, x + w); ++i) grid[std::size_t(i + 128 * j)] = owner;
        }
        // Rounds 3, 7 and 11 discard the rectangles and give each cell its own random owner from
        // -1 to 1.
        if (round % 4 == 3)
            for (auto& o : grid) o = int(rng() % 3) - 1;
        caches->ownerBuffer = grid;
        CpuBoardTestAccess::RunConnectedComponents(*caches);
        const ReferenceChains expected = FloodChains(grid);
        ASSERT_EQ(caches->labelBufferA, expected.labels) << "round " << round;
        ASSERT_EQ(caches->chainStats, expected.chains) << "round " << round;
        for (const ChainStat& chain : expected.chains) {
            ASSERT_EQ(caches->chainOwnerBuffer[std::size_t(chain.rootLabel)], chain.owner);
            ASSERT_EQ(caches->chainPixelCountBuffer[std::size_t(chain.rootLabel)], chain.pixelCount);
            ASSERT_EQ(caches->chainLibertyBuffer[std::size_t(chain.rootLabel)], chain.hasLiberty);
        }
        // The loop above has confirmed the roots of this round. All rounds share the same caches,
        // so a larger number here means that an entry of an earlier grid survived.
        int roots = 0;
        for (int v : caches->chainOwnerBuffer) roots += v >= 0;
        ASSERT_EQ(roots, int(expected.chains.size())) << "stale roots of an earlier round were reset";
    }
}

TEST_F(ChainGridTest, ChainStatsListsAreCopies) {
    Grid({"0."});
    std::vector<ChainStat> a = BoardUtility::GetChainStats(owned.get());
    std::vector<ChainStat> b = BoardUtility::GetChainStats(owned.get());
    ASSERT_EQ(a, b);
    a[0].owner = 3;
    a.push_back({});
    EXPECT_EQ(BoardUtility::GetChainStats(owned.get()), b) << "changing a returned list changes nothing else";
}

// At the weak stone's centre the strong one still has an influence of about exp(-2 * 0.2 * 0.2) =
// 0.92 against 0.1, so the cell belongs to player 0. The label describes the cell under the stone,
// not the stone's own player, and capture decisions have to allow for that.
TEST_F(AnalysisTest, StoneCarriesTheLabelOfTheChainUnderItsCentreWhoeverOwnsIt) {
    BoardState s(3, 19);
    s.AddStone(0, {9, 9}, 1);
    s.AddStone(1, {9.2f, 9}, 0.1f); // weak stone inside black's region
    Render(s);
    const auto labels = BoardUtility::GetStoneChainLabels(owned.get(), &s);
    ASSERT_EQ(labels.size(), 3u) << "one list per player, also for players without stones";
    EXPECT_TRUE(labels[2].empty());
    ASSERT_EQ(labels[1].size(), 1u);
    const int blackRoot = labels[0][0];
    EXPECT_GE(blackRoot, 0);
    EXPECT_EQ(labels[1][0], blackRoot);
    EXPECT_EQ(BoardUtility::GetChainLabelAtLogicalPosition(owned.get(), &s, {9, 9}), blackRoot);
    EXPECT_EQ(BoardUtility::GetChainLabelAtLogicalPosition(owned.get(), &s, {2, 2}), -1) << "unowned";
    // A board of 19 lines spans 0 to 18, so 18.5 lies outside.
    EXPECT_EQ(BoardUtility::GetChainLabelAtLogicalPosition(owned.get(), &s, {18.5f, 9}), -1) << "off the span";
    EXPECT_TRUE(BoardUtility::IsOccupiedAtLogicalPosition(owned.get(), &s, {9, 9}));
    EXPECT_FALSE(BoardUtility::IsOccupiedAtLogicalPosition(owned.get(), &s, {2, 2}));
}

namespace {
// Derives from the base class directly, so it is a valid BaseCaches object that is not a
// CpuBoardCaches.
struct ForeignCaches : BaseCaches {};
} // namespace

TEST(BoardUtilityFacade, CachesOfAnotherBackEndOrNoneAreInvalid) {
    ForeignCaches foreign;
    const BoardState s(2, 19);
    for (BaseCaches* c : {static_cast<BaseCaches*>(&foreign), static_cast<BaseCaches*>(nullptr)}) {
        // Passes when the call throws an engine::Error whose text is exactly "invalid". Returning
        // normally or a different text is reported as a failure, and an exception of another type
        // escapes and fails the test.
        auto expectInvalid = [](auto&& f) {
            try {
                f();
                ADD_FAILURE() << "expected \"invalid\"";
            } catch (const engine::Error& e) {
                EXPECT_STREQ(e.what(), "invalid");
            }
        };
        expectInvalid([&] { BoardUtility::Initialize(c); });
        expectInvalid([&] { BoardUtility::Dispose(c); });
        expectInvalid([&] { BoardUtility::RenderAnalysis(c, &s, {}); });
        expectInvalid([&] { BoardUtility::GetPlayerAreasByDominance(c, 19, 2); });
        expectInvalid([&] { BoardUtility::GetChainStats(c); });
        expectInvalid([&] { BoardUtility::GetChainLabelAtLogicalPosition(c, &s, {1, 1}); });
        expectInvalid([&] { BoardUtility::IsOccupiedAtLogicalPosition(c, &s, {1, 1}); });
        expectInvalid([&] { BoardUtility::GetStoneChainLabels(c, &s); });
    }
}

// Walks one object through its whole life: created, initialised, disposed twice, initialised
// again. The same state is used before and after, so the last analysis also shows that disposing
// made the caches forget which state they had analysed.
TEST(BoardUtilityFacade, UninitialisedCachesGiveNeutralAnswersAndCanBeReinitialised) {
    std::unique_ptr<BaseCaches> c = BoardUtility::CreateCaches();
    BoardState s(2, 19);
    s.AddStone(0, {9, 9}, 1);
    EXPECT_FALSE(c->isInitialized);
    BoardUtility::RenderAnalysis(c.get(), &s, {}); // ignored
    EXPECT_TRUE(BoardUtility::GetChainStats(c.get()).empty());
    EXPECT_EQ(BoardUtility::GetChainLabelAtLogicalPosition(c.get(), &s, {9, 9}), -1);
    EXPECT_FALSE(BoardUtility::IsOccupiedAtLogicalPosition(c.get(), &s, {9, 9}));
    EXPECT_TRUE(BoardUtility::GetStoneChainLabels(c.get(), &s).empty()) << "no inner lists at all";
    // Unlike the chain labels, the areas keep one entry per requested player even without an
    // analysis.
    EXPECT_EQ(BoardUtility::GetPlayerAreasByDominance(c.get(), 19, 3), (std::vector<float>{0, 0, 0}));

    BoardUtility::Initialize(c.get());
    BoardUtility::RenderAnalysis(c.get(), &s, {});
    BoardUtility::RenderAnalysis(c.get(), nullptr, {}); // no state: previous results stay
    EXPECT_EQ(BoardUtility::GetChainStats(c.get()).size(), 1u);
    BoardUtility::Dispose(c.get());
    EXPECT_FALSE(c->isInitialized);
    EXPECT_EQ(c->distributionMap, nullptr);
    EXPECT_TRUE(BoardUtility::GetChainStats(c.get()).empty());
    BoardUtility::Dispose(c.get()); // twice is harmless
    BoardUtility::Initialize(c.get());
    BoardUtility::RenderAnalysis(c.get(), &s, {});
    EXPECT_EQ(BoardUtility::GetChainStats(c.get()).size(), 1u);
    BoardUtility::Dispose(c.get());
}

TEST(BoardUtilityFacade, StarPointsSitOneTwoOrThreeLinesFromTheEdge) {
    const std::pair<int, int> cases[] = {{2, 1}, {3, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 2}, {11, 3}, {13, 3}, {19, 3}};
    // The sizes lie on both sides of each step: 4 gives 1 and 5 gives 2, 10 gives 2 and 11 gives
    // 3.
    for (auto [size, offset] : cases) EXPECT_EQ(BoardUtility::GetStarEdgeOffset(size), offset) << size;
}

TEST(ChainStatText, ListsTheFourFieldsByName) {
    EXPECT_EQ((ChainStat{0, 3, 16384, 0}).ToString(), "rootLabel: 0, owner: 3, pixelCount: 16384, hasLiberty: 0");
    EXPECT_EQ((ChainStat{130, 1, 42, 1}).ToString(), "rootLabel: 130, owner: 1, pixelCount: 42, hasLiberty: 1");
}
