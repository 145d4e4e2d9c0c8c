// The GPU back end against the CPU one on the same states: random positions, and the placement rules.
#include "board/AnalysisCallbacks.h"
#include "board/BoardUtility.h"

#include "GpuParitySupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

using namespace game;
using engine::Vec2;

namespace {

// Absolute slack for sums and differences of channels: with a threshold of 0.5, totals from about
// 0.49999 to 0.50001 count as undecided.
constexpr float Tolerance = 1e-5f;

// Whether the exponentials' last bits may decide this cell: its total within the tolerance of
// the threshold or of the area epsilon, or the two strongest players within it of each other.
bool Borderline(const float* c, float threshold, float epsilon) {
    // Float addition is not associative, so Compare groups its totals left to right in the same
    // way; another grouping could change the last bits.
    const float total = ((c[0] + c[1]) + c[2]) + c[3];
    // The second test has no lower bound: with an epsilon of 1e-6, every total up to 1.1e-5 is
    // borderline, empty cells included.
    if (std::fabs(total - threshold) <= Tolerance || total <= epsilon + Tolerance) return true;
    float sorted[4] = {c[0], c[1], c[2], c[3]};
    std::sort(sorted, sorted + 4);
    // The sort is ascending, so the last two slots hold the strongest players: 0.3, 0.1, 0.3, 0
    // gives a gap of 0 and is borderline.
    return sorted[3] - sorted[2] <= Tolerance;
}

// The strict comparison gives a tie to the lowest index: 0.2, 0.5, 0.5, 0 yields 1. An all-zero
// cell yields 0, so callers must check the total as well.
int Dominant(const float* c) {
    int p = 0;
    for (int i = 1; i < 4; ++i)
        if (c[i] > c[p]) p = i;
    return p;
}

// Owned by the test and added to by each Compare call, so one tally can span many positions.
struct Tally {
    int positions = 0;
    int borderlineCells = 0;     // cells whose owner or counted player differ, all borderline
    int positionsWithBorder = 0; // positions where labels and chains could not be compared
    int maxPasses = 0;
};

} // namespace

class GpuParity : public GpuBoardTest {
protected:
    // Compares everything of one state; returns false (with failures) on a real difference.
    void Compare(const BoardState& s, const char* what, Tally& tally) {
        // Both analyses must run first: the snapshots, the pass count and the queries at the end
        // all read what this leaves in the caches.
        RenderBoth(s);
        const Snapshot g = ReadGpu();
        const Snapshot c = ReadCpu();
        ++tally.positions;
        tally.maxPasses = std::max(tally.maxPasses, G().lastPassCount);
        int border = 0;
        // Four slots whatever the player count, because the snapshot reads back four counters;
        // slots of absent players stay 0.
        std::vector<int> gpuCounts(4, 0);
        for (int i = 0; i < DefaultBoard::CellCount; ++i) {
            const float* cc = &c.channels[std::size_t(4 * i)];
            const float* gc = &g.channels[std::size_t(4 * i)];
            const int gd = Dominant(gc);
            const float gt = ((gc[0] + gc[1]) + gc[2]) + gc[3];
            // A cell whose strongest channel belongs to no player of this state is left out, such
            // as channel 2 in a two-player match.
            if (gt > 1e-6f && gd < s.PlayerCount()) ++gpuCounts[std::size_t(gd)];
            const bool countedCpu = ((cc[0] + cc[1]) + cc[2]) + cc[3] > 1e-6f && Dominant(cc) < s.PlayerCount();
            const bool countedGpu = gt > 1e-6f && gd < s.PlayerCount();
            // The dominant player matters only where the cell is counted; below the epsilon the
            // two sides may name different ones.
            const bool same = g.owners[std::size_t(i)] == c.owners[std::size_t(i)] && countedCpu == countedGpu &&
                              (!countedCpu || Dominant(cc) == gd);
            if (same) continue;
            // The CPU's channels decide whether a difference is excusable. A failed ASSERT leaves
            // only this function, so a caller that loops has to check HasFatalFailure itself.
            ASSERT_TRUE(Borderline(cc, s.Threshold(), 1e-6f))
                << what << ": cell " << i << " owner cpu " << c.owners[std::size_t(i)] << " gpu " << g.owners[std::size_t(i)]
                << ", channels cpu " << cc[0] << " " << cc[1] << " " << cc[2] << " " << cc[3];
            ++border;
        }
        // Holds for borderline positions too, since both sides come from the GPU's own channels;
        // hence it stands before the early return.
        EXPECT_EQ(g.areaCounts, gpuCounts) << what << ": the counters agree with the GPU's own map";
        tally.borderlineCells += border;
        // One cell with another owner can join or split chains and so relabel many cells, which
        // makes exact comparison of the rest meaningless.
        if (border > 0) {
            ++tally.positionsWithBorder;
            return;
        }
        EXPECT_EQ(g.areaCounts, c.areaCounts) << what;
        // Exact equality: both back ends must choose the same label for a chain, not merely group
        // the cells alike.
        EXPECT_EQ(g.labels, c.labels) << what;
        EXPECT_EQ(g.chains, c.chains) << what;
        EXPECT_EQ(gpu.GetPlayerAreasByDominance(gpuOwned.get(), s.Size(), s.PlayerCount()),
                  cpu.GetPlayerAreasByDominance(cpuOwned.get(), s.Size(), s.PlayerCount()))
            << what;
        EXPECT_EQ(gpu.GetStoneChainLabels(gpuOwned.get(), &s), cpu.GetStoneChainLabels(cpuOwned.get(), &s)) << what;
    }
};

