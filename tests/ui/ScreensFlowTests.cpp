// The screens in the running game scene: the menu starts a match, the status rows, the pause
// menu, the ending, rematch and the way back, the move record; input goes through the registry.
#include "ComponentsBelow.h"
#include "ShownResult.h"
#include "../match/MatchTestSupport.h"

#include "engine/platform/DeviceInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "match/TraditionalMatch.h"
#include "matchinput/MatchControlsCanvas.h"
#include "ui/CreateMatchMenu.h"
#include "ui/GameScreens.h"
#include "ui/MainMenu.h"
#include "ui/MatchResultText.h"
#include "ui/MoveRecorder.h"
#include "ui/MatchScreens.h"
#include "ui/PassNotice.h"
#include "ui/PauseMenuUi.h"
#include "ui/TraditionalGameEndingUi.h"
#include "ui/PlayerStatusRow.h"
#include "ui/PlayerStatusUi.h"
#include "ui/RecordPlayer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace game;
using engine::Vec2;

namespace {

using ui_testing::All;

// Fixture for the tests below: it puts the game's screens into the world that MatchTest supplies
// and steps that world by hand through the driver. Screen(), Rows() and EndingPanel() look their
// objects up again at each call, because a rematch replaces the match and the screen that belongs
// to it.
class ScreensTest : public match_testing::MatchTest {
protected:
    ScreensTest() {
        // The screens have to be built first, since the menu canvas looked up below is part of
        // them.
        GameScreens::Build(world);
        pauseKey = &Poster("Pause");
        // The pointer is kept so that MenuShown() can still ask the canvas after it has been
        // switched off.
        menuCanvas = world.Find("Menu Canvas");
        // One frame lets the menu run for the first time, so a test starts with the set-up already
        // closed.
        driver.Step();
    }

    engine::SceneObject& Find(const std::string& name) const {
        engine::SceneObject* o = world.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Clicks a button of the screens (the button's own click, as a pointer release over it would).
    void ClickButton(engine::SceneObject& under, const std::string& name) {
        // The first button with this name wins, so callers pass a panel when they mean the button
        // of that panel. The click event is invoked directly: where the button lies on the screen
        // and what covers it play no part.
        for (auto* b : All<engine::Button>(under))
            if (b->Owner().Name() == name) {
                b->OnClick.Invoke();
                // A frame passes before the caller checks anything, so work that the click leaves
                // for the next update is done by then.
                driver.Step();
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }
    bool MenuShown() const { return menuCanvas->ActiveSelf(); }
    // Needs a running match: Match() is null in the menu, and this would dereference it.
    engine::SceneObject& Screen() const { return *Manager().Match()->Ui(); }
    // Collects the rows in the order the status column holds them, which is the order of the
    // seats. The plain pointers last only until the column is rebuilt, so call this again after
    // RebuildRows or a rematch.
    std::vector<PlayerStatusRow*> Rows() const {
        auto* hud = Screen().GetComponentInChildren<PlayerStatusUi>();
        std::vector<PlayerStatusRow*> rows;
        for (auto& r : hud->rows) rows.push_back(r.Get());
        return rows;
    }
    void WaitForMatch() {
        // Waits while there is no match or one is still starting, for at most 600 frames so that a
        // failed start cannot hang the test. Running out is not reported here, which is why
        // callers assert on the match afterwards.
        for (int i = 0; i < 600 && (!Manager().Match() || Manager().Starting()); ++i) driver.Step();
        // Two more frames let the new match's screen update before it is read.
        driver.Step(2);
    }
    PauseMenuUi& Pause() const { return *Screen().GetComponent<PauseMenuUi>(); }
    // A key of the keyboard pressed and let go, as the UI's keyboard navigation sees it.
    void Key(engine::KeyCode key, bool shift = false) {
        // A key stroke takes three frames: the press, the release, and one with neither, so that
        // the next stroke starts from a quiet keyboard. The lambdas capture by value, so they do
        // not depend on this call's parameters.
        driver.InjectInput([=] {
            engine::DeviceInput& in = engine::DeviceInput::Current();
            in.BeginFrame();
            // Shift goes down before the key, so that the two are seen together as Shift+Tab and
            // the like.
            if (shift) in.PressKey(engine::KeyCode::LeftShift);
            in.PressKey(key);
        });
        driver.Step();
        driver.InjectInput([=] {
            engine::DeviceInput& in = engine::DeviceInput::Current();
            in.BeginFrame();
            in.ReleaseKey(key);
            // Shift is released whether or not it was pressed, which keeps one release path for
            // both cases.
            in.ReleaseKey(engine::KeyCode::LeftShift);
        });
        driver.Step();
        driver.InjectInput([] { engine::DeviceInput::Current().BeginFrame(); });
        driver.Step();
    }
    engine::SceneObject& EndingPanel() const { return *Screen().FindChild("Ending"); }

    match_testing::KeyPoster* pauseKey = nullptr;
    engine::SceneObject* menuCanvas = nullptr; // found while it is shown
};

} // namespace

TEST_F(ScreensTest, TheMenuStartsTheChosenMatchAndGivesWayToIt) {
    EXPECT_TRUE(MenuShown());
    auto* menu = Find("Menu Canvas").GetComponent<MainMenu>();
    EXPECT_FALSE(menu->IsSecondaryMenuOpen()) << "closed when the menu first runs";
    // The test goes through the menu's own buttons instead of StartMatch, so it covers the path
    // from the first click to the running match.
    ClickButton(Find("Menu Canvas"), "New Match");
    ASSERT_TRUE(menu->IsSecondaryMenuOpen());
    engine::SceneObject& setup = Find("Create Match Menu");
    EXPECT_TRUE(setup.ActiveSelf());
    // The rules panel and the set-up exclude each other: opening the set-up has to hide the rules.
    EXPECT_FALSE(Find("Container").FindChild("Rules")->ActiveSelf());
    auto sliders = All<engine::Slider>(setup);
    ASSERT_EQ(sliders.size(), 2u);
    // The sliders come in the order players, then lines, so 3 and 9 have to arrive as
    // MatchConfig{Traditional, 3, 9} below.
    sliders[0]->SetValue(3);
    sliders[1]->SetValue(9);
    ClickButton(setup, "Start");
    EXPECT_EQ(GameManager::MatchConfig(), (MatchConfig{MatchMode::Traditional, 3, 9}));
    // The ad calls are observed through their debug lines. The bracket belongs to the searched
    // text: without it "ShowInterstitialAd" would also count the lines of "ShowInterstitialAd2".
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "BaoXiang 【"), 1) << "the box ad";
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "ShowInterstitialAd2 【"), 1) << "then the interstitial";
    WaitForMatch();
    ASSERT_NE(Match::Get<TraditionalMatch>(), nullptr);
    EXPECT_FALSE(MenuShown()) << "the menu gives way while the match runs";

    const std::vector<PlayerStatusRow*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The names depend on the number of players: with three the second seat is green, with four it
    // is yellow, and two players are black and white.
    const char* names[] = {"红方", "绿方", "蓝方"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[std::size_t(i)]->Owner().Name(), "PlayerRow" + std::to_string(i));
        EXPECT_EQ(rows[std::size_t(i)]->Name(), names[i]);
        // Exactly one row carries the marker, and at the start it is the first seat's.
        EXPECT_EQ(rows[std::size_t(i)]->IsCurrent(), i == 0) << "row " << i;
        EXPECT_EQ(rows[std::size_t(i)]->areaValueText->GetText(), "0%") << "an empty board";
    }
}

