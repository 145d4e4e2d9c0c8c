// IncrementalAnalysis against the whole analysis: random lines of play on every board size and
// player count, every move (and every refused attempt and undo) compared bit for bit with
// CpuBoard's analysis of the same position, whose moves are decided by BoardState::TryPlaceStone.
#include "board/IncrementalAnalysis.h"

#include "board/CpuBoard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

using namespace game;
using engine::Vec2;

namespace {

constexpr std::array<engine::Rgba, 4> Colours{engine::Rgba{0, 0, 0, 1}, engine::Rgba{1, 1, 1, 1},
                                               engine::Rgba{1, 0, 0, 1}, engine::Rgba{0, 0, 1, 1}};

CpuBoard& Board() {
    static CpuBoard board;
    return board;
}

// The whole analysis of a position on caches of its own, and the rules' answer to a move.
class Referee {
public:
    Referee() {
        caches.deviceTextures = false;
        Board().Initialize(&caches);
    }
    ~Referee() { Board().Dispose(&caches); }
    Referee(const Referee&) = delete;

    // Analyses `s` from nothing: the caches forget what their planes hold.
    const CpuBoardCaches& Whole(const BoardState& s) {
        caches.analysedState.Forget();
        caches.stampedStones.Forget();
        caches.baseStones.Forget();
        Board().RenderAnalysis(&caches, &s, Colours);
        return caches;
    }

