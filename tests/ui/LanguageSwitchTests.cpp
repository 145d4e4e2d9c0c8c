// A change of language relabels what is already on screen: the menu, its lists, and a match's
// buttons, status rows, badge and pass line, on the next frame, without building anything again.
#include "ScreenText.h"
#include "../match/MatchTestSupport.h"

#include "engine/text/Language.h"
#include "match/TraditionalMatch.h"
#include "match/ai/ComputerPlayers.h"
#include "ui/GameScreens.h"
#include "ui/MenuScreen.h"
#include "ui/PauseMenuUi.h"

#include <gtest/gtest.h>

#include <map>

using namespace game;
using engine::Language;

namespace {

// Starts from the built menu screens with one frame run, so the labels exist before the language
// first changes. The language and the next seats are global, and the destructor restores both.
class LanguageSwitchTest : public match_testing::MatchTest {
protected:
    LanguageSwitchTest() {
        GameScreens::Build(world);
        driver.Step();
    }
    ~LanguageSwitchTest() override {
        engine::SetLanguage(Language::Both);
        ai::ComputerPlayers::SetNextSeats({ai::Seat::Person, ai::Seat::Person, ai::Seat::Person, ai::Seat::Person});
    }
    // Every text on screen by the path of its object.
    std::map<std::string, std::string> Shown() {
        // Rebuilt from the live canvases at each call, so a caller has to step a frame after a
        // change before asking. Texts with the same path would overwrite each other, leaving the
        // last one.
        std::map<std::string, std::string> shown;
        for (engine::Canvas* canvas : engine::Canvas::DrawOrder(world)) {
            std::vector<engine::Text*> texts;
            ui_testing::CollectTexts(canvas->Owner(), texts);
            for (engine::Text* t : texts) shown[ui_testing::PathOf(t->Owner())] = t->GetText();
        }
        return shown;
    }
    // The wording expected of one text in each language. An empty string means that the text must
    // be absent in that language.
    struct Case {
        const char* path;
        const char* both;
        const char* chinese;
        const char* english;
    };
    // Goes through Chinese, English and then Both. Since the tests start in Both, each round is a
    // real change, and the language is back where it was when the helper returns, ready for
    // another call.
    void ExpectEachLanguage(std::initializer_list<Case> cases) {
        for (Language language : {Language::Chinese, Language::English, Language::Both}) {
            engine::SetLanguage(language);
            driver.Step();
            const auto shown = Shown();
            for (const Case& c : cases) {
                const char* want = language == Language::Both ? c.both : language == Language::Chinese ? c.chinese : c.english;
                const auto it = shown.find(c.path);
                if (it == shown.end()) {
                    // An empty text is not on screen.
                    EXPECT_STREQ(want, "") << c.path << " in " << engine::LanguageKey(language);
                    continue;
                }
                EXPECT_EQ(it->second, want) << c.path << " in " << engine::LanguageKey(language);
            }
        }
    }
};

} // namespace

TEST_F(LanguageSwitchTest, TheMenuAndItsListsFollow) {
    ExpectEachLanguage({
        {"Menu Canvas/Title/New Match/Text", "开始新对局  New match", "开始新对局", "New match"},
        {"Menu Canvas/Title/Tagline/Text", "二至四人同屏 · 连续落子的领地棋   2–4 players, one screen", "二至四人同屏 · 连续落子的领地棋",
         "2–4 players, one screen"},
    });
    // Opened after the first round of switches, because its texts are not on screen before. The
    // paths below then cover a dropdown, a seat's list and name, and the start button.
    MenuScreen::OpenCreateMatch(world);
    ExpectEachLanguage({
        {"Menu Canvas/Secondary Menu/Container/Create Match Menu/Mode/Dropdown/Text", "传统 Traditional", "传统", "Traditional"},
        {"Menu Canvas/Secondary Menu/Container/Create Match Menu/Seats/Seat0/List/Text", "人 Person", "人", "Person"},
        {"Menu Canvas/Secondary Menu/Container/Create Match Menu/Seats/Seat1/Name/Text", "白方 White", "白方", "White"},
        {"Menu Canvas/Secondary Menu/Container/Create Match Menu/Start/Text", "开始  Start", "开始", "Start"},
    });
}

TEST_F(LanguageSwitchTest, AMatchInPlayFollows) {
    // The third seat is the computer's, so row 2 of the status has a computer marker to relabel.
    // The first two are persons, so after the single pass below it is a person's turn.
    ai::ComputerPlayers::SetNextSeats({ai::Seat::Person, ai::Seat::Person, ai::Seat::ComputerHard, ai::Seat::Person});
    StartMatch<TraditionalMatch>(MatchMode::Traditional, 3, 9);
    // One pass brings up the pass line, which reads 1/3 because three players have to pass in a
    // row.
    Pass();
    ASSERT_EQ(Match::Get<TraditionalMatch>()->PassCount(), 1);
    // The paths are built from the match's own screen object, so the test does not depend on that
    // object's name or place.
    const std::string screen = ui_testing::PathOf(*Manager().Match()->Ui());
    const std::string row = screen + "/Player Status/PlayerRow2/";
    const std::string pause = screen + "/Pause Menu/Panel/";
    // The c_str() pointers belong to temporary strings that live until the call returns. Storing
    // these cases in a variable first would leave the pointers dangling. The "English Name" row
    // exists only where both languages are shown: alone, English moves into "Name".
    ExpectEachLanguage({
        {(screen + "/Undo/Text").c_str(), "悔棋 Undo", "悔棋", "Undo"},
        {(row + "Name").c_str(), "蓝方", "蓝方", "Blue"},
        {(row + "English Name").c_str(), "Blue", "", ""},
        {(row + "Computer Marker/Text").c_str(), "电脑·难 Hard", "电脑·难", "CPU · Hard"},
        {(screen + "/Pass Count/Text").c_str(), "连续停手 1/3 Passes in a row", "连续停手 1/3", "1/3 passes in a row"},
    });
    // The pause menu is opened only now, so the checks above see the match screen without it and
    // these see labels that are on show.
    Manager().Match()->Ui()->GetComponent<PauseMenuUi>()->OpenPauseMenu();
    ExpectEachLanguage({
        {(pause + "Title/Text").c_str(), "暂停 Paused", "暂停", "Paused"},
        {(pause + "End Match/Text").c_str(), "结束对局 End match", "结束对局", "End match"},
    });
}
