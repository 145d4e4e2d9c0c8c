/*
 * Checks the rules of play through the running match: turns, sounds, refusals, previews and
 * captures. Click and Press send input through the scene's posters and step the driver, so results
 * are read after frames have run; Place and HoverAt reach the match directly. MatchWith swaps in a
 * prepared board and leaves player 0 to move. Several tests then compare the board's cached area
 * analysis with one made afresh, because trying out a move uses the same caches as the shown
 * position.
 */
#include "match/Match.h"

#include "tests/presentation/BoardInspector.h"
#include "MatchTestSupport.h"
#include "match/TraditionalMatch.h"
#include "matchinput/MatchInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/RefusedMoveMark.h"
#include "engine/ui/Graphic.h"
#include "tests/ui/ComponentsBelow.h"

#include <algorithm>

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
    // No screen: the null lets a TurnMatch stand alone on a bare object.
    engine::SceneObject* MakeUi() override { return nullptr; }
};

// Names P0, P1 and so on, with the index also in the red channel; only the number of players
// matters to these tests.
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
        // Edits a copy and hands it over with SetState, so that the board learns of the change and
        // holders of the old state keep theirs.
        auto s = std::make_shared<BoardState>(*Board().State());
        // Each pair is a player index and a point, with 0 for black and 1 for white.
        for (const auto& [p, at] : stones) s->AddStone(p, at, 1.0f);
        Board().SetState(s);
        // Empties the recording, so a test hears only what it causes itself.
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
    // Set indexes are taken modulo the player count and brought up to zero or more: -5 with four
    // players gives 3, -1 with three gives 2. No players gives 0, as there is nothing to divide
    // by. Seven sets must raise exactly seven times, so SetPlayerInfos must raise nothing itself.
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
    // Refs are taken before EndMatch because they can tell afterwards that their objects are gone;
    // the raw pointers would dangle.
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
    // The pointer still rests at (4, 4) from the last Hover, so the stone goes there and not to
    // (3, 3).
    Press(*left);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(m.LastPlacementSucceed());
    ASSERT_EQ(Board().State()->GetStones(0).size(), 1u);
    EXPECT_EQ(Board().State()->GetStones(0)[0].position, Vec2(4, 4));
    ASSERT_EQ(audio->Played().size(), 1u);
    EXPECT_EQ(audio->Played()[0].clip, "Sounds/Place");
    // The pitch may vary from play to play, so only its range is fixed.
    EXPECT_GE(audio->Played()[0].pitch, 0.95f);
    EXPECT_LE(audio->Played()[0].pitch, 1.05f);
    EXPECT_FALSE(Board().HasPreview()) << "the new stone stands under the cursor: no preview";
}

TEST_F(MatchCoreTest, ACapturePlaysThePlaceThenTheCaptureSoundInTheSameFrame) {
    // White at (9, 9) has black on three sides; its one liberty left is (9, 10), where the click
    // goes.
    TraditionalMatch& m = MatchWith({{1, {9, 9}}, {0, {8, 9}}, {0, {10, 9}}, {0, {9, 8}}});
    Click({9, 10});
    ASSERT_TRUE(m.LastPlacementSucceed());
    EXPECT_TRUE(Board().State()->GetStones(1).empty()) << "white is captured";
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Sounds/Place", "Sounds/Capture"}));
}

TEST_F(MatchCoreTest, ARefusedPlacementChangesNothingAndPlaysNoMoveSound) {
    // Four white stones shut in (9, 9), so black has no liberty there and captures nothing by
    // playing it. Black's own stone at (3, 3) serves the second refusal.
    TraditionalMatch& m = MatchWith({{1, {8, 9}}, {1, {10, 9}}, {1, {9, 8}}, {1, {9, 10}}, {0, {3, 3}}});
    const BoardStatePtr before = Board().State();
    std::vector<PlacementRefusal> refusals;
    m.AddOnPlacementRefused([&](Vec2, PlacementRefusal r) { refusals.push_back(r); });
    int changed = 0;
    m.AddOnStateChanged([&] { ++changed; });
    Click({9, 9}); // suicide
    Click({3, 3}); // occupied
    EXPECT_FALSE(m.LastPlacementSucceed());
    // Compares the pointers: the board must hold the very same state, not an equal copy.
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
    EXPECT_EQ(text->GetText(), "此处已有棋子 Occupied");
    // Climbs from the text to the box that holds it, since it is the box that is placed over the
    // spot.
    auto* label = text->Owner().GetComponentInParent<engine::RectTransform>()->Owner().Parent();
    const engine::Vec3 at = label->transform.Position();
    const Vec2 spot = ScreenOf({4, 4});
    const float halfWidth = label->GetComponent<engine::RectTransform>()->Rect().width * 0.5f;
    EXPECT_LE(std::abs(at.x - spot.x), halfWidth) << "over the spot";
    EXPECT_GT(at.y, spot.y) << "just above it";
    Hover({6, 6});
    EXPECT_TRUE(mark->Shown()) << "the click's reason stays a moment after the pointer moves on";
    // Turns the show time into frames at 60 a second, with two to spare.
    driver.Step(int(RefusedMoveMark::ShowSeconds * 60) + 2);
    EXPECT_FALSE(mark->Shown()) << "gone after a moment";
}

