/*
 * Drives AutoAdSettings::Receiver, which takes newline-separated text commands, and checks what
 * each line changes, logs and announces. The state under test is spread over the settings
 * component and the shared AdComponent, so Take copies both into one comparable Snapshot. A
 * HostScope opens each test and a HostWorld made after it supplies the components. RefreshCounter
 * counts refresh announcements, and a LogCapture made just before the action sees only that
 * action's output. Tables of lines cover accepted, rejected and blank input.
 */
#include "../HostTestSupport.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceInput.h"
#include "host/commands/SetPlatform.h"

#include <gtest/gtest.h>

using engine::LogCapture;
using engine::LogLevel;
using host::AdComponent;
using host::AppPlatform;
using host::AutoAdSettings;
using host::GamePlatform;
using hosttest::HostScope;
using hosttest::HostWorld;

namespace {

// Counts OnRefresh while it lives.
struct RefreshCounter {
    int count = 0;
    // Subscribes while the object is being built and captures this, so a counter has to stay where
    // it was made. count is declared first and is therefore already 0 when a refresh can arrive.
    engine::EventHandle handle = AutoAdSettings::SubscribeRefresh([this] { ++count; });
    ~RefreshCounter() { AutoAdSettings::UnsubscribeRefresh(handle); }
};

// The settings a command could change.
struct Snapshot {
    GamePlatform platform;
    int orientation;
    bool eye;
    bool simulated;
    bool icon;
    AppPlatform app;
    // The defaulted comparison covers all fields, so a command that changes one of them by mistake
    // makes two snapshots differ, and a field added later joins in by itself.
    bool operator==(const Snapshot&) const = default;
};

// Copies the values, so a snapshot taken before a command is not touched by it. The braces follow
// the field order of Snapshot; three of the fields are bool, so swapping two of them would still
// compile.
Snapshot Take(const AutoAdSettings& s) {
    const AdComponent& a = AdComponent::Instance();
    return {s.Platform(), s.Orientation(), s.EyePanelActive(), a.simulatedRewards, a.rewardIcon, a.CurrentAppPlatform()};
}

} // namespace

TEST(AutoAdSettings, FirstRunAppliesTheScenePlatform) {
    HostScope scope;
    // Stands before the world so that errors logged while the world is set up are counted too.
    LogCapture log;
    HostWorld w(GamePlatform::Harmony);
    EXPECT_EQ(AutoAdSettings::Instance(), w.settings);
    EXPECT_EQ(w.settings->Owner().Name(), "AutoAdSettings");
    EXPECT_EQ(AdComponent::Instance().CurrentAppPlatform(), AppPlatform::Harmony);
    // 108 is the number of GamePlatform::Harmony; the argument table further down selects Harmony
    // with the same number.
    EXPECT_EQ(AdComponent::Instance().gamePlatformType, 108) << "the refresh step wrote the platform";
    EXPECT_TRUE(w.world.Find("AutoAdSettings")->SurvivesSceneLoad());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(AutoAdSettings, OrientationComesFromTheScreenAndItsNameIsLogged) {
    HostScope scope;
    struct Case {
        engine::Vec2 screen;
        int orientation;
        const char* name;
    };
    // The square screen settles the tie: 800 by 800 gives 1 like 720 by 1280, while 1280 by 720
    // gives 0.
    for (const Case c : {Case{{1280, 720}, 0, "Landscape"}, Case{{720, 1280}, 1, "Portrait"}, Case{{800, 800}, 1, "Portrait"}}) {
        engine::DeviceInput::Current().SetScreenSize(c.screen);
        // The name is logged while the world is made, so the capture has to exist first. A new one
        // for each case keeps the expected count at 1.
        LogCapture log;
        HostWorld w;
        EXPECT_EQ(w.settings->Orientation(), c.orientation) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Debug, c.name), 1) << c.name;
    }
    // The last case leaves a square screen behind. The landscape size is put back because a later
    // test expects orientation 0 from a new world.
    engine::DeviceInput::Current().SetScreenSize({1280, 720});
}

