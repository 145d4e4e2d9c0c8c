// The move chooser on hand-made positions; every proposal is checked again by the rules over the
// facade's caches (the board's analysis path), independent of the chooser's own caches.
#include "match/ai/MoveChooser.h"

#include "board/AnalysisCallbacks.h"
#include "board/BoardUtility.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace game;
using namespace game::ai;
using engine::Vec2;

namespace {

struct Position {
    std::string name;
    int lines;
    std::vector<std::vector<Vec2>> stones; // per player
    int mover;
    std::vector<Vec2> illegal; // points the rules refuse for the mover
};

BoardStatePtr Build(const Position& p) {
    auto s = std::make_shared<BoardState>(int(p.stones.size()), p.lines);
    for (std::size_t i = 0; i < p.stones.size(); ++i)
        for (Vec2 v : p.stones[i]) s->AddStone(int(i), v, 1.0f);
    return s;
}

class Referee {
public:
    Referee() : caches(BoardUtility::CreateCaches()) { BoardUtility::Initialize(caches.get()); }
    ~Referee() { BoardUtility::Dispose(caches.get()); }
    bool Place(const BoardState& s, int player, Vec2 p, BoardStatePtr& out) {
        const AnalysisCallbacks cb = AnalysisCallbacks::For(caches.get(), colours);
        return s.TryPlaceStone(player, p, cb.getChainStats, cb.getChainLabelAtLogicalPosition, cb.getStoneChainLabels, out);
    }

private:
    std::unique_ptr<BaseCaches> caches;
    std::vector<engine::Rgba> colours{{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}};
};

bool SameStones(const BoardState& a, const BoardState& b) {
    for (int i = 0; i < a.PlayerCount(); ++i) {
        const auto& x = a.GetStones(i);
        const auto& y = b.GetStones(i);
        if (x.size() != y.size()) return false;
        for (std::size_t j = 0; j < x.size(); ++j)
            if (x[j].position.x != y[j].position.x || x[j].position.y != y[j].position.y) return false;
    }
    return true;
}

constexpr Strength Strengths[] = {Strength::Easy, Strength::Medium, Strength::Hard};

// White's stone at (2, 2) with black on three sides: black at (2, 3) captures it.
const Position CaptureAhead{"capture ahead", 5, {{{1, 2}, {3, 2}, {2, 1}}, {{2, 2}}}, 0, {{2, 2.5f}}};

} // namespace

TEST(MoveChooser, NeverProposesAMoveTheRulesRefuse) {
    const std::vector<Position> table{
        // Black's eye inside four white stones is suicide; on 5 lines it is the most attractive point.
        {"suicide point", 5, {{}, {{1, 2}, {3, 2}, {2, 1}, {2, 3}}}, 0, {{2, 2}}},
        {"suicide point, 9 lines", 9, {{{0, 0}}, {{3, 4}, {5, 4}, {4, 3}, {4, 5}}}, 0, {{4, 4}}},
        // Next to the capture, (4, 4.5) would overlap the white stone, which then stays.
        CaptureAhead,
        {"three players, crowded", 5,
         {{{0, 0}, {1, 1}, {2, 0}}, {{4, 4}, {3, 3}, {4, 2}}, {{0, 4}, {1, 3}, {2, 4}}}, 2, {{1, 1}, {3.5f, 3.5f}}},
    };
    Referee referee;
    for (const Position& row : table) {
        const BoardStatePtr s = Build(row);
        for (Vec2 p : row.illegal) {
            BoardStatePtr ignored;
            ASSERT_FALSE(referee.Place(*s, row.mover, p, ignored)) << row.name << ": the table's point is legal";
        }
        for (Strength strength : Strengths) {
            MoveChooser chooser(strength, 7);
            const MoveChoice c = chooser.Choose(*s, row.mover);
            const std::string where = row.name + ", strength " + std::to_string(int(strength));
            ASSERT_FALSE(c.pass) << where << ": a gaining move exists";
            BoardStatePtr placed;
            ASSERT_TRUE(referee.Place(*s, row.mover, c.position, placed)) << where << " at " << c.position.x << ", " << c.position.y;
            EXPECT_TRUE(SameStones(*placed, *c.result)) << where << ": the chooser's position after the move";
        }
    }
}

