// The probe's moves against the rules over a whole analysis of each position (the board's own
// path): the same moves refused, the same positions after the accepted ones, the same areas.
#include "match/ai/MoveProbe.h"

#include "board/CpuBoard.h"
#include "match/ai/MatchPositions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

using namespace game;
using namespace game::ai;
using engine::Vec2;

namespace {

// The reference the probe is measured against. It keeps one set of caches, which holds the last
// analysed position only, so every question runs a whole analysis first: slow, but no answer can
// come from an earlier position.
class WholeAnalysis {
public:
    WholeAnalysis() {
        caches.deviceTextures = false;
        board.Initialize(&caches);
    }
    ~WholeAnalysis() { board.Dispose(&caches); }
    // TryPlaceStone hands each callback the position it asks about, which need not be s. Each
    // callback therefore analyses its own x before it reads the caches.
    bool Place(const BoardState& s, int player, Vec2 p, BoardStatePtr& out) {
        return s.TryPlaceStone(
            player, p, [&](const BoardState& x) { Analyse(x); return board.GetChainStats(&caches); },
            [&](const BoardState& x, Vec2 q) { Analyse(x); return board.GetChainLabelAtLogicalPosition(&caches, &x, q); },
            [&](const BoardState& x) { Analyse(x); return board.GetStoneChainLabels(&caches, &x); }, out);
    }
    Cells Areas(const BoardState& s) {
        Analyse(s);
        // Entries beyond the player count stay zero, so whole Cells values can be compared: two
        // players give {a, b, 0, 0}.
        Cells out{};
        for (int i = 0; i < s.PlayerCount(); ++i) out[std::size_t(i)] = caches.areaPixelCountBuffer[std::size_t(i)];
        return out;
    }

private:
    void Analyse(const BoardState& s) { board.RenderAnalysis(&caches, &s, colours); }
    CpuBoard board;
    CpuBoardCaches caches;
    std::vector<engine::Rgba> colours{{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}};
};

// Random legal moves of every player in turn, mostly near the stones already there, so that chains
// meet and capture.
BoardStatePtr Crowded(int players, int lines, int moves, std::uint32_t seed) {
    // Each turn has up to 20 attempts. If none is legal the player places nothing and the turn
    // moves on, so the board may hold fewer stones than `moves` even without captures.
    WholeAnalysis whole;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> anywhere(0.0f, float(lines - 1));
    std::uniform_int_distribution<int> quarter(-4, 4);
    BoardStatePtr s = std::make_shared<BoardState>(players, lines);
    for (int m = 0, player = 0; m < moves; ++m, player = (player + 1) % players)
        for (int attempt = 0; attempt < 20; ++attempt) {
            // Rounds to half lines: 3.3 doubles to 6.6, rounds to 7 and gives 3.5.
            Vec2 p{std::round(anywhere(rng) * 2.0f) / 2.0f, std::round(anywhere(rng) * 2.0f) / 2.0f};
            const auto& mine = s->GetStones(player);
            // Attempts 0, 3, 6 and so on keep the point from anywhere. The others step from one of
            // the player's own stones by up to one line each way, in quarters, and are clamped to
            // the board.
            if (!mine.empty() && attempt % 3) {
                const Vec2 near = mine[std::size_t(rng() % mine.size())].position;
                p = {std::clamp(near.x + 0.25f * float(quarter(rng)), 0.0f, float(lines - 1)),
                     std::clamp(near.y + 0.25f * float(quarter(rng)), 0.0f, float(lines - 1))};
            }
            BoardStatePtr next;
            if (!s->HasStoneOverlap(p, -1) && whole.Place(*s, player, p, next)) {
                s = next;
                break;
            }
        }
    return s;
}

int StoneCount(const BoardState& s) {
    int n = 0;
    for (int p = 0; p < s.PlayerCount(); ++p) n += int(s.GetStones(p).size());
    return n;
}

} // namespace