TEST(AutoAdSettings, ThreeLinesWithAnEmptyOneRunInOrderWithOneRefresh) {
    HostScope scope;
    HostWorld w;
    // Switched on first, so that the final "EyePanel false" has something to change.
    w.settings->SetEyePanelActive(true);
    std::vector<GamePlatform> changes;
    // Runs in the middle of the SetPlatform command. Finding simulatedRewards still false there
    // proves the order of the lines, which the end state alone could not show.
    const auto h = host::SetPlatform::SubscribePlatformChanged([&](GamePlatform p) {
        changes.push_back(p);
        EXPECT_FALSE(AdComponent::Instance().simulatedRewards) << "SetPlatform runs before Reward";
    });
    RefreshCounter refresh;
    LogCapture log;
    // Mixes both kinds of line break. The pair of newlines leaves an empty piece that is dropped,
    // so three commands run, and the refresh comes once for the whole text instead of once per
    // line.
    w.settings->Receiver("SetPlatform Harmony\r\nReward True\n\nEyePanel false");
    // The callback refers to the local vector, so it must be gone before the test returns.
    host::SetPlatform::UnsubscribePlatformChanged(h);
    EXPECT_EQ(refresh.count, 1);
    EXPECT_EQ(changes, std::vector<GamePlatform>{GamePlatform::Harmony});
    EXPECT_EQ(w.settings->Platform(), GamePlatform::Harmony);
    EXPECT_TRUE(AdComponent::Instance().simulatedRewards);
    // Reward drives two flags in opposite directions: True turns simulated rewards on and the
    // reward icon off.
    EXPECT_FALSE(AdComponent::Instance().rewardIcon);
    EXPECT_FALSE(w.settings->EyePanelActive());
    EXPECT_FALSE(w.eye->Enabled());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(AutoAdSettings, CommandsWithoutArgumentsLogTheirValue) {
    HostScope scope;
    HostWorld w(GamePlatform::Oppo);
    // 7 is a value that no screen shape in these tests produces, so the bare command below must be
    // reading the stored setting.
    w.settings->SetOrientation(7);
    struct Case {
        const char* line;
        const char* logged;
    };
    // A command name alone is a query. Reward answers with its value and a usage note in Chinese:
    // True gives rewards directly without the reward badge, False does the opposite.
    const Case cases[] = {
        {"SetPlatform", "Current Platform:Oppo"},
        {"Reward", "False\nTrue 表示直接发放奖励，无激励角标;False 反之"},
        {"EyePanel", "True"},
        {"SetOrientation", "7"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        w.settings->Receiver(c.line);
        // An assertion rather than an expectation, since the next line indexes the first record.
        ASSERT_EQ(log.Of(LogLevel::Debug).size(), 1u) << c.line;
        EXPECT_EQ(log.Of(LogLevel::Debug)[0].message, c.logged) << c.line;
    }
}

TEST(AutoAdSettings, OneArgumentSetsTheValue) {
    HostScope scope;
    HostWorld w;
    // The expected state after the line, in full, so that a command which also disturbs another
    // setting fails its row.
    struct Case {
        const char* line;
        GamePlatform platform;
        int orientation;
        bool eye;
        bool simulated;
        AppPlatform app;
    };
    // Each row starts from Hw, orientation 0, eye on, no simulated rewards, Android.
    const Case cases[] = {
        {"SetPlatform Harmony", GamePlatform::Harmony, 0, true, false, AppPlatform::Harmony},
        {"SetPlatform 108", GamePlatform::Harmony, 0, true, false, AppPlatform::Harmony},
        // One rule for leading zeros, however many: 9 of them used to be the limit.
        {"SetPlatform 000000108", GamePlatform::Harmony, 0, true, false, AppPlatform::Harmony},
        {"SetPlatform 0000000108", GamePlatform::Harmony, 0, true, false, AppPlatform::Harmony},
        {"SetPlatform 00000000000000000000000000104", GamePlatform::Google, 0, true, false, AppPlatform::Android},
        {"SetPlatform W4399", GamePlatform::W4399, 0, true, false, AppPlatform::Android},
        {"SetPlatform 104", GamePlatform::Google, 0, true, false, AppPlatform::Android},
        {"SetOrientation 7", GamePlatform::Hw, 7, true, false, AppPlatform::Android},
        {"SetOrientation -3", GamePlatform::Hw, -3, true, false, AppPlatform::Android},
        {"EyePanel FALSE", GamePlatform::Hw, 0, false, false, AppPlatform::Android},
        {"EyePanel fAlSe", GamePlatform::Hw, 0, false, false, AppPlatform::Android},
        {"Reward tRUE", GamePlatform::Hw, 0, true, true, AppPlatform::Android},
    };
    for (const Case& c : cases) {
        // Puts back the common starting state through the commands themselves, so rows do not
        // depend on each other. It runs before the capture is made, which keeps its output out of
        // the error count.
        w.settings->Receiver("SetPlatform Hw\nSetOrientation 0\nEyePanel True\nReward False");
        LogCapture log;
        w.settings->Receiver(c.line);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.line;
        const Snapshot s = Take(*w.settings);
        EXPECT_EQ(s.platform, c.platform) << c.line;
        EXPECT_EQ(s.orientation, c.orientation) << c.line;
        EXPECT_EQ(s.eye, c.eye) << c.line;
        EXPECT_EQ(s.simulated, c.simulated) << c.line;
        // The icon needs no column of its own because it is the opposite of simulated: "Reward
        // tRUE" expects simulated true and icon false.
        EXPECT_EQ(s.icon, !c.simulated) << c.line;
        EXPECT_EQ(s.app, c.app) << c.line;
    }
}

// Every hostile line is one invalid token: logged, nothing changes, one refresh.
TEST(AutoAdSettings, HostileLinesChangeNothingAndLaterLinesStillRun) {
    HostScope scope;
    HostWorld w(GamePlatform::Vivo);
    // Far longer than the 200 bytes a message shows. It serves once as an unknown command name and
    // once as an argument.
    const std::string huge(200000, 'A');
    // The elements are std::string so that a line can hold a NUL byte. "Reward Tr", the NUL and
    // "ue" make 9 + 1 + 2 = 12 bytes, and without the explicit length the text would end at the
    // NUL.
    const std::string lines[] = {
        "SetPlatform  Harmony",      // two spaces: an empty argument and "Harmony"
        "setplatform Harmony",       // command names are case-sensitive
        "SetPlatform harmony",       // platform names too
        "SetPlatform Harmony Oppo",  // two arguments
        "SetPlatform ",              // one empty argument
        "SetPlatform 999",           // a number that names no platform
        "SetPlatform -108",
        "SetPlatform 0108x",
        "SetPlatform 0000",
        "SetPlatform 0001108",
        "SetOrientation 1.5",
        "SetOrientation 99999999999",
        "SetOrientation +",
        "SetOrientation  1",
        "EyePanel yes",
        "EyePanel True True",
        "Reward 1",
        "Reward True ",
        std::string("Reward Tr\0ue", 12),
        "SetPlatform Harmony\t",
        "SetPlatform \xe9\x00\xff",
        "\xc3\x28 \xa0\xa1",
        "\x1b[2J\x07",
        "Nothing",
        huge,
        "SetPlatform " + huge,
    };
    for (const std::string& line : lines) {
        const Snapshot before = Take(*w.settings);
        RefreshCounter refresh;
        LogCapture log;
        // The bare SetOrientation is a probe: it changes nothing and logs the current orientation,
        // which shows that a refused line does not stop the ones after it.
        w.settings->Receiver(line + "\nSetOrientation");
        EXPECT_EQ(Take(*w.settings), before) << line.substr(0, 40);
        EXPECT_EQ(refresh.count, 1) << line.substr(0, 40);
        ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u) << line.substr(0, 40);
        // A long line is shown by its start and its length.
        const std::string shown = line.size() <= 200 ? line : line.substr(0, 200) + fmt::format("... ({} bytes)", line.size());
        // rfind with position 0 matches only at the start, so this is a prefix test that leaves
        // the wording of the reason open. For the last line the prefix holds 200 bytes followed by
        // "... (200012 bytes)", from 12 bytes of command and 200000 of argument.
        EXPECT_EQ(log.Of(LogLevel::Error)[0].message.rfind("Invalid token : " + shown + "\n ", 0), 0u) << line.substr(0, 40);
        EXPECT_EQ(log.Count(LogLevel::Debug, std::to_string(before.orientation)), 1) << "the next line ran";
    }
}

TEST(AutoAdSettings, LinesAreNotTrimmedAndOnlyEmptyPiecesDrop) {
    HostScope scope;
    HostWorld w;
    RefreshCounter refresh;
    LogCapture log;
    // Only empty pieces come out of this text, and none out of the next. No command runs, yet each
    // call still announces one refresh, hence 2.
    w.settings->Receiver("\r\n\r\n");
    w.settings->Receiver("");
    EXPECT_EQ(refresh.count, 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "nothing ran";
    // The leading space belongs to the line, so the name before the first space is empty and
    // matches no command. The message shows two spaces: its own and the one from the line.
    w.settings->Receiver(" SetOrientation 1");
    EXPECT_EQ(log.Count(LogLevel::Error, "Invalid token :  SetOrientation 1"), 1);
    EXPECT_EQ(w.settings->Orientation(), 0);
}

TEST(AutoAdSettings, TheHostReachesItThroughItsObjectsName) {
    HostScope scope;
    HostWorld w;
    RefreshCounter refresh;
    // Addresses the component as the host does, by object name and message name, so renaming
    // either one would cut the host off. The message has the same effect as a direct call, with
    // one refresh.
    EXPECT_TRUE(w.world.SendMessage("AutoAdSettings", "Receiver", "SetOrientation 1"));
    EXPECT_EQ(w.settings->Orientation(), 1);
    EXPECT_EQ(refresh.count, 1);
}

TEST(AutoAdSettings, ASecondInstanceInALaterSceneRemovesItselfAndTheFirstKeepsItsSettings) {
    HostScope scope;
    HostWorld w(GamePlatform::Oppo);
    // Together with Oppo this gives the first instance settings that the second, made for Harmony,
    // could not leave in place if it took over.
    w.settings->Receiver("SetOrientation 7");
    engine::Ref<AutoAdSettings> second;
    // The callback builds the scene when it is loaded, not here. second is a Ref, so it turns
    // false once the component is destroyed instead of dangling.
    w.world.RegisterScene("Later", [&](engine::World& world) {
        second = world.CreateObject("Later").AddComponent<AutoAdSettings>(GamePlatform::Harmony);
    });
    RefreshCounter refresh;
    w.world.LoadScene("Later");
    // Two frames pass before the checks, which leaves room for a removal that is not carried out
    // at once.
    w.world.Step();
    w.world.Step();
    EXPECT_FALSE(second) << "removed";
    ASSERT_NE(w.world.Find("Later"), nullptr) << "its object stays, with its name";
    EXPECT_EQ(AutoAdSettings::Instance(), w.settings) << "the first survived the scene load";
    EXPECT_EQ(w.world.Find("AutoAdSettings"), &w.settings->Owner());
    EXPECT_EQ(w.settings->Platform(), GamePlatform::Oppo);
    EXPECT_EQ(w.settings->Orientation(), 7);
    EXPECT_EQ(refresh.count, 0) << "the second never applied its platform";
    // Android belongs to the first instance's Oppo. Harmony here would mean that the second had
    // applied its own platform.
    EXPECT_EQ(AdComponent::Instance().CurrentAppPlatform(), AppPlatform::Android);
}