TEST(MoveChooser, MediumAndHardTakeAnObviousCapture) {
    const BoardStatePtr s = Build(CaptureAhead);
    for (Strength strength : {Strength::Medium, Strength::Hard}) {
        MoveChooser chooser(strength, 7);
        const MoveChoice c = chooser.Choose(*s, 0);
        ASSERT_FALSE(c.pass);
        EXPECT_TRUE(c.result->GetStones(1).empty()) << "strength " << int(strength) << " played " << c.position.x << ", "
                                                     << c.position.y;
        EXPECT_EQ(c.result->GetStones(0).size(), 4u);
    }
}

TEST(MoveChooser, EveryStrengthPassesOnASettledBoard) {
    // Where two medium players passed in a row on 5 lines, with white's stone at (1, 0) that hard
    // plays there first (it keeps black off white's corner stone).
    const Position settled{"settled",
                           5,
                           {{{0, 1.5f}},
                            {{2, 1}, {2, 3}, {1, 1.5f}, {3, 2.5f}, {3.25f, 1}, {3, 4}, {0.5f, 3.5f}, {0, 0}, {4, 3}, {1, 0}}},
                           0,
                           {}};
    const BoardStatePtr s = Build(settled);
    for (Strength strength : Strengths)
        for (int player = 0; player < 2; ++player) {
            MoveChooser chooser(strength, 3);
            const MoveChoice c = chooser.Choose(*s, player);
            EXPECT_TRUE(c.pass) << "strength " << int(strength) << ", player " << player << " played " << c.position.x
                                << ", " << c.position.y;
        }
}

TEST(MoveChooser, ACancelledSearchPassesWithoutAnalysing) {
    const BoardStatePtr s = Build(CaptureAhead);
    std::atomic<bool> cancel{true};
    for (Strength strength : Strengths) {
        MoveChooser chooser(strength, 1);
        const MoveChoice c = chooser.Choose(*s, 0, &cancel);
        EXPECT_TRUE(c.pass);
        EXPECT_TRUE(chooser.Cancelled());
        EXPECT_EQ(chooser.AnalysesRun(), 0);
    }
}

TEST(MoveChooser, TheSameSeedChoosesTheSameMove) {
    const BoardStatePtr s = Build({"open", 9, {{{2, 2}}, {{6, 6}}}, 0, {}});
    for (Strength strength : Strengths) {
        MoveChooser a(strength, 11), b(strength, 11);
        const MoveChoice x = a.Choose(*s, 0), y = b.Choose(*s, 0);
        ASSERT_FALSE(x.pass);
        EXPECT_EQ(x.position.x, y.position.x);
        EXPECT_EQ(x.position.y, y.position.y);
    }
}

TEST(MoveChooser, NeverRepeatsAPositionOfTheMatch) {
    const BoardStatePtr s = Build(CaptureAhead);
    for (Strength strength : {Strength::Medium, Strength::Hard}) {
        MoveChooser chooser(strength, 7);
        const MoveChoice first = chooser.Choose(*s, 0);
        ASSERT_FALSE(first.pass);
        MatchPositions seen;
        seen.Add(s);
        seen.Add(first.result);
        const MoveChoice second = chooser.Choose(*s, 0, nullptr, &seen);
        ASSERT_FALSE(second.pass);
        EXPECT_FALSE(seen.Contains(*second.result)) << "strength " << int(strength);
    }
}

TEST(MoveChooser, PositionKeysIgnoreTheOrderOfStonesAndTellPlayersApart) {
    BoardState a(2, 9), b(2, 9), c(2, 9);
    a.AddStone(0, {1, 2}, 1);
    a.AddStone(0, {3, 4}, 1);
    b.AddStone(0, {3, 4}, 1);
    b.AddStone(0, {1, 2}, 1);
    c.AddStone(0, {1, 2}, 1);
    c.AddStone(1, {3, 4}, 1);
    EXPECT_EQ(MoveChooser::PositionKey(a), MoveChooser::PositionKey(b));
    EXPECT_NE(MoveChooser::PositionKey(a), MoveChooser::PositionKey(c));
}

