#include "match/Match.h"

#include "MatchTestSupport.h"
#include "match/TraditionalMatch.h"
#include "matchinput/MatchInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/RefusedMoveMark.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Vec2;
using match_testing::MatchTest;

namespace {

// A match kind with no screen that lets a test set the turn.
class TurnMatch : public Match {
public:
    using Match::SetCurrentPlayerIndex;
    using Match::StepPlayerIndex;

protected:
    engine::SceneObject* MakeUi() override { return nullptr; }
};

std::vector<PlayerInfo> Players(int n) {
    std::vector<PlayerInfo> out;
    for (int i = 0; i < n; ++i) out.push_back({"P" + std::to_string(i), engine::Rgba(float(i), 0, 0, 1)});
    return out;
}

class MatchCoreTest : public MatchTest {
protected:
    // A 19-line traditional match with stones set on the board before the first move.
    TraditionalMatch& MatchWith(std::initializer_list<std::pair<int, Vec2>> stones) {
        TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 19);
        auto s = std::make_shared<BoardState>(*Board().State());
        for (const auto& [p, at] : stones) s->AddStone(p, at, 1.0f);
        Board().SetState(s);
        Sounds();
        return m;
    }
};

} // namespace

TEST_F(MatchCoreTest, CurrentPlayerIndexWrapsIntoRangeAndIsRaisedOnEverySet) {
    auto& m = world.CreateObject("Turns").AddComponent<TurnMatch>();
    std::vector<int> raised;
    m.AddOnCurrentPlayerChanged([&](int i) { raised.push_back(i); });
    struct Case {
        int players;
        int set;
        int stored;
    };
    for (const Case c : {Case{3, 5, 2}, Case{3, -1, 2}, Case{3, 2, 2}, Case{3, 2, 2}, Case{0, 7, 0}, Case{1, -3, 0},
                         Case{4, -5, 3}}) {
        m.SetPlayerInfos(Players(c.players));
        m.SetCurrentPlayerIndex(c.set);
        EXPECT_EQ(m.CurrentPlayerIndex(), c.stored) << c.players << " players, set " << c.set;
    }
    EXPECT_EQ(raised, (std::vector<int>{2, 2, 2, 2, 0, 0, 3})) << "raised with the stored value, also when unchanged";
    m.SetPlayerInfos(Players(4));
    m.SetCurrentPlayerIndex(3);
    m.StepPlayerIndex();
    EXPECT_EQ(m.CurrentPlayerIndex(), 0) << "the last of four steps to the first";
}

TEST_F(MatchCoreTest, CreationMakesTheInputAndCurrentAndTheStartMakesTheScreenAndTurnZero) {
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    EXPECT_EQ(Match::Current(), &m);
    EXPECT_EQ(Match::Get<TraditionalMatch>(), &m);
    ASSERT_NE(m.Input(), nullptr);
    EXPECT_EQ(&m.Input()->Owner(), &m.Owner()) << "the input lives on the match's own object";
    ASSERT_NE(m.Ui(), nullptr);
    EXPECT_EQ(m.Ui()->Name(), "Traditional Match UI");
    EXPECT_EQ(m.Ui()->Parent(), &m.Owner());
    EXPECT_NE(GameUi(m), nullptr);
    EXPECT_EQ(m.CurrentPlayerIndex(), 0);
    EXPECT_TRUE(m.InputEnabled());

    MatchInput* input = m.Input();
    engine::SceneObject* screen = m.Ui();
    engine::Ref<MatchInput> inputRef = input;
    engine::Ref<engine::SceneObject> screenRef = screen;
    Manager().EndMatch();
    driver.Step();
    EXPECT_EQ(Match::Current(), nullptr) << "a destroyed match reads as absent";
    EXPECT_FALSE(inputRef) << "the input goes with the match";
    EXPECT_FALSE(screenRef) << "the screen goes with the match";
}

TEST_F(MatchCoreTest, AnAcceptedPlacementPlaysThePlaceSoundOnceAndRaisesStateChangedOnce) {
    TraditionalMatch& m = MatchWith({});
    int changed = 0;
    m.AddOnStateChanged([&] { ++changed; });
    Hover({3, 3});
    Hover({4, 4});
    EXPECT_EQ(changed, 0) << "previews change no state";
    Press(*left);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(m.LastPlacementSucceed());
    ASSERT_EQ(Board().State()->GetStones(0).size(), 1u);
    EXPECT_EQ(Board().State()->GetStones(0)[0].position, Vec2(4, 4));
    ASSERT_EQ(audio->Played().size(), 1u);
    EXPECT_EQ(audio->Played()[0].clip, "Sounds/Place");
    EXPECT_GE(audio->Played()[0].pitch, 0.95f);
    EXPECT_LE(audio->Played()[0].pitch, 1.05f);
    EXPECT_FALSE(Board().HasPreview()) << "the new stone stands under the cursor: no preview";
}

TEST_F(MatchCoreTest, ACapturePlaysThePlaceThenTheCaptureSoundInTheSameFrame) {
    TraditionalMatch& m = MatchWith({{1, {9, 9}}, {0, {8, 9}}, {0, {10, 9}}, {0, {9, 8}}});
    Click({9, 10});
    ASSERT_TRUE(m.LastPlacementSucceed());
    EXPECT_TRUE(Board().State()->GetStones(1).empty()) << "white is captured";
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Sounds/Place", "Sounds/Capture"}));
}

