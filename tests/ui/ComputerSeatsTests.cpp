// Computer seats in the running game scene: computer against computer to the ending screen, a
// person against the computer, and the search cancelled when the match is paused or left.
#include "ComponentsBelow.h"
#include "../match/MatchTestSupport.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "match/TraditionalMatch.h"
#include "match/ai/ComputerPlayers.h"
#include "ui/GameScreens.h"
#include "ui/MatchResultText.h"
#include "ui/PauseMenuUi.h"
#include "ui/PlayerStatusRow.h"
#include "ui/PlayerStatusUi.h"
#include "ui/MoveRecorder.h"
#include "ui/RecordPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

using namespace game;
using game::ai::ComputerPlayers;
using game::ai::Seat;

namespace {

using ui_testing::All;

// Runs whole matches on the real game screens, stepping frames by hand. A test picks the seats
// first and then starts the match, because the seats are read for the next match and not for a
// running one.
class ComputerSeatsTest : public match_testing::MatchTest {
protected:
    ComputerSeatsTest() {
        GameScreens::Build(world);
        pauseKey = &Poster("Pause");
        driver.Step();
    }
    // The seats, the search override and the fixed seed are static and would carry over into the
    // next test. Resetting them in the destructor also covers a test that an ASSERT leaves early.
    ~ComputerSeatsTest() override {
        ComputerPlayers::SetNextSeats({Seat::Person, Seat::Person, Seat::Person, Seat::Person});
        ComputerPlayers::SetSearchOverride({});
        GameManager::SetFixedSeed(std::nullopt);
    }
    // Needs a running match, since the manager's match is dereferenced unchecked. It is looked up
    // on each call, so after a new match has started it gives the new screen.
    engine::SceneObject& Screen() const { return *Manager().Match()->Ui(); }
    engine::SceneObject& EndingPanel() const { return *Screen().FindChild("Ending"); }
    // Frames until `done` holds (the search runs on its own thread, so the count of frames varies).
    template <typename F>
    bool StepUntil(F done, int frames = 20000) {
        // The condition is tested before each step, so no frame runs when it already holds.
        for (int i = 0; i < frames && !done(); ++i) {
            driver.Step();
            // Stepped frames can pass much faster than the search thread works, so every eighth
            // one gives it real time. The full 20000 frames hold 2500 sleeps of 200 microseconds,
            // at least half a second of waiting.
            if (i % 8 == 7) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Asked once more, so that a condition met by the very last frame still counts.
        return done();
    }

    // Runs frames until it is player `p`'s turn and nobody is searching or showing a move.
    bool UntilTurnOf(const Match& m, int p) {
        // The end of the match also stops the wait, so a true result alone does not prove that it
        // is the turn of `p`. The preview has to be gone as well, because a computer's move is
        // shown before it is played.
        return StepUntil([&] { return m.Ended() || (m.CurrentPlayerIndex() == p && !m.Preview().shown); });
    }
    void ClickButton(const std::string& name) {
        // Buttons on hidden panels are passed over, so the panel that holds the button must be
        // open first. Only the first match is clicked, and the loop is left at once because the
        // click may change the screen that the list was taken from.
        for (auto* b : All<engine::Button>(Screen()))
            if (b->Owner().Name() == name && b->Owner().ActiveInHierarchy()) {
                b->OnClick.Invoke();
                driver.Step();
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }
    // The moves of the match so far, as the record has them.
    static std::vector<RecordedMove> MovesOf(const Match& m) {
        return MoveRecorder::RecordOf(m, 5).moves;
    }
    // Every stone of every player, in order.
    static void ExpectSameStones(const BoardState& a, const BoardState& b) {
        // A failed ASSERT in a helper returns from the helper only, and the calling test goes on.
        // Here it keeps the loops below from indexing past the shorter list.
        ASSERT_EQ(a.PlayerCount(), b.PlayerCount());
        for (int p = 0; p < a.PlayerCount(); ++p) {
            ASSERT_EQ(a.GetStones(p).size(), b.GetStones(p).size()) << "player " << p;
            // Positions are compared exactly, without a tolerance: a replay has to arrive at the
            // same numbers and not just close to them.
            for (std::size_t i = 0; i < a.GetStones(p).size(); ++i)
                EXPECT_EQ(a.GetStones(p)[i].position, b.GetStones(p)[i].position) << "player " << p << " stone " << i;
        }
    }

    match_testing::KeyPoster* pauseKey = nullptr;
};

// Points the record folder at a fresh folder for the test's life.
struct RecordFolder {
    // The process id keeps test processes that run side by side out of each other's folder.
    // Whatever an earlier process with the same id left there is removed first, so a test may
    // count the files it finds.
    RecordFolder() {
        path = std::filesystem::temp_directory_path() / ("tessel-seats-records-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        ::setenv("TESSEL_RECORD_DIR", path.c_str(), 1);
    }
    ~RecordFolder() {
        ::unsetenv("TESSEL_RECORD_DIR");
        std::filesystem::remove_all(path);
    }
    std::filesystem::path path;
};

} // namespace

TEST_F(ComputerSeatsTest, ComputerAgainstComputerPlaysToTheEndingScreen) {
    ComputerPlayers::SetNextSeats({Seat::ComputerMedium, Seat::ComputerEasy, Seat::Person, Seat::Person});
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 5);
    ASSERT_NE(Manager().ComputerPlayers(), nullptr);
    int moves = 0;
    // The listener writes to a local variable by reference, so it is removed as soon as the wait
    // is over.
    auto handle = m.AddOnStateChanged([&] { ++moves; });
    ASSERT_TRUE(StepUntil([&] { return m.Ended(); })) << "both computers passed in a row";
    m.RemoveOnStateChanged(handle);
    // Two passes in a row end the match, which could happen on an empty board. More than two
    // changes and at least one stone show that a game was really played.
    EXPECT_GT(moves, 2);
    EXPECT_GT(StoneCount(), 0);
    ASSERT_TRUE(EndingPanel().ActiveSelf());
    // How the computers' game ends is not fixed in the test, so the expected text is worked out
    // from the final board and compared with what the panel shows.
    const std::vector<float> areas = AreasOf(*Board().State(), {{0, 0, 0, 1}, {1, 1, 1, 1}});
    const std::vector<std::string> names{"黑方", "白方"};
    auto* result = EndingPanel().FindChild("Panel")->FindChild("Result")->GetComponent<engine::Text>();
    EXPECT_EQ(result->GetText(), MatchResultText::Format(names, areas));
    const std::vector<int> winners = MatchResultText::Winners(areas);
    // A draw would give several winners, and the check below names just one, so a shared win stops
    // the test here.
    ASSERT_EQ(winners.size(), 1u);
    EXPECT_NE(result->GetText().find(names[std::size_t(winners[0])] + "胜"), std::string::npos) << result->GetText();
    // A few frames more, in which a search started by mistake after the end would show up.
    driver.Step(5);
    EXPECT_FALSE(Manager().ComputerPlayers()->Searching()) << "no search after the end";
}

TEST_F(ComputerSeatsTest, APersonPlaysTheComputerWhichIgnoresTheInputOnItsTurnAndShowsItsMoveFirst) {
    ComputerPlayers::SetNextSeats({Seat::Person, Seat::ComputerMedium, Seat::Person, Seat::Person});
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    driver.Step();
    Click({2, 2});
    ASSERT_EQ(m.CurrentPlayerIndex(), 1);
    // This click and the pass after it arrive while player 1 is to move. They must leave no trace:
    // the checks below still find one stone and a pass count of 0.
    Click({6, 6}); // the person's click on the computer's turn
    Pass();
    ASSERT_TRUE(StepUntil([&] { return m.Preview().shown; })) << "the computer hovers its point first";
    // The preview and the move are separate stages: while the point is shown, the turn and the
    // stones are unchanged.
    EXPECT_EQ(m.CurrentPlayerIndex(), 1);
    EXPECT_EQ(StoneCount(), 1) << "neither the click nor the pass went through";
    EXPECT_EQ(m.PassCount(), 0);
    ASSERT_TRUE(StepUntil([&] { return m.CurrentPlayerIndex() == 0; }));
    EXPECT_EQ(Board().State()->GetStones(0).size(), 1u);
    EXPECT_EQ(Board().State()->GetStones(1).size(), 1u) << "the computer's stone";
    Click({6, 2});
    EXPECT_EQ(Board().State()->GetStones(0).size(), 2u) << "the person's turn again";
}

TEST_F(ComputerSeatsTest, PauseAndLeavingCancelTheSearchAtOnce) {
    // Atomic because the search thread raises it while the test thread reads it.
    std::atomic<int> cancelled{0};
    // A search that runs until it is cancelled (or for 30 s, which fails the test).
    ComputerPlayers::SetSearchOverride([&](const BoardState&, int, const std::atomic<bool>& cancel) {
        // Sleeping one millisecond at a time lets the search notice a cancel almost at once, so
        // whoever waits for the thread is hardly held up.
        for (int i = 0; i < 30000 && !cancel; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A search that merely ran out of time is not counted, so the number stands for real
        // cancels.
        if (cancel) ++cancelled;
        return ai::MoveChoice{};
    });
    ComputerPlayers::SetNextSeats({Seat::ComputerHard, Seat::Person, Seat::Person, Seat::Person});
    StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 19);
    ComputerPlayers& computer = *Manager().ComputerPlayers();
    driver.Step();
    ASSERT_TRUE(computer.Searching());
    Press(*pauseKey);
    EXPECT_FALSE(computer.Searching()) << "the pause cancels the search";
    // The counter is raised at the very end of the search and is read here without waiting. It can
    // only be sure to be 1 if the pause waited for the thread to finish.
    EXPECT_EQ(cancelled, 1);
    Screen().GetComponent<PauseMenuUi>()->ClosePauseMenu();
    driver.Step();
    ASSERT_TRUE(computer.Searching()) << "a new search after the pause";
    EXPECT_EQ(computer.SearchesStarted(), 2);
    Manager().EndMatch();
    // No frame is stepped between the call and this check, so EndMatch itself has to do the
    // waiting.
    EXPECT_EQ(cancelled, 2) << "leaving the match cancels and joins the search before it returns";
    EXPECT_EQ(StoneCount(), 0);
    driver.Step(2);
    // The manager is asked again instead of using `computer`, because that object belonged to the
    // match that was left.
    EXPECT_EQ(Manager().ComputerPlayers(), nullptr);
}

TEST_F(ComputerSeatsTest, TheMenuSeatsTheComputerAndItsStatusRowCarriesTheMarker) {
    for (auto* b : All<engine::Button>(*world.Find("Menu Canvas")))
        if (b->Owner().Name() == "New Match") b->OnClick.Invoke();
    driver.Step();
    engine::SceneObject* found = world.Find("Create Match Menu");
    ASSERT_NE(found, nullptr);
    engine::SceneObject& setup = *found;
    auto sliders = All<engine::Slider>(setup);
    // The indexes below rely on the depth-first order of All: the first slider sets the number of
    // players. Checking the count makes an added slider fail here and not in a puzzling way
    // further down.
    ASSERT_EQ(sliders.size(), 2u);
    sliders[0]->SetValue(3);
    sliders[1]->SetValue(9);
    engine::SceneObject& lists = *setup.FindChild("Seats")->FindChild("Lists");
    std::vector<engine::Dropdown*> seats;
    for (int i = 0; i < 4; ++i) seats.push_back(lists.FindChild("Seat" + std::to_string(i))->GetComponent<engine::Dropdown>());
    ASSERT_EQ(seats[0]->Options().size(), 4u);
    EXPECT_EQ(seats[0]->Options()[3], "AI·难 Hard");
    EXPECT_TRUE(seats[2]->Owner().ActiveSelf());
    EXPECT_FALSE(seats[3]->Owner().ActiveSelf()) << "three players: the fourth list is hidden";
    // Option 3 is the hard computer, as checked above, so the second player becomes ComputerHard.
    seats[1]->SetValue(3);
    seats[3]->SetValue(1); // hidden: not a seat of this match
    for (auto* b : All<engine::Button>(setup))
        if (b->Owner().Name() == "Start") b->OnClick.Invoke();
    // The fourth seat stays Person although its list was set to 1, because a hidden list does not
    // count.
    EXPECT_EQ(ComputerPlayers::NextSeats(), (std::array<Seat, 4>{Seat::Person, Seat::ComputerHard, Seat::Person, Seat::Person}));
    // Starting from the menu takes several frames. The match may exist before it is ready, so both
    // conditions are awaited.
    ASSERT_TRUE(StepUntil([&] { return Manager().Match() && !Manager().Starting(); }, 600));
    driver.Step(2);
    ASSERT_NE(Manager().ComputerPlayers(), nullptr);
    // The seats for the next match are always four, while the running match keeps one per player,
    // here three.
    EXPECT_EQ(Manager().ComputerPlayers()->Seats(), (std::vector<Seat>{Seat::Person, Seat::ComputerHard, Seat::Person}));
    auto* hud = Screen().GetComponentInChildren<PlayerStatusUi>();
    ASSERT_EQ(hud->rows.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(hud->rows[std::size_t(i)]->IsComputer(), i == 1) << "row " << i;
}

TEST_F(ComputerSeatsTest, EverySeatKindIsRecordedAndTheSavedMatchReplaysStoneForStone) {
    RecordFolder folder;
    ComputerPlayers::SetNextSeats({Seat::Person, Seat::ComputerEasy, Seat::ComputerMedium, Seat::ComputerHard});
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 4, 7);
    const engine::Vec2 mine[] = {{1, 1}, {5, 5}, {1, 5}};
    for (engine::Vec2 p : mine) {
        ASSERT_TRUE(UntilTurnOf(m, 0));
        Click(p);
        // By now a computer may have made the person's point unplayable. Passing instead keeps the
        // round complete, which the count below needs: 3 rounds of 4 seats give 12 moves.
        if (!m.LastPlacementSucceed()) Pass();
    }
    ASSERT_TRUE(UntilTurnOf(m, 0));
    ASSERT_GE(m.Moves().size(), 12u) << "three rounds of four seats";

    // The pause panel has to be open, because ClickButton finds only buttons that are active.
    Press(*pauseKey);
    ClickButton("Save Record");
    std::vector<std::filesystem::path> saved;
    for (const auto& e : std::filesystem::directory_iterator(folder.path)) saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 1u);
    MoveRecord record;
    std::string error;
    ASSERT_TRUE(MoveRecord::TryLoad(saved[0], record, error)) << error;
    EXPECT_EQ(record.seats, (std::vector<Seat>{Seat::Person, Seat::ComputerEasy, Seat::ComputerMedium, Seat::ComputerHard}));
    EXPECT_EQ(record.seed, m.Seed());
    ASSERT_EQ(record.moves.size(), m.Moves().size()) << "the computer's moves are in the record";
    ReplayResult replay;
    // This replay uses nothing but the loaded record, so equal stones show that the file holds all
    // that the game depends on.
    ASSERT_TRUE(TryReplay(record, replay, error)) << error;
    ExpectSameStones(*replay.state, *Board().State());
    EXPECT_EQ(replay.currentPlayer, 0);