TEST_F(ScreensTest, StatusRowsFollowEveryPlacementAndTurn) {
    StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    driver.Step();
    Click({4, 4});
    const std::vector<PlayerStatusRow*> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // The expected areas are computed afresh from the board state and the two colours instead of
    // being read from the screen, so a row that was not refreshed after the click would differ.
    const std::vector<float> areas = AreasOf(*Board().State(), {{0, 0, 0, 1}, {1, 1, 1, 1}});
    // 9 lines make 81 units of area, and WholePercent takes a share of the whole: an area of 40.5
    // would be 0.5 and show as 50%.
    EXPECT_EQ(rows[0]->areaValueText->GetText(), std::to_string(PlayerStatusRow::WholePercent(areas[0] / 81)) + "%");
    EXPECT_GT(areas[0], 0.0f);
    EXPECT_FALSE(rows[0]->IsCurrent());
    EXPECT_TRUE(rows[1]->IsCurrent()) << "the marker follows the turn";

    // A hover shows a preview in the caches; the refresh describes the shown state again.
    Hover({1, 1});
    Screen().GetComponentInChildren<PlayerStatusUi>()->RefreshAreas();
    // Compared exactly, without a tolerance: the same position has to yield the same numbers, and
    // a hovered stone still counted would change them.
    EXPECT_EQ(BoardAreas(), areas);

    // Rebuilding removes whatever was under the column.
    auto* hud = Screen().GetComponentInChildren<PlayerStatusUi>();
    world.CreateObject("Stray", &hud->Owner());
    hud->RebuildRows();
    // No frame is stepped in between, so RebuildRows has to remove the old children before it
    // returns. The two children left are the rows of the two players.
    EXPECT_EQ(hud->Owner().FindChild("Stray"), nullptr);
    EXPECT_EQ(hud->Owner().Children().size(), 2u);
    hud->HighlightCurrentPlayer(7);
    // The rows are fetched again because the rebuild replaced those collected earlier in this
    // test.
    for (PlayerStatusRow* r : Rows()) EXPECT_FALSE(r->IsCurrent()) << "an index outside the rows hides every marker";
}