TEST_F(MatchCoreTest, ARefusedPlacementChangesNothingAndPlaysNoMoveSound) {
    TraditionalMatch& m = MatchWith({{1, {8, 9}}, {1, {10, 9}}, {1, {9, 8}}, {1, {9, 10}}, {0, {3, 3}}});
    const BoardStatePtr before = Board().State();
    std::vector<PlacementRefusal> refusals;
    m.AddOnPlacementRefused([&](Vec2, PlacementRefusal r) { refusals.push_back(r); });
    int changed = 0;
    m.AddOnStateChanged([&] { ++changed; });
    Click({9, 9}); // suicide
    Click({3, 3}); // occupied
    EXPECT_FALSE(m.LastPlacementSucceed());
    EXPECT_EQ(Board().State(), before) << "the board keeps its state";
    EXPECT_EQ(m.CurrentPlayerIndex(), 0) << "the turn stays";
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(refusals, (std::vector<PlacementRefusal>{PlacementRefusal::NoLiberty, PlacementRefusal::Occupied}));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Sounds/Refused", "Sounds/Refused"})) << "only the short refusal cue";
}

TEST_F(MatchCoreTest, ARefusedClickShowsItsReasonAtTheSpotForAMoment) {
    MatchWith({{0, {4, 4}}});
    auto* mark = Match::Current()->Ui()->GetComponentInChildren<RefusedMoveMark>();
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->Shown());
    Click({4, 4});
    ASSERT_TRUE(mark->Shown());
    auto* text = mark->Owner().GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), RefusedMoveMark::OccupiedText);
    auto* label = text->Owner().GetComponentInParent<engine::RectTransform>()->Owner().Parent();
    const engine::Vec3 at = label->transform.Position();
    const Vec2 spot = ScreenOf({4, 4});
    EXPECT_NEAR(at.x, spot.x, 2.0f) << "over the spot";
    EXPECT_GT(at.y, spot.y) << "just above it";
    driver.Step(int(RefusedMoveMark::ShowSeconds * 60) + 2);
    EXPECT_FALSE(mark->Shown()) << "gone after a moment";
}

TEST_F(MatchCoreTest, HoverShowsNoPreviewOnAStoneAndAMarkedOneWhereTheMoveWouldBeRefused) {
    TraditionalMatch& m = MatchWith({{1, {8, 9}}, {1, {10, 9}}, {1, {9, 8}}, {1, {9, 10}}, {0, {3, 3}}});
    Hover({3, 3});
    EXPECT_FALSE(Board().HasPreview()) << "over a stone";
    EXPECT_FALSE(m.Preview().shown);
    Hover({9, 9});
    EXPECT_TRUE(Board().HasPreview()) << "a suicide spot still shows its preview";
    EXPECT_FALSE(m.Preview().legal);
    EXPECT_EQ(m.Preview().refusal, PlacementRefusal::NoLiberty);
    EXPECT_TRUE(Board().PreviewRefused()) << "marked as refused";
    Hover({5, 5});
    EXPECT_TRUE(m.Preview().legal);
    EXPECT_FALSE(Board().PreviewRefused());
}

TEST_F(MatchCoreTest, HoverFadesTheStonesTheMoveWouldCapture) {
    TraditionalMatch& m = MatchWith({{1, {9, 9}}, {0, {8, 9}}, {0, {10, 9}}, {0, {9, 8}}, {1, {2, 2}}});
    const int white = Board().State()->GetStones(1)[0].id;
    Hover({9, 10});
    EXPECT_TRUE(m.Preview().legal);
    EXPECT_EQ(m.Preview().capturedStoneIds, (std::vector<std::int32_t>{white}));
    EXPECT_EQ(Board().FadedStoneIds(), (std::vector<int>{white}));
    Hover({5, 5});
    EXPECT_TRUE(Board().FadedStoneIds().empty()) << "a move elsewhere captures nothing";
}

// A click on a stone runs the rule check of a position with a phantom stone in the board's caches;
// afterwards the caches must again hold what is shown.
TEST_F(MatchCoreTest, ARefusedClickLeavesTheAnalysisOfTheShownPositionSoTheEndingReadsTheRealAreas) {
    TraditionalMatch& m = MatchWith({{0, {4, 4}}, {1, {5, 4}}}); // touching: a phantom black stone moves the border
    const std::vector<float> real = AreasOf(*Board().State(), Board().PlayerColors());
    Click({4, 4}); // black clicks its own stone
    ASSERT_FALSE(m.LastPlacementSucceed());
    EXPECT_EQ(BoardAreas(), real) << "right after the refused click";
    Pass();
    Pass();
    ASSERT_TRUE(m.Ended());
    EXPECT_EQ(BoardAreas(), real) << "what the ending reads";
}

TEST_F(MatchCoreTest, ARefusedPlacementUnderAShownPreviewLeavesThePreviewsAnalysis) {
    TraditionalMatch& m = MatchWith({{1, {8, 9}}, {1, {10, 9}}, {1, {9, 8}}, {1, {9, 10}}});
    Hover({12, 9});
    ASSERT_TRUE(Board().HasPreview());
    BoardStatePtr shownPreview;
    ASSERT_TRUE(Board().State()->PeekStonePlacement(0, {12, 9}, shownPreview));
    m.Place({9, 9}); // suicide elsewhere, with no cursor move after it: the board must be right by itself
    ASSERT_FALSE(m.LastPlacementSucceed());
    EXPECT_TRUE(Board().HasPreview());
    EXPECT_EQ(BoardAreas(), AreasOf(*shownPreview, Board().PlayerColors()));
}

TEST_F(MatchCoreTest, EventsWithoutABoardAreIgnored) {
    auto& m = world.CreateObject("Loose").AddComponent<TurnMatch>();
    m.SetPlayerInfos(Players(2));
    ASSERT_EQ(Board::Current(), nullptr) << "the menu view has no board yet";
    m.HoverAt({1, 1});
    m.Place({1, 1});
    EXPECT_FALSE(m.LastPlacementSucceed());
    EXPECT_TRUE(Sounds().empty());
}
