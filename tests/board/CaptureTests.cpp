// Capture decisions of TryPlaceStone on a scripted analysis: the chains, the label under the new
// stone and every stone's chain label are given, so each rule is tested alone.
#include "board/BoardState.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Vec2;

namespace {

constexpr std::int32_t Captured = 7; // player 1's chain without a liberty
constexpr std::int32_t Free = 8;     // player 1's chain with a liberty
constexpr std::int32_t Mover = 5;    // player 0's chain with a liberty

struct ScriptedAnalysis {
    std::vector<ChainStat> chains{{Captured, 1, 10, 0}, {Free, 1, 10, 1}, {Mover, 0, 10, 1}};
    std::int32_t labelUnderNewStone = Mover;
    std::vector<std::vector<std::int32_t>> stoneLabels;

    bool Place(const BoardState& s, int player, Vec2 at, BoardStatePtr& out) const {
        return s.TryPlaceStone(
            player, at, [this](const BoardState&) { return chains; },
            [this](const BoardState&, Vec2) { return labelUnderNewStone; },
            [this](const BoardState&) { return stoneLabels; }, out);
    }
};

std::vector<Vec2> Positions(const BoardState& s, int player) {
    std::vector<Vec2> out;
    for (const StonePlacement& st : s.GetStones(player)) out.push_back(st.position);
    return out;
}

} // namespace

TEST(Capture, RemovesEveryCapturedStoneOfAListOfCapturedFreeCaptured) {
    BoardState s(2, 19);
    for (Vec2 p : {Vec2{5, 5}, Vec2{7, 7}, Vec2{9, 3}}) s.AddStone(1, p, 1);
    ScriptedAnalysis a;
    a.stoneLabels = {{Mover}, {Captured, Free, Captured}};
    BoardStatePtr next;
    ASSERT_TRUE(a.Place(s, 0, {12, 12}, next));
    EXPECT_EQ(Positions(*next, 1), (std::vector<Vec2>{{7, 7}})) << "both captured stones go, the free one stays";
}

TEST(Capture, KeepsTheMoversOwnStonesEvenWhereTheyLieInACapturedChain) {
    BoardState s(2, 19);
    s.AddStone(0, {2, 2}, 0.1f); // weak: its centre lies in player 1's chain
    s.AddStone(1, {5, 5}, 1);
    ScriptedAnalysis a;
    a.stoneLabels = {{Captured, Mover}, {Captured}}; // the new stone is the mover's last
    BoardStatePtr next;
    ASSERT_TRUE(a.Place(s, 0, {12, 12}, next));
    EXPECT_TRUE(next->GetStones(1).empty());
    EXPECT_EQ(Positions(*next, 0), (std::vector<Vec2>{{2, 2}, {12, 12}})) << "the mover loses nothing";
}

TEST(Capture, WithoutACaptureTheChainUnderTheNewStoneNeedsALibertyWhoeverOwnsIt) {
    struct Row {
        std::int32_t label;
        bool placed;
        const char* what;
    };
    const Row rows[] = {
        {Free, true, "another player's chain with a liberty"},
        {Mover, true, "the mover's chain with a liberty"},
        {Captured, true, "a liberty-less chain of another player is captured, not suicide"},
    };
    for (const Row& r : rows) {
        BoardState s(2, 19);
        s.AddStone(1, {5, 5}, 1);
        ScriptedAnalysis a;
        a.chains = {{Free, 1, 10, 1}, {Mover, 0, 10, 1}};
        if (r.label == Captured) a.chains.push_back({Captured, 1, 10, 0});
        a.labelUnderNewStone = r.label;
        a.stoneLabels = {{r.label}, {Free}};
        BoardStatePtr next;
        EXPECT_EQ(a.Place(s, 0, {12, 12}, next), r.placed) << r.what;
    }
    BoardState s(2, 19);
    ScriptedAnalysis a;
    a.chains = {{Free, 1, 10, 1}, {Mover, 0, 10, 0}};
    a.labelUnderNewStone = Mover;
    a.stoneLabels = {{Mover}, {}};
    BoardStatePtr next;
    EXPECT_FALSE(a.Place(s, 0, {12, 12}, next)) << "the mover's own chain without a liberty: suicide";
}
