// The settings in the running game scene: the panel from the main menu and from the pause menu,
// its controls writing the settings and showing changes made elsewhere, M muting every sound, the
// set-up of the last match shown again, the view a match starts in.
#include "ComponentsBelow.h"
#include "../match/MatchTestSupport.h"

#include "engine/audio/AudioDevice.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/platform/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "match/TraditionalMatch.h"
#include "match/ai/ComputerPlayers.h"
#include "ui/CreateMatchMenu.h"
#include "ui/GameScreens.h"
#include "ui/GameSettings.h"
#include "ui/HintControl.h"
#include "ui/MenuScreen.h"
#include "ui/PauseMenuUi.h"
#include "ui/SettingsPanel.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Runs on the world, driver and match helpers of the match fixture. Controls are found by object
// name, so renaming a row, button or canvas in the scene breaks these tests even when the
// behaviour stays the same.
class SettingsScreenTest : public match_testing::MatchTest {
protected:
    // The same settings object the screens use, so a Change made here is what they react to. The
    // tests read values such as mute off without setting them first, and so rely on starting from
    // defaults.
    GameSettings& settings = GameSettings::Current();

    // The seats of the next match are set through a static call, so a choice made in one test
    // could reach another test's match; four persons are put back.
    ~SettingsScreenTest() override {
        ai::ComputerPlayers::SetNextSeats({ai::Seat::Person, ai::Seat::Person, ai::Seat::Person, ai::Seat::Person});
    }
    // Must run before Panel, Row or pauseKey is used. The closing step gives the new objects one
    // frame before a test touches them.
    void BuildScreens() {
        GameScreens::Build(world);
        pauseKey = &Poster("Pause");
        driver.Step();
    }
    // The first match in the search wins, and buttons under a hidden parent are skipped, so a
    // closed screen's button of the same name is not pressed by mistake. ADD_FAILURE only records
    // the failure; the throw ends the test, since there is no button to return a reference to.
    engine::Button& ButtonBelow(engine::SceneObject& under, const std::string& name) {
        for (auto* b : ui_testing::All<engine::Button>(under))
            if (b->Owner().Name() == name && b->Owner().ActiveInHierarchy()) return *b;
        ADD_FAILURE() << "no button " << name;
        throw std::runtime_error("no button " + name);
    }
    // Invokes the click event directly, without a pointer or hit test, then steps one frame so
    // that the texts and panels can follow before the caller checks them.
    void Click(engine::Button& b) {
        b.OnClick.Invoke();
        driver.Step();
    }
    SettingsPanel& Panel() { return *SettingsPanel::Find(world); }
    engine::SceneObject& Row(const char* name) { return *Panel().overlay->FindChild("Panel")->FindChild(name); }
    // Reads the first text found under the row's control: for a toggle that is its state, such as
    // "关 Off".
    std::string RowText(const char* name) {
        return Row(name).FindChild("Control")->GetComponentInChildren<engine::Text>()->GetText();
    }

    match_testing::KeyPoster* pauseKey = nullptr;
};

} // namespace