TEST_F(GpuParity, RandomPositionsGiveTheCpuOwnersAreasLabelsAndChains) {
    std::mt19937 rng(20261223);
    Tally tally;
    for (int round = 0; round < 24; ++round) {
        // Player counts cycle by 3 and snapping by 2, so the 24 rounds meet each pairing of the
        // two four times.
        const int players = 2 + round % 3;
        const int size = 5 + int(rng() % 15);
        const bool snapped = round % 2 == 0;
        BoardState s(players, size);
        const int points = size * size;
        // From empty to full: the fill grows with the round.
        const int stones = round == 0 ? 0 : round == 23 ? points : int(rng() % unsigned(points + 1));
        // A shuffled list of all points keeps snapped stones on distinct intersections. On 5
        // lines, index 17 becomes x 2, y 3.
        std::vector<int> order(static_cast<std::size_t>(points));
        for (int i = 0; i < points; ++i) order[std::size_t(i)] = i;
        std::shuffle(order.begin(), order.end(), rng);
        std::uniform_real_distribution<float> free(0.0f, float(size - 1));
        for (int i = 0; i < stones; ++i) {
            const Vec2 p = snapped ? Vec2{float(order[std::size_t(i)] % size), float(order[std::size_t(i)] / size)}
                                   : Vec2{free(rng), free(rng)};
            s.AddStone(int(rng() % unsigned(players)), p, 1);
        }
        const std::string what = std::to_string(players) + " players, " + std::to_string(size) + " lines, " +
                                 std::to_string(stones) + (snapped ? " snapped" : " free") + " stones";
        Compare(s, what.c_str(), tally);
        // Stops at the first real mismatch; without it the remaining rounds would still run.
        if (HasFatalFailure()) return;
    }
    std::printf("[ parity   ] %d positions, %d borderline cells in %d positions, at most %d passes\n", tally.positions,
                tally.borderlineCells, tally.positionsWithBorder, tally.maxPasses);
    // Positions with a border skip the exact comparisons, so this bound ensures that at least 22
    // of the 24 had them.
    EXPECT_LE(tally.positionsWithBorder, 2) << "borderline cells are rare";
}

TEST_F(GpuParity, FullFourPlayerBoardNeedsFewPassesAndMatches) {
    BoardState s(4, 19);
    // The player changes by 1 along a row and by 2 along a column, so no stone has a direct
    // neighbour of its own player: rows start 0 1 2 3, then 2 3 0 1.
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x) s.AddStone((x + 2 * y) % 4, {float(x), float(y)}, 1);
    Tally tally;
    Compare(s, "19 lines, 361 stones", tally);
    std::printf("[ parity   ] full board: %d passes, %zu chains\n", G().lastPassCount, C().chainStats.size());
    // Zero here proves that Compare did not return before the labels and chains.
    EXPECT_EQ(tally.positionsWithBorder, 0);
}

// The placement rules on the GPU back end, through the facade as the match reaches them.
class GpuRules : public GpuBoardTest {
protected:
    void SetUp() override {
        GpuBoardTest::SetUp();
        // The swap comes before CreateCaches so that the facade's caches are made with the GPU
        // board in place; the former board is kept for TearDown.
        previous = BoardUtility::ReplacePlatformBoard(std::make_unique<DefaultBoard>());
        facadeCaches = BoardUtility::CreateCaches();
        BoardUtility::Initialize(facadeCaches.get());
    }
    // Undoes SetUp in reverse: the caches go while their board is still installed, and the GL
    // context goes last.
    void TearDown() override {
        BoardUtility::Dispose(facadeCaches.get());
        facadeCaches.reset();
        BoardUtility::ReplacePlatformBoard(std::move(previous));
        GpuBoardTest::TearDown();
    }
    bool PlaceGpu(const BoardState& s, int player, Vec2 p, BoardStatePtr& out) {
        const AnalysisCallbacks cb = AnalysisCallbacks::For(facadeCaches.get(), colours);
        return s.TryPlaceStone(player, p, cb.getChainStats, cb.getChainLabelAtLogicalPosition, cb.getStoneChainLabels, out);
    }
    // The CPU answers through its own callbacks on its own caches.
    bool PlaceCpu(const BoardState& s, int player, Vec2 p, BoardStatePtr& out) {
        BaseCaches* c = cpuOwned.get();
        // Each callback analyses the state it is handed before answering, because the caches hold
        // one analysis at a time and the rules may ask about different states.
        const auto render = [this, c](const BoardState& st) { cpu.RenderAnalysis(c, &st, colours); };
        return s.TryPlaceStone(
            player, p, [&](const BoardState& st) { render(st); return cpu.GetChainStats(c); },
            [&](const BoardState& st, Vec2 q) { render(st); return cpu.GetChainLabelAtLogicalPosition(c, &st, q); },
            [&](const BoardState& st) { render(st); return cpu.GetStoneChainLabels(c, &st); }, out);
    }
    // Lists are indexed by player and keep GetStones' order, so comparing them also compares the
    // order of the stones.
    static std::vector<std::vector<StonePlacement>> Stones(const BoardState& s) {
        std::vector<std::vector<StonePlacement>> out;
        for (int p = 0; p < s.PlayerCount(); ++p) out.push_back(s.GetStones(p));
        return out;
    }