TEST_F(ScreensTest, PauseCutsTheInputHidesTheControlsAndGivesThemBack) {
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    driver.Step();
    Press(*pauseKey);
    engine::SceneObject& panel = *Screen().FindChild("Pause Menu");
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_FALSE(m.InputEnabled()) << "no input reaches the paused match";
    EXPECT_FALSE(Manager().InputCanvas()->ActiveSelf()) << "the on-screen controls are hidden";
    // The disabled flag alone would not prove much, so a real click is sent as well. The same
    // point is clicked again after Resume, where it has to place a stone.
    Click({3, 3});
    EXPECT_EQ(StoneCount(), 0) << "a click on the board while paused places nothing";
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "ShowInterstitialAd 【"), 1) << "the pause menu asks for an ad";
    Press(*pauseKey);
    EXPECT_FALSE(Pause().IsOpen()) << "the key closes it again";
    EXPECT_TRUE(m.InputEnabled()) << "and gives the input back";
    EXPECT_TRUE(Manager().InputCanvas()->ActiveSelf());
    // The count runs over the whole test, so it stays at 1 only if closing added no line of its
    // own.
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "ShowInterstitialAd 【"), 1) << "closing asks for no ad";
    Press(*pauseKey);
    EXPECT_TRUE(Pause().IsOpen()) << "and opens it once more";
    ClickButton(panel, "Resume");
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_TRUE(m.InputEnabled());
    EXPECT_TRUE(Manager().InputCanvas()->ActiveSelf());
    Click({3, 3});
    EXPECT_EQ(StoneCount(), 1);

    // Two passes in a row end a match of two players.
    Pass();
    Pass();
    ASSERT_TRUE(m.Ended());
    Press(*pauseKey);
    EXPECT_FALSE(Pause().IsOpen()) << "after the ending the key opens no second panel";
    EXPECT_TRUE(EndingPanel().ActiveSelf());
    // The key no longer opens the menu after the ending, so the test opens it directly. Resume
    // must then not simply switch the input on, or an ended match could be played further.
    Pause().OpenPauseMenu();
    ClickButton(panel, "Resume");
    EXPECT_FALSE(m.InputEnabled()) << "an ended match stays ended after the pause";
    ClickButton(panel, "End Match");
    // End Match only asks; the match is left when Yes is clicked in the separate Confirm panel.
    ClickButton(*Screen().FindChild("Confirm"), "Yes");
    driver.Step();
    EXPECT_EQ(Manager().Match(), nullptr);
    EXPECT_TRUE(MenuShown()) << "back in the menu";
}

TEST_F(ScreensTest, TheEndingShowsTheResultOffersRematchAndTheWayBack) {
    StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    driver.Step();
    EXPECT_FALSE(EndingPanel().ActiveSelf()) << "hidden until the match ends";
    // One black stone makes the result uneven: White and then Black pass, and Black wins with the
    // only area on the board.
    Click({2, 2});
    Pass();
    Pass();
    ASSERT_TRUE(EndingPanel().ActiveSelf());
    const std::vector<float> areas = BoardAreas();
    const std::vector<std::string> names{"黑方", "白方"};
    // The panel has to show the same text that the formatter makes from the board's areas, and the
    // log lines below have to carry it too, once per match.
    EXPECT_EQ(ui_testing::ShownResult(EndingPanel()), MatchResultText::Format(names, areas));
    EXPECT_NE(ui_testing::ShownResult(EndingPanel()).find("黑方胜"), std::string::npos) << "black has the only stone";
    EXPECT_EQ(ui_testing::ShownEnglishVerdict(EndingPanel()), "Black wins");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Match result: " + MatchResultText::Format(names, areas)), 1);
    const std::vector<std::string> english{"Black", "White"};
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Match result (English): " + MatchResultText::EnglishSummary(english, areas)),
              1);

    // A Ref turns false when its object is destroyed. A plain pointer could not show that the old
    // match is gone, since a new one might even reuse its address.
    engine::Ref<Match> first = Manager().Match();
    ClickButton(EndingPanel(), "Rematch");
    WaitForMatch();
    EXPECT_FALSE(first) << "a new match";
    ASSERT_NE(Manager().Match(), nullptr);
    EXPECT_EQ(StoneCount(), 0);
    EXPECT_FALSE(EndingPanel().ActiveSelf());
    Pass();
    Pass();
    // Written out in full instead of being built with Format, so the wording, the two decimals and
    // the draw line are pinned here as well. Equal areas of 0.00 make the draw.
    EXPECT_EQ(ui_testing::ShownResult(EndingPanel()), "黑方：0.00 目　白方：0.00 目\n平局")
        << "the rematch starts from an empty board";
    EXPECT_EQ(ui_testing::ShownEnglishVerdict(EndingPanel()), "Draw");
    ClickButton(EndingPanel(), "Return To Menu");
    driver.Step();
    EXPECT_EQ(Manager().Match(), nullptr);
    EXPECT_TRUE(MenuShown());
}

TEST_F(ScreensTest, TheMoveRecordOfAPlayedMatchReplaysToTheSamePosition) {
    StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    driver.Step();
    // Seven inputs give six recorded moves. The refused click on (6, 6) is neither recorded nor
    // does it use up Black's turn, so the pass after it is still Black's. White's stone at (4, 4)
    // breaks the first run of passes, so only the last two end the match.
    Click({2, 2});
    Click({6, 6});
    Click({6, 6}); // refused: occupied
    Pass();        // black
    Click({4, 4}); // white
    Pass();        // black
    Pass();        // white: the end
    auto* recorder = Screen().GetComponent<MoveRecorder>();
    ASSERT_NE(recorder, nullptr);
    // Each entry holds the player's index, whether the move is a pass, and the point, which stays
    // at its default for a pass.
    const std::vector<RecordedMove> expected{
        {0, false, {2, 2}}, {1, false, {6, 6}}, {0, true, {}}, {1, false, {4, 4}}, {0, true, {}}, {1, true, {}}};
    EXPECT_EQ(recorder->Record().moves, expected);
    EXPECT_EQ(recorder->Record().boardSize, 9);

    const auto file = std::filesystem::temp_directory_path() / "tessel-screens-record.json";
    std::filesystem::remove(file); // a save never replaces a file
    std::string error;
    ASSERT_TRUE(recorder->Save(file, error)) << error;
    MoveRecord loaded;
    ASSERT_TRUE(MoveRecord::TryLoad(file, loaded, error)) << error;
    std::filesystem::remove(file);
    // The loaded record is replayed without the screens, and its final state is compared with the
    // board that was played on.
    ReplayResult replay;
    ASSERT_TRUE(TryReplay(loaded, replay, error)) << error;
    EXPECT_TRUE(replay.ended);
    for (int p = 0; p < 2; ++p) {
        // Equal counts are asserted first, because the loop below uses one index for both lists.
        // Stones are compared in the order they are stored, so a replay that placed them in
        // another order would fail too.
        ASSERT_EQ(replay.state->GetStones(p).size(), Board().State()->GetStones(p).size());
        for (std::size_t i = 0; i < replay.state->GetStones(p).size(); ++i)
            EXPECT_EQ(replay.state->GetStones(p)[i].position, Board().State()->GetStones(p)[i].position);
    }
}

