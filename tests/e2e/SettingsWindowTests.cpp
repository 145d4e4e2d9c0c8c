// The settings panel in the real window on a virtual X display, with real X input: opened from
// the main menu, the language and mute changed by clicks, and after a restart of the game both
// are still what the player chose. Needs Xvfb and xdotool; skipped without them.
#include "WindowSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace e2e_window;

namespace {

void Click(Session& s, int x, int y) {
    s.Hover(x, y);
    s.Xdo("click 1");
    std::this_thread::sleep_for(400ms);
}

} // namespace

TEST(SettingsWindow, ChangedInThePanelFromTheMainMenuAndKeptAfterARestart) {
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    Session s("settings", 1800);
    ASSERT_TRUE(s.Up()) << "Xvfb did not come up: " << s.XLog();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr) << "the test program gives the game a settings folder of its own";
    const std::filesystem::path file = std::filesystem::path(config) / "tessel" / "settings.json";

    ASSERT_TRUE(s.StartGame({}, "Settings from " + file.string() + ": language both, view auto, volume 100%.")) << Read(s.GameLog());
    std::this_thread::sleep_for(1500ms); // the first frames
    Click(s, 162, 507); // the main menu's "设置 Settings"
    Click(s, 800, 151); // the language list...
    Click(s, 800, 233); // ...its second entry, "English"
    Click(s, 728, 251); // mute: on
    ASSERT_TRUE(WaitFor(file, "\"muted\": true", 5s)) << Read(file) << Read(s.GameLog());
    EXPECT_NE(Read(file).find("\"language\": \"en\""), std::string::npos) << Read(file);
    s.StopGame();

    ASSERT_TRUE(s.StartGame({}, "Settings from " + file.string() + ": language en, view auto, volume 100%, muted."))
        << Read(s.GameLog());
    EXPECT_EQ(Count(Read(s.GameLog()), "[warning] The settings"), 0) << Read(s.GameLog());
}