TEST(MoveProbe, TriesMovesExactlyAsTheRulesOverAWholeAnalysis) {
    struct Row {
        int players, lines, moves;
    };
    // Both are reused for all rows, so SetPosition must leave nothing behind from a board of
    // another size or player count.
    WholeAnalysis whole;
    MoveProbe probe;
    int captures = 0, refused = 0;
    for (const Row& row : {Row{2, 5, 14}, Row{2, 9, 40}, Row{3, 7, 36}, Row{4, 9, 60}, Row{2, 13, 70}}) {
        const BoardStatePtr s = Crowded(row.players, row.lines, row.moves, std::uint32_t(row.lines * 31 + row.players));
        const std::string where = std::to_string(row.players) + " players, " + std::to_string(row.lines) + " lines";
        EXPECT_EQ(probe.SetPosition(*s), whole.Areas(*s)) << where;
        for (int player = 0; player < row.players; ++player)
            for (float y = 0; y <= float(row.lines - 1); y += 0.5f)
                for (float x = 0; x <= float(row.lines - 1); x += 0.5f) {
                    TriedMove tried;
                    BoardStatePtr expected;
                    // Kept apart from `legal` so that `refused` counts only points without an
                    // overlap, where the refusal comes from the analysis. The probe must refuse
                    // overlapping points as well.
                    const bool free = !s->HasStoneOverlap({x, y}, -1);
                    const bool legal = free && whole.Place(*s, player, {x, y}, expected);
                    const std::string at = where + ", player " + std::to_string(player) + " at " + std::to_string(x) +
                                           ", " + std::to_string(y);
                    // An assertion that ends the test, since the lines below read both results and
                    // these need a move accepted on both sides.
                    ASSERT_EQ(probe.Try(player, {x, y}, tried), legal) << at;
                    refused += free && !legal;
                    if (!legal) continue;
                    ASSERT_TRUE(MatchPositions::SamePosition(*tried.result, *expected)) << at;
                    EXPECT_EQ(tried.cells, whole.Areas(*expected)) << at;
                    // The stones before, plus the one placed, minus those left: 10 + 1 - 8 means 3
                    // were captured.
                    EXPECT_EQ(tried.captured, StoneCount(*s) + 1 - StoneCount(*expected)) << at;
                    captures += tried.captured > 0;
                }
    }
    // Without these two counts the comparisons could pass on boards where nothing is ever captured
    // or refused.
    EXPECT_GT(captures, 0) << "the positions hold captures";
    EXPECT_GT(refused, 0) << "and moves the rules refuse on a free point";
}

TEST(MoveProbe, TheChainPenaltyTakesItsCellsForEveryChainOfAPlayerBeyondItsFirst) {
    // Black holds two chains two lines apart, White one; a black stone between Black's joins them.
    WholeAnalysis whole;
    BoardState s(2, 9);
    s.AddStone(0, {3, 4}, 1.0f);
    s.AddStone(0, {5, 4}, 1.0f);
    s.AddStone(1, {4, 7}, 1.0f);
    constexpr int Penalty = 300;
    MoveProbe probe;
    probe.SetChainPenalty(Penalty, 64);
    const Cells areas = whole.Areas(s);
    // Black has one chain beyond its first and loses 300 cells once; White's single chain costs
    // nothing.
    EXPECT_EQ(probe.SetPosition(s), (Cells{areas[0] - Penalty, areas[1], 0, 0}));
    TriedMove joined;
    ASSERT_TRUE(probe.Try(0, {4, 4}, joined));
    EXPECT_EQ(joined.cells, whole.Areas(*joined.result)) << "one chain each: nothing taken";
    TriedMove apart;
    // Tried from the position last set, not from the one after the joining move: the chains are
    // (3, 4), (5, 4) and (4, 0), so 2 * 300 is taken. On top of the joining stone there would be
    // two chains and only 300 taken.
    ASSERT_TRUE(probe.Try(0, {4, 0}, apart));
    const Cells after = whole.Areas(*apart.result);
    EXPECT_EQ(apart.cells, (Cells{after[0] - 2 * Penalty, after[1], 0, 0})) << "three black chains";
    // The second argument is the size a chain needs to count, here 16384. The position is set
    // again so that its cells are worked out with the new limit.
    probe.SetChainPenalty(Penalty, 1 << 14); // no chain is that large: none counted
    EXPECT_EQ(probe.SetPosition(s), areas);
}