TEST_F(ScreensTest, SavingShowsThePathOrTheReasonItFailedWhichIsLoggedOnce) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder, and a leftover folder of the same name is cleared before use.
    const auto folder = std::filesystem::temp_directory_path() / ("tessel-screens-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // A regular file stands where a folder is needed, so making "records" below it fails with
    // ENOTDIR. This gives a predictable failure that does not depend on the permissions of the
    // user running the test.
    std::ofstream(folder / "plain file") << "x";
    ::setenv("TESSEL_RECORD_DIR", (folder / "plain file" / "records").c_str(), 1);
    StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    driver.Step();
    Click({2, 2});
    Press(*pauseKey);
    ClickButton(Screen(), "Save Record");
    auto* status = Pause().Owner().FindChild("Pause Menu")->FindChild("Panel")->FindChild("Status")->GetComponentInChildren<engine::Text>(true);
    const std::string expected = MoveRecord::SaveErrorText(folder / "plain file" / "records", ENOTDIR);
    EXPECT_EQ(status->GetText(), expected);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, expected), 1) << "logged once";

    ::setenv("TESSEL_RECORD_DIR", (folder / "records").c_str(), 1);
    // The same open menu now saves to a usable place. The folder "records" does not exist yet, so
    // the save has to create it.
    ClickButton(Screen(), "Save Record");
    ::unsetenv("TESSEL_RECORD_DIR");
    std::vector<std::filesystem::path> saved;
    for (const auto& e : std::filesystem::directory_iterator(folder / "records")) saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(status->GetText(), "棋谱已保存 Saved: " + saved[0].string());
    // Counts warnings of any text, so the successful save may not have added one to the first
    // failure.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    std::filesystem::remove_all(folder);
}

TEST_F(ScreensTest, UndoInATraditionalMatchTakesBackOnlyTheLastStoneUntilTheNextPlayerMoves) {
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    driver.Step();
    // The first button is only a starting value; the assertion after the loop makes sure that the
    // one named Undo was really found.
    auto* undo = All<engine::Button>(Screen()).front();
    for (auto* b : All<engine::Button>(Screen()))
        if (b->Owner().Name() == "Undo") undo = b;
    ASSERT_EQ(undo->Owner().Name(), "Undo");
    EXPECT_FALSE(undo->Interactable()) << "nothing to take back yet";

    Click({2, 2});
    const BoardStatePtr afterBlack = Board().State();
    EXPECT_TRUE(m.CanUndo());
    // The match knows at once that a move can be taken back, while the button picks it up in the
    // next frame.
    driver.Step();
    EXPECT_TRUE(undo->Interactable());
    ClickButton(Screen(), "Undo");
    EXPECT_EQ(StoneCount(), 0);
    EXPECT_EQ(m.CurrentPlayerIndex(), 0) << "black's turn again";
    EXPECT_TRUE(Rows()[0]->IsCurrent());
    EXPECT_EQ(Rows()[0]->areaValueText->GetText(), "0%") << "the rows show the position taken back";
    EXPECT_TRUE(Screen().GetComponent<MoveRecorder>()->Record().moves.empty()) << "the record loses the move";
    EXPECT_FALSE(m.Undo()) << "one move only";

    Click({2, 2});
    Click({6, 6});
    // One step is kept at most. White's stone goes and the turn returns to White, but the next
    // Undo is refused, because Black's stone became final when White placed (6, 6).
    EXPECT_TRUE(m.Undo()) << "white takes back white's stone";
    EXPECT_EQ(Board().State()->GetStones(1).size(), 0u);
    EXPECT_EQ(Board().State()->GetStones(0).size(), 1u);
    EXPECT_EQ(m.CurrentPlayerIndex(), 1);
    EXPECT_FALSE(m.Undo()) << "black's stone stays once white has moved";
    // White passes, Black places (4, 4) and White passes again. Black's stone set the count back
    // to 0, so PassCount is 1, and White's answering pass has closed Black's chance to undo.
    Pass(); // white passes
    Click({4, 4});
    Pass();
    EXPECT_FALSE(m.CanUndo()) << "a pass is the next player's move";
    EXPECT_EQ(m.PassCount(), 1);
    Press(*pauseKey);
    // No pass count or turn changed since the last check; the pause has to refuse an undo as well.
    EXPECT_FALSE(m.CanUndo()) << "not while paused";
    (void)afterBlack;
}