namespace {

// The board turned by one of the eight symmetries of the square.
BoardStatePtr Turned(const BoardState& s, int symmetry) {
    auto out = std::make_shared<BoardState>(s.PlayerCount(), int(s.Size()));
    const float e = s.Size() - 1.0f;
    for (int p = 0; p < s.PlayerCount(); ++p)
        for (const StonePlacement& stone : s.GetStones(p)) {
            Vec2 v = stone.position;
            if (symmetry & 4) v = {v.y, v.x};
            if (symmetry & 1) v.x = e - v.x;
            if (symmetry & 2) v.y = e - v.y;
            out->AddStone(p, v, 1.0f);
        }
    return out;
}

// A middle game of medium against medium (a fixed opening, then `moves` moves).
BoardStatePtr MiddleGame(int lines, int moves) {
    MoveChooser a(Strength::Medium, 1), b(Strength::Medium, 2);
    auto first = std::make_shared<BoardState>(2, lines);
    first->AddStone(0, {2, 3}, 1);
    BoardStatePtr s = first;
    for (int i = 1, player = 1; i < moves; ++i, player ^= 1) {
        const MoveChoice c = (player ? b : a).Choose(*s, player);
        if (!c.pass) s = c.result;
    }
    return s;
}

} // namespace

TEST(MoveChooser, PassesOutOfACaptureCycleThatGetsNowhere) {
    // Black takes white's stone, the board comes back, black takes it again, four times over
    // (each time turned, so no position repeats); the areas end where they began.
    auto open = Build(CaptureAhead);
    auto withCorner = std::make_shared<BoardState>(*open);
    withCorner->AddStone(1, {0, 0}, 1.0f); // makes the eight turns distinct
    const BoardStatePtr before = withCorner;
    MoveChooser probe(Strength::Medium, 1);
    const MoveChoice capture = probe.Choose(*before, 0);
    ASSERT_FALSE(capture.pass);
    ASSERT_TRUE(capture.result->GetStones(1).size() < before->GetStones(1).size()) << "black's best move captures";
    struct Row {
        std::string why;
        bool startsSmaller; // the line starts before black's stones were there: the areas moved on
        bool passes;
    };
    for (const Row& row : {Row{"the areas came back", false, true}, Row{"black gained on balance", true, false}}) {
        MatchPositions played;
        played.Add(row.startsSmaller ? Build({"early", 5, {{{1, 2}}, {{2, 2}, {0, 0}}}, 0, {}}) : Turned(*before, 7));
        for (int turn = 0; turn < 4; ++turn) {
            played.Add(Turned(*capture.result, turn + 4 * (turn & 1)));
            played.Add(Turned(*before, turn == 3 ? 0 : turn + 1 + 4 * (turn & 1)));
        }
        ASSERT_EQ(played.Line().size(), 9u);
        MoveChooser chooser(Strength::Medium, 1);
        const MoveChoice c = chooser.Choose(*played.Line().back(), 0, nullptr, &played);
        EXPECT_EQ(c.pass, row.passes) << row.why;
    }
}