TEST_F(MatchCoreTest, HoveringARefusedPointShowsTheReasonForAsLongAsThePointerRestsThere) {
    // (6, 2) lies 0.5 across and 0.7 along from the stone at (6.5, 2.7), a distance of sqrt(0.25 +
    // 0.49) = 0.86, closer than two stones may stand.
    MatchWith({{0, {4, 4}}, {1, {8, 9}}, {1, {10, 9}}, {1, {9, 8}}, {1, {9, 10}}, {1, {6.5f, 2.7f}}});
    auto* mark = Match::Current()->Ui()->GetComponentInChildren<RefusedMoveMark>();
    ASSERT_NE(mark, nullptr);
    auto* text = mark->Owner().GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(text, nullptr);
    struct Case {
        Vec2 at;
        const char* reason;
    };
    for (const Case c : {Case{{4, 4}, "此处已有棋子 Occupied"}, Case{{9, 9}, "无气，不能落子 No liberty"},
                         Case{{6, 2}, "离棋子太近 Too close to a stone"}}) { // 0.86 from a stone set off the grid
        Hover(c.at);
        // Waits out the time after which a click's reason would be gone; a reason that still shows
        // is held by the resting pointer.
        driver.Step(int(RefusedMoveMark::ShowSeconds * 60) + 2);
        EXPECT_TRUE(mark->Shown()) << c.reason;
        EXPECT_EQ(text->GetText(), c.reason);
        // (6, 6) is legal, so it clears the mark before the next case and no reason can carry
        // over.
        Hover({6, 6});
        EXPECT_FALSE(mark->Shown()) << "a legal point shows no reason";
    }
}