TEST_F(ScreensTest, RedoPlaysTheMoveTakenBackUntilANewMoveIsMade) {
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    driver.Step();
    engine::Button* redo = nullptr;
    for (auto* b : All<engine::Button>(Screen()))
        if (b->Owner().Name() == "Redo") redo = b;
    ASSERT_NE(redo, nullptr);
    EXPECT_FALSE(redo->Interactable()) << "nothing to play again";
    Click({2, 2});
    Click({6, 6});
    // Kept to compare with the state after each redo, which has to bring back this same position
    // with both stones.
    const BoardStatePtr both = Board().State();
    ASSERT_TRUE(m.Undo());
    driver.Step();
    EXPECT_TRUE(redo->Interactable());
    EXPECT_EQ(Screen().GetComponent<MoveRecorder>()->Record().moves.size(), 1u);

    engine::DeviceInput& keys = engine::DeviceInput::Current();
    // The keys go straight to the device because Key() can only add Shift. Control goes down
    // before Y, one frame sees both, and then both are released so that later clicks do not run
    // with Control held.
    keys.PressKey(engine::KeyCode::LeftControl);
    keys.PressKey(engine::KeyCode::Y);
    driver.Step();
    keys.BeginFrame();
    keys.ReleaseKey(engine::KeyCode::Y);
    keys.ReleaseKey(engine::KeyCode::LeftControl);
    EXPECT_EQ(Board().State(), both) << "Ctrl+Y plays white's stone again";
    EXPECT_EQ(m.CurrentPlayerIndex(), 0);
    EXPECT_EQ(Screen().GetComponent<MoveRecorder>()->Record().moves.size(), 2u) << "the record gets it back";
    EXPECT_FALSE(m.CanRedo());

    ClickButton(Screen(), "Undo");
    ClickButton(Screen(), "Redo");
    EXPECT_EQ(Board().State(), both) << "the screen's button";
    // Undo makes a redo possible again, and White's different stone then has to discard it.
    // Otherwise Redo could put (6, 6) on top of a position it was never played in.
    ASSERT_TRUE(m.Undo());
    Click({4, 4}); // white plays another stone
    EXPECT_FALSE(m.CanRedo()) << "a new move forgets the redo";
    EXPECT_FALSE(m.Redo());
    EXPECT_EQ(Board().State()->GetStones(1).back().position, (Vec2{4, 4}));
}

TEST_F(ScreensTest, UndoInTrainingWalksBackPlacementsAndRemovals) {
    // Training keeps a history of several steps, unlike the single step of a traditional match.
    // Three placements and a removal allow four undos, with stone counts going 3, 2, then 3, 2, 1,
    // 0, and the fifth undo is refused.
    Match& m = StartMatch<Match>(MatchMode::Training, 2, 9);
    driver.Step();
    Click({2, 2});
    Click({4, 4});
    Click({6, 6});
    const BoardStatePtr three = Board().State();
    m.Remove({4, 4});
    EXPECT_EQ(StoneCount(), 2);
    EXPECT_TRUE(m.Undo()) << "the removal";
    EXPECT_EQ(Board().State(), three) << "the very state the match kept";
    EXPECT_TRUE(m.Undo());
    EXPECT_TRUE(m.Undo());
    EXPECT_EQ(StoneCount(), 1);
    EXPECT_TRUE(m.Undo());
    EXPECT_EQ(StoneCount(), 0);
    EXPECT_FALSE(m.Undo());
}

TEST_F(ScreensTest, AResizedScreenRearrangesTheStatusRowsAndBacksTheViewAway) {
    // The size is set before the match starts, so that the first layout and the view's designed
    // position are those of a wide screen.
    engine::DeviceInput::Current().SetScreenSize({1280, 720});
    StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    driver.Step(2);
    auto* column = Screen().GetComponentInChildren<PlayerStatusUi>()->Owner().GetComponent<engine::RectTransform>();
    engine::SceneObject& view = Find(GameScene::MatchViewName);
    const engine::Vec3 designed = view.transform.Position();
    // Equal minimum and maximum anchors tie the column to one point, the top left corner. In the
    // upright layout the maximum moves to (1, 1), which stretches it across the full width.
    EXPECT_EQ(column->AnchorMin(), (Vec2{0, 1})) << "a column at the top left";
    EXPECT_EQ(column->AnchorMax(), (Vec2{0, 1}));

    engine::DeviceInput::Current().SetScreenSize({360, 700}); // the window turned upright
    driver.Step(2);
    EXPECT_EQ(column->AnchorMax(), (Vec2{1, 1})) << "a strip across the top";
    const engine::Vec3 d = view.transform.Position() - designed;
    // The distance moved is measured whatever its direction, so the check does not depend on the
    // angle the view looks from.
    const float backed = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    EXPECT_GT(backed, 0.5f) << "the view stands back so the board's sides stay on screen";
    const auto rows = Rows();
    EXPECT_EQ(rows[0]->Owner().GetComponent<engine::RectTransform>()->AnchoredPosition().y, 0.0f) << "side by side";
    EXPECT_GT(rows[1]->Owner().GetComponent<engine::RectTransform>()->AnchoredPosition().x,
              rows[0]->Owner().GetComponent<engine::RectTransform>()->AnchoredPosition().x);

    engine::DeviceInput::Current().SetScreenSize({1280, 720});
    driver.Step(2);
    EXPECT_EQ(column->AnchorMax(), (Vec2{0, 1}));
    EXPECT_FLOAT_EQ(view.transform.Position().z, designed.z) << "back to the designed view";
}