    BoardStatePtr Play(const BoardState& s, int player, Vec2 p, float strength = 1.0f) {
        const auto analyse = [this](const BoardState& b) { Board().RenderAnalysis(&caches, &b, Colours); };
        BoardStatePtr next;
        s.TryPlaceStone(
            player, p,
            [&](const BoardState& b) {
                analyse(b);
                return Board().GetChainStats(&caches);
            },
            [&](const BoardState& b, Vec2 q) {
                analyse(b);
                return Board().GetChainLabelAtLogicalPosition(&caches, &b, q);
            },
            [&](const BoardState& b) {
                analyse(b);
                return Board().GetStoneChainLabels(&caches, &b);
            },
            next, strength);
        return next;
    }

private:
    CpuBoardCaches caches;
};

// Every result of the incremental analysis equals the whole analysis of `expected`; the first
// difference is named.
::testing::AssertionResult SameAnalysis(const IncrementalAnalysis& a, const BoardState& expected, Referee& referee) {
    const CpuBoardCaches& c = referee.Whole(expected);
    if (a.PlayerCount() != expected.PlayerCount() || a.Size() != expected.Size())
        return ::testing::AssertionFailure() << "another board";
    for (int p = 0; p < expected.PlayerCount(); ++p) {
        const auto& stones = a.Stones(p);
        const auto& want = expected.GetStones(p);
        if (stones.size() != want.size()) return ::testing::AssertionFailure() << "stone count of player " << p;
        for (std::size_t i = 0; i < stones.size(); ++i)
            if (std::memcmp(&stones[i].position, &want[i].position, sizeof(Vec2)) != 0 ||
                stones[i].strength != want[i].strength)
                return ::testing::AssertionFailure() << "stone " << i << " of player " << p;
        const std::span<const float> plane = a.Influence(p);
        if (std::memcmp(plane.data(), c.influencePlanes.data() + std::size_t(p) * CpuBoard::CellCount,
                        sizeof(float) * CpuBoard::CellCount) != 0)
            return ::testing::AssertionFailure() << "influence of player " << p;
    }
    if (!std::equal(a.Owners().begin(), a.Owners().end(), c.ownerBuffer.begin(), c.ownerBuffer.end()))
        return ::testing::AssertionFailure() << "owners";
    for (int p = 0; p < IncrementalAnalysis::MaxPlayers; ++p)
        if (a.AreaCounts()[std::size_t(p)] != c.areaPixelCountBuffer[std::size_t(p)])
            return ::testing::AssertionFailure() << "area of player " << p;
    if (!std::equal(a.Labels().begin(), a.Labels().end(), c.labelBufferA.begin(), c.labelBufferA.end()))
        return ::testing::AssertionFailure() << "labels";
    if (a.ChainStats() != c.chainStats) return ::testing::AssertionFailure() << "chains";
    if (a.ChainCount() != int(c.chainStats.size())) return ::testing::AssertionFailure() << "chain count";
    return ::testing::AssertionSuccess();
}

// A move of a random line: mostly near a stone already on the board (so that chains meet and
// capture), sometimes anywhere, on intersections or off them.
Vec2 RandomMove(std::mt19937& rng, const IncrementalAnalysis& a) {
    const int lines = int(a.Size());
    std::uniform_int_distribution<int> line(0, lines - 1);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int kind = int(rng() % 8);
    if (kind == 0) return {unit(rng) * a.Size(), unit(rng) * a.Size()}; // anywhere, off the grid too
    std::vector<Vec2> stones;
    for (int p = 0; p < a.PlayerCount(); ++p)
        for (const StonePlacement& s : a.Stones(p)) stones.push_back(s.position);
    if (stones.empty() || kind == 1) return {float(line(rng)), float(line(rng))};
    const Vec2 near = stones[rng() % stones.size()];
    std::uniform_int_distribution<int> step(-2, 2);
    Vec2 p{std::round(near.x) + float(step(rng)), std::round(near.y) + float(step(rng))};
    if (kind == 2) p = {p.x + 0.5f * float(step(rng) % 2), p.y + 0.25f * float(step(rng))}; // between lines
    return p;
}

struct LineFigures {
    int moves = 0, refused = 0, undone = 0, captures = 0;
};

// One random line of play with undos, every step checked; at the end everything is taken back.
void PlayLine(int lines, int players, std::uint32_t seed, int attempts, LineFigures& figures) {
    SCOPED_TRACE("lines " + std::to_string(lines) + ", players " + std::to_string(players));
    std::mt19937 rng(seed);
    Referee referee;
    const BoardState start(players, lines);
    IncrementalAnalysis a(start);
    ASSERT_TRUE(SameAnalysis(a, start, referee));
    std::vector<BoardStatePtr> line{std::make_shared<const BoardState>(start)};
    int player = 0;
    for (int i = 0; i < attempts; ++i) {
        SCOPED_TRACE("attempt " + std::to_string(i));
        if (line.size() > 1 && rng() % 6 == 0) {
            ASSERT_TRUE(a.Undo());
            line.pop_back();
            ++figures.undone;
            player = (player + players - 1) % players;
        } else {
            const Vec2 p = RandomMove(rng, a);
            const BoardStatePtr next = referee.Play(*line.back(), player, p);
            ASSERT_EQ(a.TryPlay(player, p), next != nullptr) << "at " << p.x << ", " << p.y;
            if (!next) {
                ++figures.refused;
                continue; // the same player tries again
            }
            ++figures.moves;
            int before = 0, after = 0;
            for (int q = 0; q < players; ++q) {
                before += int(line.back()->GetStones(q).size());
                after += int(next->GetStones(q).size());
            }
            EXPECT_EQ(a.LastMove().capturedStones, before + 1 - after);
            if (a.LastMove().capturedChains > 0) ++figures.captures;
            line.push_back(next);
            player = (player + 1) % players;
        }
        ASSERT_EQ(a.MovesPlayed(), int(line.size()) - 1);
        ASSERT_TRUE(SameAnalysis(a, *line.back(), referee));
    }
    while (a.Undo()) line.pop_back();
    EXPECT_EQ(line.size(), 1u);
    EXPECT_TRUE(SameAnalysis(a, start, referee));
}

// The ARM build runs under an emulator and the sanitized build is slow: shorter lines there.
#if defined(TESSEL_SANITIZED)
constexpr int Attempts = 8, CrowdedAttempts = 60;
#elif defined(__aarch64__)
constexpr int Attempts = 24, CrowdedAttempts = 90;
#else
constexpr int Attempts = 90, CrowdedAttempts = 270;
#endif

} // namespace