    std::unique_ptr<IPlatformBoard> previous;
    std::unique_ptr<BaseCaches> facadeCaches;
};

TEST_F(GpuRules, WorkedCaptureAndSuicideGiveTheCpuStates) {
    BoardState capture(2, 19);
    capture.AddStone(1, {9, 9}, 1);
    for (Vec2 p : {Vec2{8, 9}, Vec2{10, 9}, Vec2{9, 8}}) capture.AddStone(0, p, 1);
    BoardStatePtr g, c;
    ASSERT_TRUE(PlaceGpu(capture, 0, {9, 10}, g));
    ASSERT_TRUE(PlaceCpu(capture, 0, {9, 10}, c));
    EXPECT_TRUE(g->GetStones(1).empty()) << "white captured";
    EXPECT_EQ(Stones(*g), Stones(*c));

    BoardState suicide(2, 19);
    for (Vec2 p : {Vec2{8, 9}, Vec2{10, 9}, Vec2{9, 8}, Vec2{9, 10}}) suicide.AddStone(1, p, 1);
    // g still holds the capture's result here, so the null check below shows that a refusal clears
    // the output.
    EXPECT_FALSE(PlaceGpu(suicide, 0, {9, 9}, g));
    EXPECT_EQ(g, nullptr);
    EXPECT_FALSE(PlaceCpu(suicide, 0, {9, 9}, c));
}

// Each back end continues from its own last accepted state. A refused move leaves both states as
// they were, yet the turn still passes to the next player.
TEST_F(GpuRules, AScriptedMatchReachesTheSameStates) {
    std::mt19937 rng(11);
    BoardStatePtr gs = std::make_shared<const BoardState>(3, 9);
    BoardStatePtr cs = std::make_shared<const BoardState>(3, 9);
    int accepted = 0, refused = 0;
    for (int move = 0; move < 40; ++move) {
        const int player = move % 3;
        const Vec2 p{float(rng() % 9), float(rng() % 9)};
        BoardStatePtr g, c;
        const bool okG = PlaceGpu(*gs, player, p, g);
        const bool okC = PlaceCpu(*cs, player, p, c);
        // Once the answers are known to agree, testing okG alone is enough before both results are
        // dereferenced.
        ASSERT_EQ(okG, okC) << "move " << move;
        if (!okG) {
            ++refused;
            continue;
        }
        ++accepted;
        ASSERT_EQ(Stones(*g), Stones(*c)) << "move " << move;
        gs = g;
        cs = c;
    }
    std::printf("[ match    ] %d moves accepted, %d refused\n", accepted, refused);
    // Both outcomes must occur, or the match would have compared only one side of the rules.
    EXPECT_GT(accepted, 10);
    EXPECT_GT(refused, 0);
}

// The same kernels on an OpenGL ES context (the engine's "#version 310 es" header).
class GpuParityEs : public GpuParity {
protected:
    engine::OffscreenContextOptions ContextOptions() const override { return {engine::GlApi::OpenGLES30, 64, 64}; }
};

TEST_F(GpuParityEs, OpenGlEsGivesTheCpuResultsToo) {
    // Guards against a desktop GL context, on which the test would repeat GpuParity without
    // touching ES.
    ASSERT_NE(context->VersionText().find("OpenGL ES"), std::string::npos) << context->VersionText();
    BoardState s(3, 13);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> free(0.0f, 12.0f);
    for (int i = 0; i < 60; ++i) s.AddStone(i % 3, {free(rng), free(rng)}, 1);
    Tally tally;
    Compare(s, "OpenGL ES, 13 lines, 60 free stones", tally);
    EXPECT_EQ(tally.positionsWithBorder, 0);
    // More than three chains among three players means that someone has at least two separate
    // ones.
    EXPECT_GT(C().chainStats.size(), 3u);
}

TEST_F(GpuParity, APlayerWithMoreStonesThanATileMarksHoldsStillMatches) {
    BoardState s(2, 7);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> free(0.0f, 6.0f);
    // At 0.01 each, the 2100 stones weigh 21 in all against 40 for player 1, so the crowd does not
    // win by sheer number.
    for (int i = 0; i < 2100; ++i) s.AddStone(0, {free(rng), free(rng)}, 0.01f); // beyond the 2048 marks
    for (int i = 0; i < 40; ++i) s.AddStone(1, {free(rng), free(rng)}, 1);
    Tally tally;
    Compare(s, "2100 weak stones of player 0, 40 of player 1", tally);
    EXPECT_EQ(tally.positionsWithBorder, 0);
}