TEST_F(ScreensTest, APlayedRecordCarriesOnInTheMatchAndItsRecord) {
    MoveRecord record;
    record.boardSize = 9;
    record.moves = {{0, false, {2, 2}}, {1, false, {6, 6}}};
    auto& player = world.CreateObject("Record Player").AddComponent<RecordPlayer>(record);
    std::string error;
    // Begin only accepts or refuses the record; the match starts and the moves are played in the
    // frames stepped below.
    ASSERT_TRUE(player.Begin(error)) << error;
    for (int i = 0; i < 600 && !player.Done(); ++i) driver.Step();
    ASSERT_TRUE(player.Done());
    EXPECT_EQ(StoneCount(), 2);
    EXPECT_EQ(Manager().Match()->CurrentPlayerIndex(), 0);
    Hover({2, 2}); // on the record's black stone: the match sees what the board shows
    EXPECT_TRUE(Manager().Match()->Preview().shown);
    EXPECT_FALSE(Manager().Match()->Preview().legal);
    EXPECT_EQ(Manager().Match()->Preview().refusal, PlacementRefusal::Occupied);
    Click({4, 4});
    const auto& moves = Screen().GetComponent<MoveRecorder>()->Record().moves;
    // Two moves from the record and one by hand. The recorder must have taken in the replayed
    // moves, or a save from here would hold only the last stone.
    ASSERT_EQ(moves.size(), 3u) << "the record goes on from the played moves";
    EXPECT_EQ(moves[2], (RecordedMove{0, false, {4, 4}}));

    // A copy with a third move on an occupied point. The message counts moves from 1, so index 2
    // is reported as move 3.
    MoveRecord bad = record;
    bad.moves.push_back({0, false, {2, 2}}); // on top of black's first stone
    RecordPlayer& refused = world.CreateObject("Bad Record Player").AddComponent<RecordPlayer>(bad);
    EXPECT_FALSE(refused.Begin(error));
    EXPECT_EQ(error, "Move 3: the stone at (2, 2) is not allowed by the rules.");
    driver.Step();
    // Two stones from the good record and one click make 3; the refused record must not have
    // touched the running match.
    EXPECT_EQ(StoneCount(), 3) << "a refused record starts nothing";
}

TEST_F(ScreensTest, FourPlayersEndOnePlayerALineWithTheWinnerInBothLanguages) {
    StartMatch<TraditionalMatch>(MatchMode::Traditional, 4, 9);
    driver.Step();
    Click({2, 2}); // red
    Click({6, 6}); // yellow
    // After red and yellow have placed, blue, green, red and yellow pass, and four passes in a row
    // end a match of four.
    for (int i = 0; i < 4; ++i) Pass();
    ASSERT_TRUE(EndingPanel().ActiveSelf());
    auto* ending = EndingPanel().GetComponent<TraditionalGameEndingUi>();
    ASSERT_EQ(ending->rows.size(), 4u);
    const std::vector<float> areas = BoardAreas();
    const char* names[] = {"红方", "黄方", "蓝方", "绿方"};
    const char* english[] = {"Red", "Yellow", "Blue", "Green"};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& row = ending->rows[i];
        EXPECT_TRUE(row.row->ActiveSelf()) << "line " << i;
        EXPECT_EQ(row.name->GetText(), names[i]) << "a whole name on its own line";
        EXPECT_EQ(row.englishName->GetText(), english[i]);
        EXPECT_EQ(row.points->GetText(), MatchResultText::Points(areas[i]));
        EXPECT_EQ(row.share->GetText(), std::to_string(PlayerStatusRow::WholePercent(areas[i] / 81)) + "%");
    }
    const std::vector<std::string> zh(std::begin(names), std::end(names));
    const std::vector<std::string> en(std::begin(english), std::end(english));
    EXPECT_EQ(ui_testing::ShownResult(EndingPanel()), MatchResultText::Format(zh, areas));
    EXPECT_EQ(ui_testing::ShownEnglishVerdict(EndingPanel()), MatchResultText::EnglishVerdict(en, areas));
    for (PlayerStatusRow* r : Rows()) EXPECT_FALSE(r->IsCurrent()) << "no one's turn once play has ended";

    // A rematch of two players shows two lines.
    GameManager::SetMatchConfig({MatchMode::Traditional, 2, 9});
    ClickButton(EndingPanel(), "Rematch");
    WaitForMatch();
    Pass();
    Pass();
    // The rematch has its own ending panel, so the component is fetched again. The unused lines
    // still exist and are merely hidden, which is why indices 2 and 3 can be read.
    ending = EndingPanel().GetComponent<TraditionalGameEndingUi>();
    EXPECT_TRUE(ending->rows[1].row->ActiveSelf());
    EXPECT_FALSE(ending->rows[2].row->ActiveSelf()) << "only as many lines as players";
    EXPECT_FALSE(ending->rows[3].row->ActiveSelf());
}