// Near the top-left corner the spot lies under the status rows' height: the reason goes where
// it is read whole, on the board and clear of every panel of the screen.
TEST_F(MatchCoreTest, TheReasonNearTheTopLeftCornerIsShownOnTheBoardClearOfThePanels) {
    SetBackbuffer({1280, 720}); // the camera's screen and the canvas's agree, as in the game
    engine::DeviceInput::Current().SetScreenSize({1280, 720});
    // Stones in three corners make each click below land on an occupied point. A refusal keeps the
    // turn, so black clicks all three.
    MatchWith({{0, {0, 18}}, {0, {18, 18}}, {0, {0, 0}}});
    auto* mark = Match::Current()->Ui()->GetComponentInChildren<RefusedMoveMark>();
    ASSERT_NE(mark, nullptr);
    auto* text = mark->Owner().GetComponentInChildren<engine::Text>(true);
    auto* label = text->Owner().GetComponentInParent<engine::RectTransform>()->ParentRect();
    // Maps two opposite corners of the local rectangle to the screen, so that the label, the
    // panels and the board can be compared in pixels.
    const auto screenRect = [](const engine::RectTransform& r) {
        const engine::Vec2 a = r.LocalPointToScreenPoint(r.Rect().Min());
        const engine::Vec2 b = r.LocalPointToScreenPoint(r.Rect().Max());
        return engine::UiRect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    // Takes the extremes of all four projected corners, as the camera may show the board slanted
    // and any corner may be the outermost.
    const engine::UiRect board = [&] {
        const Vec2 lo = ScreenOf({0, 0});
        const Vec2 hi = ScreenOf({18, 18});
        const Vec2 topLeft = ScreenOf({0, 18});
        const Vec2 bottomRight = ScreenOf({18, 0});
        const float x0 = std::min({lo.x, hi.x, topLeft.x, bottomRight.x});
        const float x1 = std::max({lo.x, hi.x, topLeft.x, bottomRight.x});
        const float y0 = std::min({lo.y, hi.y, topLeft.y, bottomRight.y});
        const float y1 = std::max({lo.y, hi.y, topLeft.y, bottomRight.y});
        return engine::UiRect{x0, y0, x1 - x0, y1 - y0};
    }();
    for (const Vec2 corner : {Vec2(0, 18), Vec2(18, 18), Vec2(0, 0)}) {
        Click(corner);
        ASSERT_TRUE(mark->Shown());
        const engine::UiRect shown = screenRect(*label);
        // The bounds give one pixel for rounding.
        EXPECT_GE(shown.x, board.x - 1) << corner.x << "," << corner.y << ": on the board";
        EXPECT_GE(shown.y, board.y - 1) << corner.x << "," << corner.y;
        EXPECT_LE(shown.x + shown.width, board.x + board.width + 1) << corner.x << "," << corner.y;
        EXPECT_LE(shown.y + shown.height, board.y + board.height + 1) << corner.x << "," << corner.y;
        for (engine::Graphic* g : ui_testing::All<engine::Graphic>(*Match::Current()->Ui())) {
            if (!g->IsActiveAndEnabled() || g->Owner().GetComponentInParent<RefusedMoveMark>()) continue;
            const engine::UiRect p = screenRect(*g->Owner().GetComponent<engine::RectTransform>());
            if (p.width * p.height > 0.5f * 1280 * 720) continue; // a backdrop
            // Rectangles overlap when they share both width and height. Spans 100..200 and
            // 200..300 only touch: min(200, 300) is not above max(100, 200), so they do not count.
            const bool overlaps = std::min(shown.x + shown.width, p.x + p.width) > std::max(shown.x, p.x) &&
                                  std::min(shown.y + shown.height, p.y + p.height) > std::max(shown.y, p.y);
            EXPECT_FALSE(overlaps) << corner.x << "," << corner.y << ": covers " << g->Owner().Name();
        }
        // Moves off and waits, so the mark shown for the next corner cannot be this one's.
        Hover({9, 9});
        driver.Step(int(RefusedMoveMark::ShowSeconds * 60) + 2);
    }
}

TEST_F(MatchCoreTest, HoverMarksARefusedMoveInThePlayersOwnColourInsteadOfShowingAStone) {
    // White surrounds (9, 9); black stands at (3, 3) and off the grid at (6.5, 6.7), 0.86 from (6, 6).
    TraditionalMatch& m = MatchWith({{1, {8, 9}}, {1, {10, 9}}, {1, {9, 8}}, {1, {9, 10}}, {0, {3, 3}}, {0, {6.5f, 6.7f}}});
    const BoardStatePtr shown = Board().State();
    // Taken before the first hover as the reference for each refused case; it leaves the board's
    // own caches untouched.
    const std::vector<float> shownAreas = AreasOf(*shown, Board().PlayerColors());
    struct Case {
        Vec2 at;
        PlacementRefusal refusal;
    };
    for (const Case c : {Case{{3, 3}, PlacementRefusal::Occupied}, Case{{6, 6}, PlacementRefusal::TooClose},
                         Case{{9, 9}, PlacementRefusal::NoLiberty}}) {
        // Starts each case from a legal preview, so the checks below prove that the refused hover
        // took the stone away and restored the areas.
        Hover({5, 5});
        ASSERT_TRUE(m.Preview().legal);
        Hover(c.at);
        EXPECT_TRUE(m.Preview().shown) << c.at.x;
        EXPECT_FALSE(m.Preview().legal) << c.at.x;
        EXPECT_EQ(m.Preview().refusal, c.refusal) << c.at.x;
        EXPECT_EQ(m.Preview().position, c.at);
        ASSERT_TRUE(Board().RefusedMarkerShown()) << c.at.x;
        const engine::SceneObject& marker = *BoardInspector(Board()).Marker().Object();
        EXPECT_EQ(marker.transform.Position(), Board().LogicalToWorldPosition(c.at)) << "at the hovered point";
        EXPECT_EQ(BoardInspector(Board()).Marker().Material()->Color(), m.PlayerInfos()[0].color) << "the player's own colour";
        EXPECT_FALSE(Board().HasPreview()) << "no stone of anyone's colour";
        EXPECT_TRUE(BoardInspector(Board()).PreviewStoneVisualIds().empty());
        EXPECT_EQ(BoardAreas(), shownAreas) << "the board goes on showing what is on it";
    }
    Hover({5, 5});
    EXPECT_TRUE(m.Preview().legal);
    EXPECT_FALSE(Board().RefusedMarkerShown());
    EXPECT_TRUE(Board().HasPreview());
}

TEST_F(MatchCoreTest, EndingTheMatchTakesItsPreviewOffTheBoardLeftBehindTheMenu) {
    for (const Vec2 hovered : {Vec2(5, 5), Vec2(3, 3)}) { // a preview stone; the refused marker
        // Starts a new match on each pass, which also replaces the board left by the pass before.
        MatchWith({{0, {3, 3}}});
        Hover(hovered);
        ASSERT_TRUE(Board().HasPreview() || Board().RefusedMarkerShown());
        Manager().EndMatch();
        driver.Step();
        EXPECT_EQ(Manager().Match(), nullptr);
        EXPECT_FALSE(Board().HasPreview()) << hovered.x;
        EXPECT_TRUE(BoardInspector(Board()).PreviewStoneVisualIds().empty()) << hovered.x;
        EXPECT_FALSE(Board().RefusedMarkerShown()) << hovered.x;
    }
}

TEST_F(MatchCoreTest, HoverFadesTheStonesTheMoveWouldCapture) {
    // (9, 10) closes the last side of white's stone at (9, 9). The second white stone at (2, 2)
    // keeps its liberties and must not fade.
    TraditionalMatch& m = MatchWith({{1, {9, 9}}, {0, {8, 9}}, {0, {10, 9}}, {0, {9, 8}}, {1, {2, 2}}});
    // Relies on stones being listed in the order they were added, so index 0 is the one at (9, 9).
    const int white = Board().State()->GetStones(1)[0].id;
    Hover({9, 10});
    EXPECT_TRUE(m.Preview().legal);
    EXPECT_EQ(m.Preview().capturedStoneIds, (std::vector<std::int32_t>{white}));
    EXPECT_EQ(BoardInspector(Board()).FadedStoneIds(), (std::vector<int>{white}));
    Hover({5, 5});
    EXPECT_TRUE(BoardInspector(Board()).FadedStoneIds().empty()) << "a move elsewhere captures nothing";
}

// A click on a stone runs the rule check of a position with a phantom stone in the board's caches;
// afterwards the caches must again hold what is shown.
TEST_F(MatchCoreTest, ARefusedClickLeavesTheAnalysisOfTheShownPositionSoTheEndingReadsTheRealAreas) {
    TraditionalMatch& m = MatchWith({{0, {4, 4}}, {1, {5, 4}}}); // touching: a phantom black stone moves the border
    // Read before the click, so it holds the areas of the shown position without the phantom
    // stone.
    const std::vector<float> real = AreasOf(*Board().State(), Board().PlayerColors());
    Click({4, 4}); // black clicks its own stone
    ASSERT_FALSE(m.LastPlacementSucceed());
    EXPECT_EQ(BoardAreas(), real) << "right after the refused click";
    // Two passes in a row end a two-player match.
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
    // PeekStonePlacement writes the position with black at (12, 9) to shownPreview and leaves the
    // board's state alone, which gives the areas expected while that preview shows.
    ASSERT_TRUE(Board().State()->PeekStonePlacement(0, {12, 9}, shownPreview));
    m.Place({9, 9}); // suicide elsewhere, with no cursor move after it: the board must be right by itself
    ASSERT_FALSE(m.LastPlacementSucceed());
    EXPECT_TRUE(Board().HasPreview());
    EXPECT_EQ(BoardAreas(), AreasOf(*shownPreview, Board().PlayerColors()));
}

TEST_F(MatchCoreTest, EventsWithoutABoardAreIgnored) {
    // No StartMatch has run and the match is added straight to an object, so HoverAt and Place
    // find no board to act on.
    auto& m = world.CreateObject("Loose").AddComponent<TurnMatch>();
    m.SetPlayerInfos(Players(2));
    ASSERT_EQ(Board::Current(), nullptr) << "the menu view has no board yet";
    m.HoverAt({1, 1});
    m.Place({1, 1});
    EXPECT_FALSE(m.LastPlacementSucceed());
    EXPECT_TRUE(Sounds().empty());
}