TEST_F(SettingsScreenTest, ThePanelOpensFromTheMainMenuWritesTheSettingsAndClosesWithEscape) {
    BuildScreens();
    engine::SceneObject& menu = *world.Find("Menu Canvas");
    Click(ButtonBelow(menu, "Settings"));
    ASSERT_TRUE(Panel().IsOpen());
    EXPECT_EQ(RowText("Mute"), "关 Off");

    // One click has to reach three places: the stored flag, the audio device's gain and the row's
    // own text.
    Click(ButtonBelow(Row("Mute"), "Toggle"));
    EXPECT_TRUE(settings.Get().muted);
    EXPECT_EQ(engine::AudioDevice::MasterGain(), 0.0f);
    EXPECT_EQ(RowText("Mute"), "开 On");

    // Entry 1 of the dropdown is English. The toggle's text then drops its Chinese half, from "开
    // On" to "On", and the main menu behind the panel changes too.
    Row("Language").FindChild("Control")->GetComponent<engine::Dropdown>()->SetValue(1);
    driver.Step();
    EXPECT_EQ(settings.Get().language, engine::Language::English);
    EXPECT_EQ(RowText("Mute"), "On") << "the panel's own texts follow at once";
    EXPECT_EQ(ButtonBelow(menu, "New Match").Owner().GetComponentInChildren<engine::Text>()->GetText(), "New match");

    // The slider counts in tenths: position 4 is stored as 0.4 and shown as "40%". Sound is still
    // muted here, so the volume is kept apart from the mute.
    Row("Volume").FindChild("Control")->GetComponentInChildren<engine::Slider>()->SetValue(4);
    driver.Step();
    EXPECT_FLOAT_EQ(settings.Get().volume, 0.4f);
    EXPECT_EQ(Row("Volume").FindChild("Control")->FindChild("Value")->GetComponentInChildren<engine::Text>()->GetText(), "40%");

    // A single click on each must turn it on, which holds only if all four start switched off.
    for (const char* row : {"Coordinates", "Move Numbers", "Hints", "Full Screen"}) Click(ButtonBelow(Row(row), "Toggle"));
    Row("Palette").FindChild("Control")->GetComponent<engine::Dropdown>()->SetValue(1);
    driver.Step();
    // Each option is checked twice where the game keeps its own switch: once in the settings and
    // once in GameManager or HintControl, which the match code can read without the settings.
    EXPECT_TRUE(settings.Get().coordinates);
    EXPECT_TRUE(GameManager::Coordinates()) << "the board's option follows";
    EXPECT_TRUE(settings.Get().moveNumbers);
    EXPECT_TRUE(GameManager::MoveNumbers());
    EXPECT_EQ(settings.Get().palette, PlayerPalette::ColourBlind);
    EXPECT_EQ(GameManager::Palette(), PlayerPalette::ColourBlind);
    EXPECT_TRUE(settings.Get().hintsVsComputer);
    EXPECT_TRUE(HintControl::HintsVsComputer()) << "the hint button's own switch follows";
    EXPECT_TRUE(settings.Get().fullscreen);

    TapKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Panel().IsOpen()) << "Escape is the panel's Back";
}

TEST_F(SettingsScreenTest, FromThePauseMenuEscapeClosesOnlyThePanel) {
    BuildScreens();
    StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    // The pause menu and its Settings button are both looked up under the match's own screen, not
    // under the main menu canvas.
    engine::SceneObject& screen = *Manager().Match()->Ui();
    PauseMenuUi& pause = *screen.GetComponent<PauseMenuUi>();
    pause.OpenPauseMenu();
    driver.Step();
    Click(ButtonBelow(screen, "Settings"));
    ASSERT_TRUE(Panel().IsOpen());
    // Escape is also the match's pause key: both come in the same frame.
    driver.Inject(engine::FrameStage::AfterUpdate, [this] { pauseKey->Post(TesselInput::InputState::Input, true); });
    TapKey(engine::KeyCode::Escape);
    // Lets the pause key go again and runs one more frame, so a pause menu that reacted late to
    // the press or to the release would also be caught by the checks below.
    driver.Inject(engine::FrameStage::AfterUpdate, [this] { pauseKey->Post(TesselInput::InputState::Release, false); });
    driver.Step();
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_TRUE(pause.IsOpen()) << "the press that closed the panel leaves the pause menu open";
}

