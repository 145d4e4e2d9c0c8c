// The move chooser on hand-made positions; every proposal is checked again by the rules over the
// facade's caches (the board's analysis path), independent of the chooser's own caches.
#include "match/ai/MoveChooser.h"

#include "board/AnalysisCallbacks.h"
#include "board/BoardUtility.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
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
    // Where two medium players passed in a row on 5 lines.
    const Position settled{"settled",
                           5,
                           {{{0, 1.5f}},
                            {{2, 1}, {2, 3}, {1, 1.5f}, {3, 2.5f}, {3.25f, 1}, {3, 4}, {0.5f, 3.5f}, {0, 0}, {4, 3}}},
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