TEST_F(ScreensTest, APassIsToldForAMomentAndTheLastPassIsWarnedOf) {
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 3, 9);
    driver.Step();
    engine::SceneObject& noticeBox = *Screen().FindChild("Pass Notice");
    engine::SceneObject& passLine = *Screen().FindChild("Pass Count");
    auto text = [](engine::SceneObject& o) { return All<engine::Text>(o).front()->GetText(); };
    EXPECT_FALSE(noticeBox.ActiveSelf());
    EXPECT_FALSE(passLine.ActiveSelf()) << "nobody has passed";

    // With three players the first pass shows 1/3. After the second only one more is needed, and
    // the line changes from the count to the warning.
    Pass(); // red
    EXPECT_TRUE(noticeBox.ActiveSelf());
    EXPECT_EQ(text(noticeBox), "红方停一手 Red passed");
    EXPECT_TRUE(passLine.ActiveSelf());
    EXPECT_EQ(text(passLine), "连续停手 1/3 Passes in a row");
    Pass(); // green
    EXPECT_EQ(text(noticeBox), "绿方停一手 Green passed");
    EXPECT_EQ(text(passLine), "再停一手结束 Next pass ends the match");
    // The length in seconds is turned into frames at 60 per second, with two to spare for the
    // cut-off fraction and the frame that hides the box: a length of 2 would give 122 steps.
    driver.Step(int(PassNotice::Seconds * 60) + 2);
    EXPECT_FALSE(noticeBox.ActiveSelf()) << "the notice goes after a moment";
    EXPECT_TRUE(passLine.ActiveSelf()) << "the warning stays while it holds";

    Click({4, 4}); // blue places: the count starts again
    EXPECT_FALSE(passLine.ActiveSelf());
    // Red and green pass after blue's stone, which brings the warning back; blue's pass is then
    // the third in a row and ends the match.
    Pass();
    Pass();
    EXPECT_EQ(text(passLine), "再停一手结束 Next pass ends the match");
    Pass();
    ASSERT_TRUE(m.Ended());
    driver.Step();
    EXPECT_FALSE(passLine.ActiveSelf()) << "nothing to warn of once play has ended";
    EXPECT_FALSE(noticeBox.ActiveSelf()) << "the ending tells the last pass";
}

