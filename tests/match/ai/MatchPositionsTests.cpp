// The positions of a match: compared stone for stone, whatever their hashes say.
#include "match/ai/MatchPositions.h"

#include "match/ai/MoveChooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;
using namespace game::ai;
using engine::Vec2;

namespace {

struct Stone {
    int player;
    Vec2 at;
};

// AddStone is called directly, with no rules in between, so a row may hold a position that no
// match could reach. The stones go in as listed, which the order test below relies on.
BoardStatePtr Make(int players, std::vector<Stone> stones) {
    auto s = std::make_shared<BoardState>(players, 9);
    for (const Stone& st : stones) s->AddStone(st.player, st.at, 1.0f);
    return s;
}

} // namespace

TEST(MatchPositions, DistinctPositionsStayDistinctWhateverTheirKeys) {
    struct Row {
        std::string why;
        BoardStatePtr a, b;
    };
    const std::vector<Row> table{
        {"player 0 at (0, 0) and the empty board", Make(2, {{0, {0, 0}}}), Make(2, {})},
        {"player 2 at (2, 0) and the empty board", Make(3, {{2, {2, 0}}}), Make(3, {})},
        {"player 0 at (2, 3) and player 2 at (0, 3)", Make(3, {{0, {2, 3}}}), Make(3, {{2, {0, 3}}})},
        {"player 1 at (2, 5) and player 3 at (0, 5)", Make(4, {{1, {2, 5}}}), Make(4, {{3, {0, 5}}})},
        {"the same stones for other players", Make(2, {{0, {1, 1}}, {1, {4, 4}}}), Make(2, {{1, {1, 1}}, {0, {4, 4}}})},
    };
    // Every position in one bucket: only the stones can tell them apart.
    const auto sameKey = [](const BoardState&) { return std::uint64_t(1); };
    for (const Row& row : table) {
        // The loop variable is a copy, so each row starts with an empty record. Under sameKey, b
        // falls into a's bucket, so a lookup that trusted the key would wrongly find it.
        for (MatchPositions played : {MatchPositions(), MatchPositions(sameKey)}) {
            played.Add(row.a);
            EXPECT_TRUE(played.Contains(*row.a)) << row.why;
            EXPECT_FALSE(played.Contains(*row.b)) << row.why;
        }
        // Contains passes even when two keys collide, so the hash needs this check of its own.
        EXPECT_NE(MoveChooser::PositionKey(*row.a), MoveChooser::PositionKey(*row.b)) << row.why << ": the hash";
    }
}

TEST(MatchPositions, EqualPositionsAreFoundWhateverTheOrderOfTheirStones) {
    MatchPositions played;
    played.Add(Make(2, {{0, {1, 2}}, {0, {3, 4}}, {1, {5, 5}}}));
    // The same three stones with Black's two swapped and White's named first.
    EXPECT_TRUE(played.Contains(*Make(2, {{1, {5, 5}}, {0, {3, 4}}, {0, {1, 2}}})));
    // White's stone is missing: a position whose stones are all in the recorded one is still
    // another position.
    EXPECT_FALSE(played.Contains(*Make(2, {{0, {1, 2}}, {0, {3, 4}}})));
    // Clear has to empty both the lookup and the ordered line.
    played.Clear();
    EXPECT_FALSE(played.Contains(*Make(2, {{0, {1, 2}}, {0, {3, 4}}, {1, {5, 5}}})));
    EXPECT_TRUE(played.Line().empty());
}