TEST(IncrementalAnalysis, EveryStepOfRandomLinesEqualsTheWholeAnalysisOnEveryBoard) {
    LineFigures figures;
    for (int lines = 5; lines <= 19; ++lines)
        for (int players = 2; players <= 4; ++players)
            PlayLine(lines, players, std::uint32_t(1000 * lines + players), Attempts, figures);
    // The lines reach every path: refusals, undos and (in full-length lines) captures.
    EXPECT_GT(figures.refused, 0);
    EXPECT_GT(figures.undone, 0);
    if (Attempts >= 24) {
        EXPECT_GT(figures.captures, Attempts / 8);
    }
}

TEST(IncrementalAnalysis, ACrowdedBoardWithManyCapturesStaysExact) {
    // Long lines on small boards fill them, so most moves capture or are refused.
    LineFigures figures;
    for (int players = 2; players <= 4; ++players) PlayLine(7, players, 77u + std::uint32_t(players), CrowdedAttempts, figures);
    EXPECT_GT(figures.captures, CrowdedAttempts / 30);
}

TEST(IncrementalAnalysis, LongLinesOnNineAndThirteenLinesStayExact) {
    // The boards a search plays out on most, filled: suicides, captures and restamps all along.
    LineFigures figures;
    for (const int lines : {9, 13})
        for (int players = 2; players <= 3; ++players)
            PlayLine(lines, players, 900u + std::uint32_t(10 * lines + players), CrowdedAttempts, figures);
    EXPECT_GT(figures.refused, CrowdedAttempts / 10);
    if (CrowdedAttempts >= 90) { // the sanitized lines are too short to fill the boards
        EXPECT_GT(figures.captures, CrowdedAttempts / 30);
    }
}

TEST(IncrementalAnalysis, AFullPositionToStartFromWithOtherStrengthsAndParameters) {
    // A position given whole: stones of several strengths, off the grid, one between the span and
    // the size; a wider field and a lower threshold than in play.
    BoardState s(3, 13);
    s.SetStoneVariance(0.3f);
    s.SetThreshold(0.4f);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> coordinate(0.0f, 12.0f);
    std::uniform_real_distribution<float> strength(0.5f, 1.5f);
    for (int i = 0; i < 60; ++i) s.AddStone(i % 3, {coordinate(rng), coordinate(rng)}, strength(rng));
    s.AddStone(1, {12.5f, 3.0f}, 1.0f);
    Referee referee;
    IncrementalAnalysis a(s);
    EXPECT_TRUE(SameAnalysis(a, s, referee));
    EXPECT_FALSE(a.Undo()); // nothing played since the reset
    // Moves of every player and several strengths from there, each checked, then taken back.
    std::vector<BoardStatePtr> line{std::make_shared<const BoardState>(s)};
    for (int i = 0; i < 30; ++i) {
        const Vec2 p{coordinate(rng), coordinate(rng)};
        const float w = i % 2 ? 1.0f : strength(rng);
        const BoardStatePtr next = referee.Play(*line.back(), i % 3, p, w);
        ASSERT_EQ(a.TryPlay(i % 3, p, w), next != nullptr);
        if (next) line.push_back(next);
        ASSERT_TRUE(SameAnalysis(a, *line.back(), referee));
    }
    while (a.Undo()) line.pop_back();
    EXPECT_TRUE(SameAnalysis(a, s, referee));
}