    // Played back into the game: the same stones, and the rows show who played.
    const BoardStatePtr played = Board().State();
    Manager().EndMatch();
    auto& player = world.CreateObject("Record Player").AddComponent<RecordPlayer>(record);
    ASSERT_TRUE(player.Begin(error)) << error;
    ASSERT_TRUE(StepUntil([&] { return player.Done(); }, 600));
    driver.Step(2);
    ExpectSameStones(*Board().State(), *played);
    auto* hud = Screen().GetComponentInChildren<PlayerStatusUi>();
    ASSERT_EQ(hud->rows.size(), 4u);
    // No computer chooses moves in a playback; the markers have to come from the seats in the
    // record.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hud->rows[std::size_t(i)]->IsComputer(), i > 0) << "row " << i;
    EXPECT_EQ(Manager().Match()->Seed(), *record.seed);
}

// Each round plays the same first move from the empty board, so the computer faces the same
// position three times. Its answer may depend on the position and the seed, but not on a reply
// that was taken back.
TEST_F(ComputerSeatsTest, AfterAnUndoTheComputerPlaysTheSameReplyAgain) {
    ComputerPlayers::SetNextSeats({Seat::Person, Seat::ComputerMedium, Seat::Person, Seat::Person});
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    std::vector<engine::Vec2> replies;
    for (int round = 0; round < 3; ++round) {
        Click({2, 2});
        ASSERT_TRUE(UntilTurnOf(m, 0));
        driver.Step(2); // the person looks at the reply for a moment
        ASSERT_EQ(Board().State()->GetStones(1).size(), 1u);
        replies.push_back(Board().State()->GetStones(1).back().position);
        ASSERT_TRUE(m.Undo());
        // A single undo removed two stones, the reply and the person's own.
        EXPECT_EQ(StoneCount(), 0);
    }
    EXPECT_EQ(replies[1], replies[0]) << "the reply taken back is not a repetition";
    // The third round would show an effect that builds up only after more than one undo.
    EXPECT_EQ(replies[2], replies[0]);
}

TEST_F(ComputerSeatsTest, UndoAgainstTheComputerTakesBackItsReplyWithThePersonsMoveAndRedoPlaysBoth) {
    ComputerPlayers::SetNextSeats({Seat::Person, Seat::ComputerMedium, Seat::Person, Seat::Person});
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    Click({2, 2});
    ASSERT_TRUE(UntilTurnOf(m, 0));
    // Kept for the comparison after the redo.
    const BoardStatePtr replied = Board().State();
    ASSERT_EQ(StoneCount(), 2);
    ClickButton("Undo");
    EXPECT_EQ(StoneCount(), 0) << "the reply and the person's stone";
    EXPECT_EQ(m.CurrentPlayerIndex(), 0) << "the person's turn";
    EXPECT_FALSE(m.CanUndo());
    // Time for a search to start by mistake, now that the undone turn is back with the person.
    driver.Step(60);
    EXPECT_EQ(StoneCount(), 0) << "the computer does not play again";
    EXPECT_FALSE(Manager().ComputerPlayers()->Searching());
    EXPECT_TRUE(MovesOf(m).empty()) << "the record loses both moves";

    engine::DeviceInput& keys = engine::DeviceInput::Current();
    // Both keys are down before the one step, so that frame sees them together. They are released
    // in a new input frame afterwards, or the clicks below would come with Shift still held.
    keys.PressKey(engine::KeyCode::LeftShift);
    keys.PressKey(engine::KeyCode::Z);
    driver.Step();
    keys.BeginFrame();
    keys.ReleaseKey(engine::KeyCode::Z);
    keys.ReleaseKey(engine::KeyCode::LeftShift);
    // Compares the state pointers and not the stones, so the redo has to bring back the very state
    // that was undone.
    EXPECT_EQ(Board().State(), replied) << "Shift+Z plays both moves again";
    EXPECT_EQ(m.CurrentPlayerIndex(), 0);
    EXPECT_EQ(MovesOf(m).size(), 2u);
    EXPECT_TRUE(m.CanUndo()) << "and they can be taken back again";
    EXPECT_FALSE(m.CanRedo());

    ASSERT_TRUE(m.Undo());
    EXPECT_TRUE(m.CanRedo());
    // A move other than the undone one starts a new line, and the old one can no longer be redone.
    Click({6, 2});
    EXPECT_FALSE(m.CanRedo()) << "a new move forgets the redo";
}

TEST_F(ComputerSeatsTest, UndoWhileTheComputerThinksCancelsItsSearch) {
    ComputerPlayers::SetSearchOverride([&](const BoardState&, int, const std::atomic<bool>& cancel) {
        for (int i = 0; i < 30000 && !cancel; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ai::MoveChoice{};
    });
    ComputerPlayers::SetNextSeats({Seat::Person, Seat::ComputerHard, Seat::Person, Seat::Person});
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    ComputerPlayers& computer = *Manager().ComputerPlayers();
    Click({2, 2});
    ASSERT_TRUE(computer.Searching());
    // The computer has not replied yet, so this undo takes back one stone only, and the turn
    // returns to the person.
    ASSERT_TRUE(m.Undo());
    driver.Step();
    EXPECT_FALSE(computer.Searching()) << "the search is cancelled";
    EXPECT_EQ(computer.SearchesCancelled(), 1);
    EXPECT_EQ(StoneCount(), 0);
    EXPECT_EQ(m.CurrentPlayerIndex(), 0);
    // The redo restores the person's stone and with it the computer's turn, so a second search has
    // to begin.
    ASSERT_TRUE(m.Redo());
    driver.Step();
    EXPECT_EQ(StoneCount(), 1);
    EXPECT_TRUE(computer.Searching()) << "the computer's turn again";
}

TEST_F(ComputerSeatsTest, EachMatchDrawsAFreshSeedAndAFixedSeedRepeatsTheGame) {
    ComputerPlayers::SetNextSeats({Seat::ComputerEasy, Seat::ComputerEasy, Seat::Person, Seat::Person});
    auto play = [&](int moves) {
        Manager().EndMatch(); // so the helper waits for the new match
        Match& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 5);
        // EXPECT and not ASSERT, since ASSERT returns without a value and this lambda has to
        // return one.
        EXPECT_TRUE(StepUntil([&] { return m.Ended() || m.Moves().size() >= std::size_t(moves); }));
        std::vector<RecordedMove> line = MovesOf(m);
        // The match can run past the requested number before the wait notices, so the line is cut
        // to equal length for comparing. Taking the smaller size keeps a short game from being
        // filled up with empty moves.
        line.resize(std::min(line.size(), std::size_t(moves)));
        return std::make_pair(m.Seed(), line);
    };
    const auto first = play(1);
    const auto rematch = play(1);
    EXPECT_NE(first.first, rematch.first) << "a rematch draws a new seed";

    // The fixed seed stays in force until it is replaced, so both of the next two matches use it.
    GameManager::SetFixedSeed(20261225u);
    const auto fixed = play(6);
    const auto again = play(6);
    EXPECT_EQ(fixed.first, 20261225u);
    EXPECT_EQ(again.second, fixed.second) << "the same seed, the same game";
    GameManager::SetFixedSeed(7u);
    EXPECT_NE(play(6).second, fixed.second) << "another seed, another game";
}

TEST_F(ComputerSeatsTest, FramesKeepTheDisplaysRateWhileTheComputerThinksAndShowsItsMove) {
    ComputerPlayers::SetNextSeats({Seat::Person, Seat::ComputerMedium, Seat::Person, Seat::Person});
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    // The frame request must have died down first; otherwise activity left from the start of the
    // match could hide a computer that asks for none.
    ASSERT_TRUE(StepUntil([&] { return !world.FramesActiveRequested(); })) << "the person's turn settles down";
    Click({2, 2});
    ASSERT_EQ(m.CurrentPlayerIndex(), 1);
    // The wait ends on whichever comes first, and the next line tells which: player 0 means the
    // move was played in time, player 1 means the frames slowed down too early.
    EXPECT_TRUE(StepUntil([&] { return m.CurrentPlayerIndex() == 0 || !world.FramesActiveRequested(); }));
    EXPECT_EQ(m.CurrentPlayerIndex(), 0) << "the frames slowed down before the computer had played";
    EXPECT_TRUE(StepUntil([&] { return !world.FramesActiveRequested(); })) << "and settle once it has";
}
