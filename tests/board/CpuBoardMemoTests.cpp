// The caches remember which state they hold: an analysis of an equal state is skipped, any change
// to an input of the analysis runs it again.
#include "board/AnalysisCallbacks.h"

#include "BoardTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

using namespace game;
using engine::Rgba;
using engine::Vec2;

namespace {

// Everything an analysis leaves for the queries and the display.
struct Results {
    std::vector<float> channels;
    std::vector<std::int32_t> owners, labels, counts;
    std::vector<ChainStat> chains;
    std::vector<engine::Rgba8> distributionMap, territoryMap;
    bool operator==(const Results& o) const {
        return channels.size() == o.channels.size() &&
               std::memcmp(channels.data(), o.channels.data(), channels.size() * sizeof(float)) == 0 &&
               owners == o.owners && labels == o.labels && counts == o.counts && chains == o.chains &&
               distributionMap == o.distributionMap && territoryMap == o.territoryMap;
    }
};

Results Read(const CpuBoardCaches& c) {
    return {{c.distributionChannels.begin(), c.distributionChannels.end()},
            c.ownerBuffer,
            *c.activeLabelBuffer,
            c.areaPixelCountBuffer,
            c.chainStats,
            c.distributionMap->ReadPixels8(),
            c.territoryMap->ReadPixels8()};
}

// The results of `s` analysed on caches that never saw anything else.
Results Fresh(const BoardState& s, std::span<const Rgba> colours) {
    std::unique_ptr<BaseCaches> c = BoardUtility::CreateCaches();
    BoardUtility::Initialize(c.get());
    BoardUtility::RenderAnalysis(c.get(), &s, colours);
    Results r = Read(*static_cast<CpuBoardCaches*>(c.get()));
    BoardUtility::Dispose(c.get());
    return r;
}

BoardState Position() {
    BoardState s(3, 19);
    s.AddStone(0, {4, 4}, 1);
    s.AddStone(1, {5, 4}, 1);
    s.AddStone(2, {14.5f, 3.25f}, 1);
    s.AddStone(0, {9, 9}, 0.75f);
    return s;
}

} // namespace

TEST_F(AnalysisTest, AnEqualStateIsNotAnalysedAgainWhateverObjectHoldsIt) {
    const BoardState s = Position();
    Render(s);
    Render(s);
    const BoardState copy(s); // another object, the same inputs
    Render(copy);
    EXPECT_EQ(caches->analysisCount, 1);
    EXPECT_TRUE(Read(*caches) == Fresh(s, colours));
}

TEST_F(AnalysisTest, EveryInputOfTheAnalysisMakesItRunAgain) {
    const std::vector<Rgba> otherColours{{0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}};
    struct Case {
        const char* what;
        std::function<void(BoardState&)> change;
        const std::vector<Rgba>* colours;
    };
    const Case cases[] = {
        {"stone moved along x", [](BoardState& s) { s.RemoveStoneAt(2, 0), s.AddStone(2, {14.75f, 3.25f}, 1); }, nullptr},
        {"stone moved along y", [](BoardState& s) { s.RemoveStoneAt(2, 0), s.AddStone(2, {14.5f, 3.5f}, 1); }, nullptr},
        {"strength", [](BoardState& s) { s.RemoveStoneAt(0, 1), s.AddStone(0, {9, 9}, 0.5f); }, nullptr},
        {"stone added", [](BoardState& s) { s.AddStone(1, {12, 12}, 1); }, nullptr},
        {"stone removed", [](BoardState& s) { s.RemoveStoneAt(0, 0); }, nullptr},
        {"stone handed to another player", [](BoardState& s) { s.RemoveStoneAt(0, 1), s.AddStone(1, {9, 9}, 0.75f); }, nullptr},
        {"player count", [](BoardState& s) { s.SetPlayerCount(4); }, nullptr},
        {"variance", [](BoardState& s) { s.SetStoneVariance(0.3f); }, nullptr},
        {"threshold", [](BoardState& s) { s.SetThreshold(0.25f); }, nullptr},
        {"colours", [](BoardState&) {}, &otherColours},
    };
    for (const Case& c : cases) {
        const BoardState before = Position();
        Render(before);
        const long runs = caches->analysisCount;
        BoardState after(before);
        c.change(after);
        const std::vector<Rgba>& used = c.colours ? *c.colours : colours;
        Render(after, used);
        EXPECT_EQ(caches->analysisCount, runs + 1) << c.what;
        EXPECT_TRUE(Read(*caches) == Fresh(after, used)) << c.what;
    }
}

TEST_F(AnalysisTest, TheSizeIsAnInputToo) {
    BoardState small(2, 9), big(2, 19);
    small.AddStone(0, {4, 4}, 1);
    big.AddStone(0, {4, 4}, 1);
    Render(small);
    Render(big);
    EXPECT_EQ(caches->analysisCount, 2);
    EXPECT_TRUE(Read(*caches) == Fresh(big, colours));
}

TEST_F(AnalysisTest, AStateChangedInPlaceIsAnalysedAgain) {
    auto s = std::make_shared<BoardState>(Position());
    Render(*s);
    s->RemoveStoneAt(1, 0); // the same object, now another position
    Render(*s);
    EXPECT_EQ(caches->analysisCount, 2);
    EXPECT_TRUE(Read(*caches) == Fresh(*s, colours));
}

