// The question before a step that cannot be taken back, on a traditional match's screen: ending
// the match from the pause menu and resigning, answered with the buttons, the keyboard and the
// pause key.
#include "ComponentsBelow.h"
#include "../match/MatchTestSupport.h"

#include "engine/platform/DeviceInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/TraditionalMatch.h"
#include "match/ai/ComputerPlayers.h"
#include "ui/ConfirmPanel.h"
#include "ui/PauseMenuUi.h"
#include "ui/TraditionalGameEndingUi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace game;
using engine::KeyCode;

namespace {

// Works on the pause menu and its question panel in a running match. The accessors look everything
// up from the current match on each call, so they are valid only while there is one.
class ConfirmPanelTest : public match_testing::MatchTest {
protected:
    ConfirmPanelTest() { pauseKey = &Poster("Pause"); }

    engine::SceneObject& Screen() const { return *Manager().Match()->Ui(); }
    PauseMenuUi& Pause() const { return *Screen().GetComponent<PauseMenuUi>(); }
    ConfirmPanel& Question() const { return *Pause().confirm; }
    engine::SceneObject& PausePanel() const { return *Screen().FindChild("Pause Menu"); }
    // Takes the first button of that name in depth-first order, hidden or not. The search is
    // limited to one panel, so equal names elsewhere on the screen do not matter. A missing button
    // is reported and gives null, which ClickButton then skips.
    engine::Button* ButtonNamed(engine::SceneObject& under, const std::string& name) {
        for (auto* b : ui_testing::All<engine::Button>(under))
            if (b->Owner().Name() == name) return b;
        ADD_FAILURE() << "no button " << name;
        return nullptr;
    }
    void ClickButton(engine::SceneObject& under, const std::string& name) {
        if (engine::Button* b = ButtonNamed(under, name)) b->OnClick.Invoke();
        driver.Step();
    }

    match_testing::KeyPoster* pauseKey = nullptr;
};

} // namespace

TEST_F(ConfirmPanelTest, EndingTheMatchAsksFirstAndEveryWayOfSayingNoKeepsTheMatch) {
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    // Puts something on the board that could be lost; the count after the loop must still be 1.
    Click({2, 2});
    Press(*pauseKey);
    ASSERT_TRUE(Pause().IsOpen());
    engine::SceneObject& confirm = *Screen().FindChild("Confirm");
    struct No {
        const char* why;
        std::function<void()> answer;
    };
    const No answers[] = {
        {"the No button", [&] { ClickButton(confirm, "No"); }},
        {"the pause key (Escape)", [&] { Press(*pauseKey); }},
        {"Enter on the focused answer, which starts on No", [&] { TapKey(KeyCode::Return); }},
    };
    // Each round asks anew from the pause menu, so every answer has to leave that menu open for
    // the next one.
    for (const No& no : answers) {
        SCOPED_TRACE(no.why);
        ClickButton(PausePanel(), "End Match");
        ASSERT_TRUE(Question().IsOpen());
        EXPECT_EQ(Question().question->GetText(), "结束对局？这一局将不再保留 End the match? It will be lost.");
        EXPECT_EQ(Manager().Match(), &m) << "nothing is thrown away before the answer";
        no.answer();
        EXPECT_FALSE(Question().IsOpen());
        EXPECT_TRUE(Pause().IsOpen()) << "the pause menu stays";
        // ASSERT, because the next round reaches the panel through the match and would dereference
        // null without it.
        ASSERT_EQ(Manager().Match(), &m);
    }
    EXPECT_EQ(StoneCount(), 1);
    ClickButton(PausePanel(), "End Match");
    ClickButton(confirm, "Yes");
    driver.Step();
    // From here on `m` and `confirm` belong to a match that is gone, so only the manager is asked.
    EXPECT_EQ(Manager().Match(), nullptr) << "yes ends it";
}

TEST_F(ConfirmPanelTest, ResigningAsksForThePlayerToMoveAndTheOtherOfTwoWins) {
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    // Counting ground would make black the winner, so a win for white can come only from the
    // resignation. After these two moves black is to move again, which is why the question names
    // black.
    Click({4, 4}); // black has more ground
    Click({1, 1});
    Press(*pauseKey);
    ClickButton(PausePanel(), "Resign");
    ASSERT_TRUE(Question().IsOpen());
    EXPECT_EQ(Question().question->GetText(), "黑方认输？ Black resigns?");
    ClickButton(*Screen().FindChild("Confirm"), "No");
    EXPECT_FALSE(m.Ended());
    ClickButton(PausePanel(), "Resign");
    ClickButton(*Screen().FindChild("Confirm"), "Yes");
    ASSERT_TRUE(m.Ended());
    EXPECT_FALSE(Pause().IsOpen());
    engine::SceneObject& ending = *Screen().FindChild("Ending");
    ASSERT_TRUE(ending.ActiveSelf());
    auto* result = ending.GetComponent<TraditionalGameEndingUi>();
    EXPECT_EQ(result->resultText->GetText(), "白方胜");
    EXPECT_EQ(result->englishResultText->GetText(), "White wins");
    EXPECT_EQ(result->rows[0].note->GetText(), "认输 resigned") << "the ending names who resigned";
    EXPECT_EQ(result->rows[1].note->GetText(), "");
    // Resigning is entered as a move of its own, the last one of the match.
    EXPECT_TRUE(m.Moves().back().resign);
}

TEST_F(ConfirmPanelTest, TheResignButtonIsGreyedWhileAComputerIsToMove) {
    // The computer thinks until it is stopped (the pause stops it).
    ai::ComputerPlayers::SetSearchOverride([](const BoardState&, int, const std::atomic<bool>& cancel) {
        while (!cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ai::MoveChoice{};
    });
    ai::ComputerPlayers::SetNextSeats({ai::Seat::ComputerEasy, ai::Seat::Person, ai::Seat::Person, ai::Seat::Person});
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    // The running match already has its seats, as the next check shows. Resetting the static
    // choice here keeps it from reaching a later test, even if an ASSERT fails below.
    ai::ComputerPlayers::SetNextSeats({ai::Seat::Person, ai::Seat::Person, ai::Seat::Person, ai::Seat::Person});
    ASSERT_TRUE(m.IsComputerSeat(0));
    // The pause has to come before the other checks because it ends the search, which otherwise
    // runs without limit.
    Press(*pauseKey);
    driver.Step();
    engine::Button* resign = ButtonNamed(PausePanel(), "Resign");
    ASSERT_NE(resign, nullptr);
    EXPECT_FALSE(resign->Interactable()) << "the computer is to move";
    // Calls the method directly, past the greyed button: it has to refuse by itself as well.
    Pause().AskResign();
    EXPECT_FALSE(Question().IsOpen());
    ai::ComputerPlayers::SetSearchOverride(nullptr);
}
