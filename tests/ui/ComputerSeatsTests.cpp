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

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace game;
using game::ai::ComputerPlayers;
using game::ai::Seat;

namespace {

using ui_testing::All;

class ComputerSeatsTest : public match_testing::MatchTest {
protected:
    ComputerSeatsTest() {
        GameScreens::Build(world);
        pauseKey = &Poster("Pause");
        driver.Step();
    }
    ~ComputerSeatsTest() override {
        ComputerPlayers::SetNextSeats({Seat::Person, Seat::Person, Seat::Person, Seat::Person});
        ComputerPlayers::SetSearchOverride({});
    }
    engine::SceneObject& Screen() const { return *Manager().Match()->Ui(); }
    engine::SceneObject& EndingPanel() const { return *Screen().FindChild("Ending"); }
    // Frames until `done` holds (the search runs on its own thread, so the count of frames varies).
    template <typename F>
    bool StepUntil(F done, int frames = 20000) {
        for (int i = 0; i < frames && !done(); ++i) {
            driver.Step();
            if (i % 8 == 7) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    match_testing::KeyPoster* pauseKey = nullptr;
};

} // namespace

TEST_F(ComputerSeatsTest, ComputerAgainstComputerPlaysToTheEndingScreen) {
    ComputerPlayers::SetNextSeats({Seat::ComputerMedium, Seat::ComputerEasy, Seat::Person, Seat::Person});
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 5);
    ASSERT_NE(Manager().ComputerPlayers(), nullptr);
    int moves = 0;
    auto handle = m.AddOnStateChanged([&] { ++moves; });
    ASSERT_TRUE(StepUntil([&] { return m.Ended(); })) << "both computers passed in a row";
    m.RemoveOnStateChanged(handle);
    EXPECT_GT(moves, 2);
    EXPECT_GT(StoneCount(), 0);
    ASSERT_TRUE(EndingPanel().ActiveSelf());
    const std::vector<float> areas = AreasOf(*Board().State(), {{0, 0, 0, 1}, {1, 1, 1, 1}});
    const std::vector<std::string> names{"黑方", "白方"};
    auto* result = EndingPanel().FindChild("Panel")->FindChild("Result")->GetComponent<engine::Text>();
    EXPECT_EQ(result->GetText(), MatchResultText::Format(names, areas));
    const std::vector<int> winners = MatchResultText::Winners(areas);
    ASSERT_EQ(winners.size(), 1u);
    EXPECT_NE(result->GetText().find(names[std::size_t(winners[0])] + "胜"), std::string::npos) << result->GetText();
    driver.Step(5);
    EXPECT_FALSE(Manager().ComputerPlayers()->Searching()) << "no search after the end";
}

TEST_F(ComputerSeatsTest, APersonPlaysTheComputerWhichIgnoresTheInputOnItsTurnAndShowsItsMoveFirst) {
    ComputerPlayers::SetNextSeats({Seat::Person, Seat::ComputerMedium, Seat::Person, Seat::Person});
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    driver.Step();
    Click({2, 2});
    ASSERT_EQ(m.CurrentPlayerIndex(), 1);
    Click({6, 6}); // the person's click on the computer's turn
    Pass();
    ASSERT_TRUE(StepUntil([&] { return m.Preview().shown; })) << "the computer hovers its point first";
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
    std::atomic<int> cancelled{0};
    // A search that runs until it is cancelled (or for 30 s, which fails the test).
    ComputerPlayers::SetSearchOverride([&](const BoardState&, int, const std::atomic<bool>& cancel) {
        for (int i = 0; i < 30000 && !cancel; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
    EXPECT_EQ(cancelled, 1);
    Screen().GetComponent<PauseMenuUi>()->ClosePauseMenu();
    driver.Step();
    ASSERT_TRUE(computer.Searching()) << "a new search after the pause";
    EXPECT_EQ(computer.SearchesStarted(), 2);
    Manager().EndMatch();
    EXPECT_EQ(cancelled, 2) << "leaving the match cancels and joins the search before it returns";
    EXPECT_EQ(StoneCount(), 0);
    driver.Step(2);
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
    seats[1]->SetValue(3);
    seats[3]->SetValue(1); // hidden: not a seat of this match
    for (auto* b : All<engine::Button>(setup))
        if (b->Owner().Name() == "Start") b->OnClick.Invoke();
    EXPECT_EQ(ComputerPlayers::NextSeats(), (std::array<Seat, 4>{Seat::Person, Seat::ComputerHard, Seat::Person, Seat::Person}));
    ASSERT_TRUE(StepUntil([&] { return Manager().Match() && !Manager().Starting(); }, 600));
    driver.Step(2);
    ASSERT_NE(Manager().ComputerPlayers(), nullptr);
    EXPECT_EQ(Manager().ComputerPlayers()->Seats(), (std::vector<Seat>{Seat::Person, Seat::ComputerHard, Seat::Person}));
    auto* hud = Screen().GetComponentInChildren<PlayerStatusUi>();
    ASSERT_EQ(hud->rows.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(hud->rows[std::size_t(i)]->IsComputer(), i == 1) << "row " << i;
}

TEST_F(ComputerSeatsTest, FramesKeepTheDisplaysRateWhileTheComputerThinksAndShowsItsMove) {
    ComputerPlayers::SetNextSeats({Seat::Person, Seat::ComputerMedium, Seat::Person, Seat::Person});
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    ASSERT_TRUE(StepUntil([&] { return !world.FramesActiveRequested(); })) << "the person's turn settles down";
    Click({2, 2});
    ASSERT_EQ(m.CurrentPlayerIndex(), 1);
    EXPECT_TRUE(StepUntil([&] { return m.CurrentPlayerIndex() == 0 || !world.FramesActiveRequested(); }));
    EXPECT_EQ(m.CurrentPlayerIndex(), 0) << "the frames slowed down before the computer had played";
    EXPECT_TRUE(StepUntil([&] { return !world.FramesActiveRequested(); })) << "and settle once it has";
}
