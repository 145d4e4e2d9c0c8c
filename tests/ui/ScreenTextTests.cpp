// Every text of the menus and the match screens, in each language, as the player reads them on a
// wide screen, an upright one and the narrowest supported window: at least 14 px where the canvas is drawn at its
// designed size (1280 x 720, and 720 x 1280 upright), and inside its own box at every size (four
// players, the computer's badge, the pass lines, the pause menu, the ending).
#include "ComponentsBelow.h"
#include "ScreenText.h"
#include "../match/MatchTestSupport.h"

#include "engine/text/Language.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "match/TraditionalMatch.h"
#include "match/TrainingMatch.h"
#include "tesselinput/InputButton.h"
#include "match/ai/ComputerPlayers.h"
#include "ui/GameScreens.h"
#include "ui/MenuScreen.h"
#include "ui/PauseMenuUi.h"
#include "ui/PlayerStatusRow.h"
#include "ui/PlayerStatusUi.h"
#include "ui/GameSettings.h"
#include "ui/SettingsPanel.h"
#include "ui/TransientText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace game;
using engine::Vec2;

namespace {

struct Size {
    Vec2 pixels;
    int minPixels; // 0 where the canvas is scaled down (the same layout, drawn smaller)
};
const Size Sizes[] = {{{1280, 720}, 14}, {{720, 1280}, 14}, {{360, 700}, 0}};

class ScreenTextTest : public match_testing::MatchTest {
protected:
    ScreenTextTest() {
        GameScreens::Build(world);
        driver.Step();
    }
    ~ScreenTextTest() override {
        ai::ComputerPlayers::SetNextSeats({ai::Seat::Person, ai::Seat::Person, ai::Seat::Person, ai::Seat::Person});
        engine::DeviceInput::Current().SetScreenSize({0, 0});
    }
    // Checks every text at every size in every language; `what` names the screen.
    void ExpectReadable(const char* what) {
        for (engine::Language language : {engine::Language::Both, engine::Language::Chinese, engine::Language::English}) {
            engine::SetLanguage(language);
            for (const Size& s : Sizes) {
                engine::DeviceInput::Current().SetScreenSize(s.pixels);
                driver.Step(2);
                for (const std::string& p : ui_testing::TextProblems(world, s.minPixels))
                    ADD_FAILURE() << what << " in " << engine::LanguageKey(language) << " at " << s.pixels.x << " x "
                                  << s.pixels.y << ": " << p;
            }
        }
        engine::SetLanguage(engine::Language::Both);
    }
    engine::SceneObject& Screen() const { return *Manager().Match()->Ui(); }

    // The screen rectangle of an object's RectTransform: min and max corner.
    static std::pair<Vec2, Vec2> ScreenBox(const engine::SceneObject& o) {
        const auto* r = o.GetComponent<engine::RectTransform>();
        const engine::UiRect local = r->Rect();
        return {r->LocalPointToScreenPoint(local.Min()), r->LocalPointToScreenPoint(local.Max())};
    }
    // Name, English name, badge and share of every status row stand apart at every size.
    void ExpectRowsApart() {
        for (const Size& s : Sizes) {
            engine::DeviceInput::Current().SetScreenSize(s.pixels);
            driver.Step(2);
            for (auto& row : Screen().GetComponentInChildren<PlayerStatusUi>()->rows) {
                std::vector<std::pair<std::string, engine::SceneObject*>> parts{
                    {"name", &row->nameText->Owner()}, {"English", &row->englishNameText->Owner()},
                    {"share", &row->areaValueText->Owner()}};
                if (row->IsComputer()) parts.push_back({"badge", row->computerMarker.Get()});
                for (std::size_t a = 0; a < parts.size(); ++a)
                    for (std::size_t b = a + 1; b < parts.size(); ++b) {
                        const auto [amin, amax] = ScreenBox(*parts[a].second);
                        const auto [bmin, bmax] = ScreenBox(*parts[b].second);
                        const bool apart = amax.x <= bmin.x || bmax.x <= amin.x || amax.y <= bmin.y || bmax.y <= amin.y;
                        EXPECT_TRUE(apart) << row->Owner().Name() << ": " << parts[a].first << " and " << parts[b].first
                                           << " overlap at " << s.pixels.x << " x " << s.pixels.y;
                    }
            }
        }
    }
    // Every button a player can press during play (the match screen's and the on-screen controls')
    // stands apart from every other at every size, so a tap lands on the button it is aimed at.
    void ExpectButtonsApart(const char* what) {
        for (const Size& s : Sizes) {
            engine::DeviceInput::Current().SetScreenSize(s.pixels);
            driver.Step(2);
            std::vector<engine::SceneObject*> buttons;
            for (auto* b : ui_testing::All<engine::Button>(Screen()))
                if (b->Owner().ActiveInHierarchy()) buttons.push_back(&b->Owner());
            for (auto* b : ui_testing::All<TesselInput::InputButton>(*world.Find("Match Controls")))
                if (b->Owner().ActiveInHierarchy()) buttons.push_back(&b->Owner());
            ASSERT_GE(buttons.size(), 6u) << what;
            for (std::size_t a = 0; a < buttons.size(); ++a)
                for (std::size_t b = a + 1; b < buttons.size(); ++b) {
                    const auto [amin, amax] = ScreenBox(*buttons[a]);
                    const auto [bmin, bmax] = ScreenBox(*buttons[b]);
                    const bool apart = amax.x <= bmin.x || bmax.x <= amin.x || amax.y <= bmin.y || bmax.y <= amin.y;
                    EXPECT_TRUE(apart) << what << ": " << buttons[a]->Name() << " and " << buttons[b]->Name()
                                       << " overlap at " << s.pixels.x << " x " << s.pixels.y;
                }
        }
    }
};

} // namespace