TEST_F(AnalysisTest, DisposedAndInitialisedCachesAnalyseAgain) {
    const BoardState s = Position();
    Render(s);
    BoardUtility::Dispose(owned.get());
    BoardUtility::Initialize(owned.get());
    Render(s);
    EXPECT_EQ(caches->analysisCount, 2);
    EXPECT_TRUE(Read(*caches) == Fresh(s, colours));
}

TEST_F(AnalysisTest, APlacementAttemptAnalysesItsCandidateOnce) {
    // White at (9, 9) surrounded on three sides; black closes the fourth: a capture, which asks
    // all three callbacks about the candidate.
    BoardState s(2, 19);
    s.AddStone(1, {9, 9}, 1);
    for (Vec2 p : {Vec2{8, 9}, Vec2{10, 9}, Vec2{9, 8}}) s.AddStone(0, p, 1);
    const AnalysisCallbacks cb = AnalysisCallbacks::For(owned.get(), colours);
    BoardStatePtr next;
    ASSERT_TRUE(s.TryPlaceStone(0, {9, 10}, cb.getChainStats, cb.getChainLabelAtLogicalPosition, cb.getStoneChainLabels, next));
    ASSERT_TRUE(next->GetStones(1).empty()) << "the white stone is captured";
    EXPECT_EQ(caches->analysisCount, 1);
}

TEST_F(AnalysisTest, AfterARejectedAttemptTheShownStateIsAnalysedAgain) {
    // A stone half on top of one that stays is refused after the analysis of the candidate, which
    // the caches then hold instead of the shown state's.
    const BoardState shown = Position();
    Render(shown);
    const AnalysisCallbacks cb = AnalysisCallbacks::For(owned.get(), colours);
    BoardStatePtr next;
    ASSERT_FALSE(shown.TryPlaceStone(0, {4.5f, 4}, cb.getChainStats, cb.getChainLabelAtLogicalPosition,
                                     cb.getStoneChainLabels, next));
    EXPECT_EQ(caches->analysisCount, 2);
    EXPECT_FALSE(Read(*caches) == Fresh(shown, colours)) << "the caches hold the candidate";
    Render(shown); // the display's next refresh
    EXPECT_EQ(caches->analysisCount, 3);
    EXPECT_TRUE(Read(*caches) == Fresh(shown, colours));
}

TEST_F(AnalysisTest, PreviewsAndAttemptsOnTopOfTheShownStateGiveTheFreshResults) {
    // The shown position, then positions with one stone more (previews, candidates) of either
    // player, the shown one again, two stones more, a moved stone: every result as on fresh caches.
    const BoardState shown = Position();
    auto plus = [&](std::initializer_list<std::pair<int, Vec2>> stones) {
        BoardState s(shown);
        for (const auto& [player, p] : stones) s.AddStone(player, p, 1);
        return s;
    };
    BoardState moved(shown);
    moved.RemoveStoneAt(0, 0);
    moved.AddStone(0, {4.25f, 4}, 1);
    const BoardState sequence[] = {
        shown,
        plus({{0, {9.5f, 9.5f}}}),
        plus({{0, {10.5f, 9.5f}}}),
        plus({{2, {3, 15}}}),
        plus({{2, {3.5f, 15}}}),
        shown,
        plus({{1, {12, 2}}}),
        plus({{1, {12, 2}}, {0, {7, 7}}}),
        plus({{0, {7, 7}}}),
        moved,
        shown,
        plus({{0, {2, 2}}}),
        shown,
    };
    int step = 0;
    for (const BoardState& s : sequence) {
        Render(s);
        EXPECT_TRUE(Read(*caches) == Fresh(s, colours)) << "step " << step;
        ++step;
    }
}

TEST_F(AnalysisTest, ARandomWalkOfPositionsGivesTheFreshResultsAtEveryStep) {
    // Stones added, the last one moved, stones removed, players changed, back to an earlier
    // position: the caches may reuse what they hold, the results may not differ.
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> coord(0.0f, 18.0f);
    std::vector<BoardState> history{BoardState(3, 19)};
    for (int step = 0; step < 60; ++step) {
        const unsigned change = rng() % 5;
        BoardState next(change == 4 ? history[rng() % history.size()] : history.back());
        const int player = int(rng() % 3);
        switch (change) {
        case 0:
        case 1: next.AddStone(player, {coord(rng), coord(rng)}, rng() % 4 ? 1.0f : 0.6f); break;
        case 2:
            if (!next.GetStones(player).empty()) next.RemoveStoneAt(player, int(next.GetStones(player).size()) - 1);
            next.AddStone(player, {coord(rng), coord(rng)}, 1);
            break;
        case 3:
            if (!next.GetStones(player).empty()) next.RemoveStoneAt(player, 0);
            break;
        default: break; // an earlier position again
        }
        Render(next);
        ASSERT_TRUE(Read(*caches) == Fresh(next, colours)) << "step " << step;
        history.push_back(next);
    }
}