TEST(IncrementalAnalysis, RefusedMovesChangeNothing) {
    BoardState s(2, 9);
    s.AddStone(0, {4, 4}, 1.0f);
    Referee referee;
    IncrementalAnalysis a(s);
    struct Case {
        const char* what;
        int player;
        Vec2 position;
        float strength;
    };
    const Case cases[] = {
        {"a player out of range", 2, {1, 1}, 1.0f},
        {"no strength", 1, {1, 1}, 0.0f},
        {"off the board", 1, {9.0f, 1.0f}, 1.0f},
        {"on the mover's own stone", 0, {4.3f, 4.0f}, 1.0f},
        {"on another player's stone that stays", 1, {4.0f, 4.5f}, 1.0f},
        {"between the span and the size, capturing nothing", 1, {8.5f, 2.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(a.TryPlay(c.player, c.position, c.strength));
        EXPECT_EQ(a.MovesPlayed(), 0);
        EXPECT_TRUE(SameAnalysis(a, s, referee));
    }
}

TEST(IncrementalAnalysis, ForgottenMovesStayPlayedAndCannotBeTakenBack) {
    IncrementalAnalysis a(BoardState(2, 9));
    ASSERT_TRUE(a.TryPlay(0, {4, 4}));
    ASSERT_TRUE(a.TryPlay(1, {2, 2}));
    const BoardStatePtr held = a.ToState();
    a.ForgetMoves();
    Referee referee;
    EXPECT_TRUE(SameAnalysis(a, *held, referee));
    EXPECT_EQ(a.MovesPlayed(), 0);
    EXPECT_EQ(a.LastMove().player, -1);
    EXPECT_FALSE(a.Undo());
    // Moves after it are taken back to the position it kept, refused ones change nothing.
    EXPECT_FALSE(a.TryPlay(1, {4, 4}));
    ASSERT_TRUE(a.TryPlay(1, {6, 6}));
    ASSERT_TRUE(a.Undo());
    EXPECT_FALSE(a.Undo());
    EXPECT_TRUE(SameAnalysis(a, *held, referee));
}

TEST(IncrementalAnalysis, ACopyHoldsThePositionButNoMovesToTakeBack) {
    IncrementalAnalysis a(BoardState(2, 9));
    ASSERT_TRUE(a.TryPlay(0, {4, 4}));
    ASSERT_TRUE(a.TryPlay(1, {2, 2}));
    IncrementalAnalysis b(a);
    Referee referee;
    const BoardStatePtr held = a.ToState();
    EXPECT_TRUE(SameAnalysis(b, *held, referee));
    EXPECT_EQ(b.MovesPlayed(), 0);
    EXPECT_FALSE(b.Undo());
    // The copy plays on its own; the original is untouched and still undoes its moves.
    ASSERT_TRUE(b.TryPlay(0, {6, 6}));
    EXPECT_TRUE(SameAnalysis(a, *held, referee));
    EXPECT_TRUE(a.Undo());
    EXPECT_EQ(a.LastMove().player, 0);
    a = b;
    EXPECT_TRUE(SameAnalysis(a, *b.ToState(), referee));
}

TEST(IncrementalAnalysis, ACaptureTakesTheStonesOffAndReportsThem) {
    // White at (4, 4) enclosed by black on three sides; black closes the fourth.
    BoardState s(2, 9);
    s.AddStone(1, {4, 4}, 1.0f);
    for (Vec2 p : {Vec2{3, 4}, Vec2{5, 4}, Vec2{4, 3}}) s.AddStone(0, p, 1.0f);
    IncrementalAnalysis a(s);
    ASSERT_TRUE(a.TryPlay(0, {4, 5}));
    EXPECT_EQ(a.LastMove().capturedStones, 1);
    EXPECT_GE(a.LastMove().capturedChains, 1);
    EXPECT_TRUE(a.Stones(1).empty());
    EXPECT_EQ(a.AreaCounts()[1], 0);
    ASSERT_TRUE(a.Undo());
    EXPECT_EQ(a.Stones(1).size(), 1u);
    Referee referee;
    EXPECT_TRUE(SameAnalysis(a, s, referee));
}