TEST_F(SettingsScreenTest, MMutesEverySoundAndUnmutesAgain) {
    BuildScreens();
    // A volume other than full shows that unmuting brings back the player's own level, 0.6, and
    // not simply 1.
    settings.Change([](Settings& s) { s.volume = 0.6f; });
    TapKey(engine::KeyCode::M);
    EXPECT_TRUE(settings.Get().muted);
    EXPECT_EQ(audio->AppliedMasterGain(), 0.0f) << "the device's master gain, for every sound";
    // The notice hangs directly under the settings canvas, outside the panel, so it can show while
    // the panel is closed, as it is here.
    const auto* notice = world.Find(SettingsPanel::CanvasName)->FindChild("Notice");
    ASSERT_TRUE(notice->ActiveSelf());
    EXPECT_EQ(notice->GetComponentInChildren<engine::Text>()->GetText(), "已静音 Sound off");
    TapKey(engine::KeyCode::M);
    EXPECT_FALSE(settings.Get().muted);
    EXPECT_FLOAT_EQ(audio->AppliedMasterGain(), 0.6f);
}

TEST_F(SettingsScreenTest, TheMenuShowsTheSetUpOfTheLastMatchAndKeepsTheNextOne) {
    // Stored before the screens are built, so that the menu already finds a last set-up when it is
    // created.
    settings.Change([](Settings& s) {
        s.lastSetup = {MatchMode::Training, 3, 9, {ai::Seat::Person, ai::Seat::ComputerHard, ai::Seat::Person, ai::Seat::Person}};
    });
    BuildScreens();
    CreateMatchMenu& menu = *world.Find("Menu Canvas")->GetComponentInChildren<CreateMatchMenu>(true);
    EXPECT_EQ(menu.Setup(), settings.Get().lastSetup);
    EXPECT_EQ(menu.playerCountText->GetText(), "3");

    // Entry 0 is the traditional mode, and entry 0 of a seat is a person. Seat 1 held the hard
    // computer player, so this puts every seat back to a person.
    menu.matchModeDropdown->SetValue(0);
    menu.boardSizeSlider->SetValue(7);
    menu.seatDropdowns[1]->SetValue(0);
    menu.StartMatch();
    // The player count was not touched and stays 3 from the stored set-up, while mode, size and
    // seats carry the new choices. The empty braces give every seat its zero value.
    const LastSetup kept{MatchMode::Traditional, 3, 7, {}};
    EXPECT_EQ(settings.Get().lastSetup, kept);
}

TEST_F(SettingsScreenTest, AMatchStartsInTheViewOfTheSettingsAndTheVKeyIsKept) {
    BuildScreens();
    // Set before the match starts, because the first check is about the view the match opens with.
    settings.Change([](Settings& s) { s.view = ViewSetting::Top; });
    StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    EXPECT_TRUE(Manager().TopViewOn()) << "from above on a wide screen, as the settings say";
    // The key works in both directions of the link: it turns the camera view and also writes the
    // setting, from Top to Slanted.
    TapKey(engine::KeyCode::V);
    EXPECT_FALSE(Manager().TopViewOn());
    EXPECT_EQ(settings.Get().view, ViewSetting::Slanted) << "the player's choice is kept";
    // No frame is stepped after this change, so the running match has to switch its view within
    // the Change call itself.
    settings.Change([](Settings& s) { s.view = ViewSetting::Top; });
    EXPECT_TRUE(Manager().TopViewOn()) << "the panel's choice shows at once in a match";
}

TEST_F(SettingsScreenTest, F11TogglesFullScreenThroughTheWindowsHook) {
    BuildScreens();
    std::vector<bool> asked;
    // Installed after the screens are built, so only the two key presses are recorded. The hook
    // holds a reference to the local vector.
    settings.applyFullscreen = [&asked](bool on) { asked.push_back(on); };
    TapKey(engine::KeyCode::F11);
    EXPECT_TRUE(settings.Get().fullscreen);
    TapKey(engine::KeyCode::F11);
    EXPECT_FALSE(settings.Get().fullscreen);
    EXPECT_EQ(asked, (std::vector<bool>{true, false})) << "the window is asked once per change";
    // The settings object outlives this test, so a hook left in place would write to a vector that
    // no longer exists.
    settings.applyFullscreen = nullptr;
}