TEST_F(ScreensTest, TheSavedLineShowsForAFewSecondsOnly) {
    StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    driver.Step();
    const auto dir = std::filesystem::temp_directory_path() / ("tessel-saved-line-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("TESSEL_RECORD_DIR", dir.c_str(), 1);
    Click({2, 2});
    Press(*pauseKey);
    engine::SceneObject& panel = *Screen().FindChild("Pause Menu");
    ClickButton(panel, "Save Record");
    engine::SceneObject& status = *panel.FindChild("Panel")->FindChild("Status");
    EXPECT_TRUE(status.ActiveSelf());
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // line begins with the text, whatever path follows.
    EXPECT_EQ(All<engine::Text>(status).front()->GetText().rfind("棋谱已保存 Saved: ", 0), 0u);
    Press(*pauseKey); // closed while the line shows
    // The time has to run on while the menu is closed. If it stopped with the menu, the old line
    // would return when the menu opens again.
    driver.Step(int(MatchScreens::SavedSeconds * 60) + 2);
    Press(*pauseKey);
    ASSERT_TRUE(Pause().IsOpen());
    // This asks about the line together with its parents. The menu was just asserted to be open,
    // so the answer can only come from the status line itself.
    EXPECT_FALSE(status.ActiveInHierarchy()) << "a later pause menu shows no old save";

    ClickButton(panel, "Save Record");
    EXPECT_TRUE(status.ActiveInHierarchy());
    driver.Step(int(MatchScreens::SavedSeconds * 60) + 2);
    EXPECT_FALSE(status.ActiveInHierarchy()) << "gone after a few seconds while the menu stays open";
    ::unsetenv("TESSEL_RECORD_DIR");
    std::filesystem::remove_all(dir);
}

TEST_F(ScreensTest, TheKeyboardWorksTheMenuTheSetUpThePauseMenuAndTheEnding) {
    auto* menu = Find("Menu Canvas").GetComponent<MainMenu>();
    Key(engine::KeyCode::Return);
    EXPECT_TRUE(menu->IsSecondaryMenuOpen()) << "Enter works the focused first button, New match";
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(menu->IsSecondaryMenuOpen()) << "Escape closes the set-up";
    Key(engine::KeyCode::Space);
    ASSERT_TRUE(menu->IsSecondaryMenuOpen()) << "Space does what Enter does";

    // In the set-up Start has the focus; the order is mode, players, lines, the seats, start, back.
    engine::SceneObject& setup = Find("Create Match Menu");
    // The focus starts on Start: one Tab reaches back, the next wraps round to the mode list, the
    // third reaches the players, and one press of the right arrow gives 3. Shift+Tab returns to
    // the mode list, and two steps up wrap to back and then Start.
    Key(engine::KeyCode::Tab);                // back
    Key(engine::KeyCode::Tab);                // the mode list (wrapping)
    Key(engine::KeyCode::Tab);                // players
    Key(engine::KeyCode::RightArrow);         // 3 players
    EXPECT_EQ(setup.GetComponent<CreateMatchMenu>()->PlayerCount(), 3);
    Key(engine::KeyCode::Tab, true);          // the mode list again
    Key(engine::KeyCode::UpArrow);            // back
    Key(engine::KeyCode::UpArrow);            // start
    Key(engine::KeyCode::Return);
    WaitForMatch();
    ASSERT_NE(Match::Get<TraditionalMatch>(), nullptr);
    EXPECT_EQ(Manager().Match()->PlayerCount(), 3) << "the match the keyboard set up";

    Press(*pauseKey);
    ASSERT_TRUE(Pause().IsOpen());
    Key(engine::KeyCode::Return);
    EXPECT_FALSE(Pause().IsOpen()) << "Enter works Resume, the focused button";
    // The focus must not stay on the hidden Resume button, or Enter would go on working the closed
    // menu during play.
    Key(engine::KeyCode::Return);
    EXPECT_FALSE(Pause().IsOpen()) << "and while playing Enter does nothing to the screens";
    // Three passes in a row, one for each player, end the match.
    for (int i = 0; i < 3; ++i) Pass();
    ASSERT_TRUE(EndingPanel().ActiveSelf());
    engine::Ref<Match> ended = Manager().Match();
    Key(engine::KeyCode::Space);
    WaitForMatch();
    EXPECT_FALSE(ended) << "Space on the ending works Rematch, its focused button";
    ASSERT_NE(Manager().Match(), nullptr);
}

namespace {

// Black on every other point of 19 lines, White passing after each: 200 legal moves.
MoveRecord LongRecord() {
    MoveRecord r;
    r.boardSize = 19;
    // Even coordinates from 0 to 18 give 10 by 10 points, and two moves for each make 200. The
    // size check is a ceiling: the last point still finds 198 moves and is added.
    for (int y = 0; y < 19; y += 2)
        for (int x = 0; x < 19; x += 2)
            if (r.moves.size() < 200) {
                r.moves.push_back({0, false, {float(x), float(y)}});
                // Black's next stone follows each of White's passes, so there are never two passes
                // in a row and the match does not end during the replay.
                r.moves.push_back({1, true, {}});
            }
    return r;
}

} // namespace

// A long record goes in a bounded number of moves per frame, with its progress on the screen.
TEST_F(ScreensTest, ALongRecordPlaysAFewDozenMovesPerFrameAndShowsHowFarItIs) {
    const MoveRecord record = LongRecord();
    auto& player = world.CreateObject("Record Player").AddComponent<RecordPlayer>(record);
    std::string error;
    ASSERT_TRUE(player.Begin(error)) << error;
    std::size_t before = 0;
    int feedingFrames = 0;
    bool progressShown = false;
    for (int i = 0; i < 900 && !player.Done(); ++i) {
        driver.Step();
        // The moves played in this frame alone, as the difference from the total after the frame
        // before.
        const std::size_t step = player.MovesPlayed() - before;
        EXPECT_LE(step, std::size_t(RecordPlayer::MaxMovesPerFrame));
        // Frames in which the match is still starting play no move and are left out of the count.
        if (step > 0) {
            ++feedingFrames;
            // The frame that plays the last move also finishes the replay, so the progress line is
            // only required before that.
            if (!player.Done()) {
                engine::SceneObject* line = Screen().FindChild("Replay Progress");
                ASSERT_NE(line, nullptr);
                const std::string text = line->GetComponentInChildren<engine::Text>()->GetText();
                EXPECT_NE(text.find(std::to_string(player.MovesPlayed()) + " / 200"), std::string::npos) << text;
                progressShown = true;
                EXPECT_TRUE(world.FramesActiveRequested()) << "the replay keeps the display's frame rate";
            }
        }
        before = player.MovesPlayed();
    }
    ASSERT_TRUE(player.Done());
    EXPECT_FALSE(player.Stopped());
    EXPECT_TRUE(progressShown);
    // A lower bound by whole division: with 40 moves a frame, 200 moves would need at least 5
    // frames.
    EXPECT_GE(feedingFrames, 200 / RecordPlayer::MaxMovesPerFrame);
    // Half of the 200 moves are passes, which leaves 100 stones.
    EXPECT_EQ(StoneCount(), 100);
    driver.Step();
    EXPECT_EQ(Screen().FindChild("Replay Progress"), nullptr) << "the progress line goes with the replay";
}

// Escape during a replay stops it where it is; the match goes on from there, and the press does
// not open the pause menu.
TEST_F(ScreensTest, EscapeStopsAReplayAndTheMatchGoesOnFromTheLastMovePlayed) {
    auto& player = world.CreateObject("Record Player").AddComponent<RecordPlayer>(LongRecord());
    std::string error;
    ASSERT_TRUE(player.Begin(error)) << error;
    // Stops at the first frame that has played any move, so the key is pressed in the middle of
    // the replay and not while the match is still starting.
    for (int i = 0; i < 600 && player.MovesPlayed() == 0; ++i) driver.Step();
    ASSERT_GT(player.MovesPlayed(), 0u);
    Press(*pauseKey);
    ASSERT_TRUE(player.Done());
    EXPECT_TRUE(player.Stopped());
    const std::size_t played = player.MovesPlayed();
    EXPECT_LT(played, 200u);
    driver.Step(3);
    EXPECT_EQ(player.MovesPlayed(), played) << "no move after the stop";
    EXPECT_FALSE(Pause().IsOpen()) << "the press stopped the replay only";
    // Moves alternate between a stone and a pass, starting with a stone, so the stones are half
    // the moves rounded up: 24 moves leave 12 stones and 25 leave 13.
    EXPECT_EQ(StoneCount(), int((played + 1) / 2));
    EXPECT_TRUE(Manager().Match()->InputEnabled()) << "the match's input is back";
    // After an odd number of moves it is White's turn. White passes then, which adds no stone, so
    // the count below holds in both cases.
    if (Manager().Match()->CurrentPlayerIndex() == 1) Pass();
    // The record uses only even coordinates, so (1, 1) is free wherever the replay stopped.
    Click({1, 1});
    EXPECT_EQ(StoneCount(), int((played + 1) / 2) + 1) << "the match goes on";
    Press(*pauseKey);
    EXPECT_TRUE(Pause().IsOpen()) << "after the replay Escape pauses again";
}