TEST(MoveChooser, PassesOutOfAChurnOfFourPlayersOnAFullBoard) {
    // Easy, medium, easy, medium on 5 lines: from move 20 on every stone placed is taken again
    // (a pass is a point off the board). After move 45, a pass, medium is to move.
    constexpr Vec2 Pass{-1, -1};
    const std::vector<Vec2> moves{
        {2, 4}, {3, 4}, {1, 1},   {0, 1},    {3, 2},     {1.5, 3}, {4, 2}, {2.25, 1.25}, {3, 3}, {3, 0.5},
        {0, 3}, {1.5, 2}, {1, 0}, {1, 1},    {2, 2},     {0, 0.75}, {4, 0}, {4, 2.25},   {2, 0}, {1, 2},
        {2, 1}, {1, 1}, {4, 1},   {3, 0.75}, {1, 2},     {2, 2},   {0, 1}, {1.5, 0},     {4, 1}, {2.5, 0},
        Pass,   Pass,   {1, 0},   {2, 0},    {3, 4},     {4, 3},   {3, 4}, {3, 1},       {1, 2}, Pass,
        {3, 0}, {4, 0}, {1, 0},   {0.75, 3.75}, Pass};
    Referee referee;
    MatchPositions line;
    BoardStatePtr s = std::make_shared<BoardState>(4, 5);
    line.Add(s);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (moves[i].x < 0) continue;
        BoardStatePtr next;
        ASSERT_TRUE(referee.Place(*s, int(i % 4), moves[i], next)) << "move " << i + 1;
        line.Add(s = next);
    }
    const int mover = int(moves.size() % 4);
    struct Row {
        std::string why;
        std::size_t positions; // the last ones of the line that the chooser is given
        bool passes;
    };
    for (const Row& row : {Row{"the whole match", line.Line().size(), true},
                           Row{"too short a line to tell a churn", std::size_t(MoveChooser::ChurnWindows * 4 * MoveChooser::CycleMovesPerPlayer), false}}) {
        MatchPositions played;
        for (std::size_t k = line.Line().size() - row.positions; k < line.Line().size(); ++k) played.Add(line.Line()[k]);
        MoveChooser medium(Strength::Medium, 1);
        const MoveChoice c = medium.Choose(*s, mover, nullptr, &played);
        EXPECT_EQ(c.pass, row.passes) << row.why;
    }
}

TEST(MoveChooser, HardsSearchesChooseTheSameMoveOnAnyNumberOfThreadsAndAnyLoad) {
    const BoardStatePtr s = MiddleGame(7, 14); // a small board: the test runs under the sanitizers too
    // The Monte-Carlo search (a smaller budget than the game's, the same trees) and the threat search.
    const auto monteCarlo = [] {
        MonteCarloBudget b = MoveChooser::HardBudget(9);
        b.playouts = 200 * b.trees;
        return std::make_unique<MoveChooser>(b, 5);
    };
    const auto threats = [] { return std::make_unique<MoveChooser>(MoveChooser::HardShape(7), 5); };
    for (const auto& make : {std::function<std::unique_ptr<MoveChooser>()>(monteCarlo), std::function<std::unique_ptr<MoveChooser>()>(threats)}) {
        const std::unique_ptr<MoveChooser> reference = make();
        reference->SetThreads(1);
        const MoveChoice expected = reference->Choose(*s, 0);
        ASSERT_FALSE(expected.pass);
        EXPECT_FALSE(reference->SafetyNetReached());
        std::atomic<bool> busy{true};
        std::vector<std::thread> load;
        for (int threads : {1, 2, 3, 6}) {
            if (threads == 3)
                for (int i = 0; i < 3; ++i)
                    load.emplace_back([&] {
                        while (busy) MiddleGame(5, 6); // other work on the machine
                    });
            const std::unique_ptr<MoveChooser> chooser = make();
            chooser->SetThreads(threads);
            for (int call = 0; call < 2; ++call) {
                const MoveChoice c = chooser->Choose(*s, 0);
                ASSERT_FALSE(c.pass);
                EXPECT_EQ(c.position.x, expected.position.x) << threads << " threads, call " << call;
                EXPECT_EQ(c.position.y, expected.position.y) << threads << " threads, call " << call;
                EXPECT_EQ(c.gain, expected.gain);
            }
        }
        busy = false;
        for (auto& t : load) t.join();
    }
}

TEST(MoveChooser, HardsThreatSearchStaysInsideItsSafetyNetOnTheLargestBoard) {
    const BoardStatePtr s = MiddleGame(19, 60); // hard plays the threat search above MonteCarloLines
    MoveChooser hard(Strength::Hard, 1);
    hard.SetThreads(2);
    const MoveChoice c = hard.Choose(*s, 1);
    EXPECT_FALSE(c.pass);
    EXPECT_FALSE(hard.SafetyNetReached());
}