TEST_F(ScreenTextTest, TheMenuAndTheSetUpWithFourSeats) {
    ExpectReadable("the main menu");
    MenuScreen::OpenCreateMatch(world);
    engine::SceneObject& setup = *world.Find("Create Match Menu");
    ui_testing::All<engine::Slider>(setup)[0]->SetValue(4);
    for (auto* list : ui_testing::All<engine::Dropdown>(setup))
        list->SetValue(int(list->Options().size()) - 1); // the longest names: "训练 Training", "电脑·难 Hard"
    ExpectReadable("the set-up");
    ui_testing::All<engine::Dropdown>(setup)[2]->Show();
    ExpectReadable("a seat's open list");
}

TEST_F(ScreenTextTest, FourPlayersWithTheComputerPassingAndPaused) {
    ai::ComputerPlayers::SetNextSeats({ai::Seat::Person, ai::Seat::Person, ai::Seat::Person, ai::Seat::ComputerMedium});
    StartMatch<TraditionalMatch>(MatchMode::Traditional, 4, 9);
    driver.Step();
    Click({2, 2});
    Pass();
    ExpectReadable("the match after a pass"); // notice, count line, badge
    ExpectRowsApart();
    Pass();
    ASSERT_EQ(Match::Get<TraditionalMatch>()->PassCount(), 2);
    ExpectReadable("the last pass warned of");
    Screen().GetComponent<PauseMenuUi>()->OpenPauseMenu();
    const auto dir = std::filesystem::temp_directory_path() / ("tessel-screen-text-" + std::to_string(::getpid())) / "records";
    ::setenv("TESSEL_RECORD_DIR", dir.c_str(), 1);
    for (auto* b : ui_testing::All<engine::Button>(Screen()))
        if (b->Owner().Name() == "Save Record" && b->Owner().ActiveInHierarchy()) b->OnClick.Invoke();
    ::unsetenv("TESSEL_RECORD_DIR");
    ExpectReadable("the pause menu with its Saved line");
    std::filesystem::remove_all(dir.parent_path());
}

TEST_F(ScreenTextTest, TheEndingOfFourPlayers) {
    StartMatch<TraditionalMatch>(MatchMode::Traditional, 4, 19);
    driver.Step();
    Click({2, 2});
    for (int i = 0; i < 4; ++i) Pass();
    ASSERT_TRUE(Match::Current()->Ended());
    ExpectReadable("the ending");
}

TEST_F(ScreenTextTest, TheSettingsPanelWithANotice) {
    SettingsPanel::Find(world)->Open();
    GameSettings::Current().Change([](Settings& s) { s.volume = 1.0f; }); // "100%", the widest value
    world.Find(SettingsPanel::CanvasName)->FindChild("Notice")->GetComponent<TransientText>()->Show(
        engine::Tr("设置未能保存", "Settings are not saved") + ": Not a directory", 60);
    ExpectReadable("the settings panel");
    auto* list = world.Find(SettingsPanel::CanvasName)->GetComponentInChildren<engine::Dropdown>();
    list->Show();
    ExpectReadable("the language list");
}

TEST_F(ScreenTextTest, TheButtonsOfATraditionalMatchStandApart) {
    StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    driver.Step();
    ExpectButtonsApart("a traditional match");
}

TEST_F(ScreenTextTest, TheButtonsOfATrainingMatchStandApart) {
    StartMatch<TrainingMatch>(MatchMode::Training, 2, 9);
    driver.Step();
    ExpectButtonsApart("a training match");
}
