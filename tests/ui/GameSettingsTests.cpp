// The settings file: what a change writes is what the next start reads; a damaged file gives the
// defaults and says so once; a folder that cannot be written leaves the game playing with the
// run's settings and says once that they are not saved; and the settings reach what they set.
#include "../match/MatchTestSupport.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/text/Language.h"
#include "ui/GameSettings.h"
#include "ui/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace game;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string rather than an error, so callers that need
// the file to exist have to check that separately.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The folders are made first because ofstream creates only the file. The temporary stream closes
// at the end of its statement, so the text is on disk before the caller loads it.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Every setting away from its default.
Settings Changed() {
    // A field left at its default would still compare equal after a round trip that lost it, so a
    // new setting needs a line here to be covered.
    Settings s;
    s.language = engine::Language::English;
    s.view = ViewSetting::Top;
    s.volume = 0.3f;
    s.muted = true;
    s.fullscreen = true;
    s.coordinates = true;
    s.moveNumbers = true;
    s.palette = PlayerPalette::ColourBlind;
    s.hintsVsComputer = true;
    // Four seats although the match has three players: the file holds a list of four whatever the
    // player count.
    s.lastSetup = {MatchMode::Training, 3, 9, {ai::Seat::ComputerHard, ai::Seat::Person, ai::Seat::ComputerEasy, ai::Seat::ComputerMedium}};
    return s;
}

// The settings object is shared by the whole process, so whatever a test loads or changes outlives
// it unless it is reset. The destructor resets it and then deletes the test's own folder.
class GameSettingsTest : public ::testing::Test {
protected:
    // The process id and the test's name keep runs that go on side by side, and tests within one
    // run, out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("tessel-settings-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path file = dir / "tessel" / "settings.json";
    GameSettings& settings = GameSettings::Current();
    engine::LogCapture log;

    ~GameSettingsTest() override {
        settings.Reset();
        fs::remove_all(dir);
    }
};

} // namespace

TEST_F(GameSettingsTest, WhatAChangeWritesTheNextStartReads) {
    settings.Load(file);
    EXPECT_EQ(settings.Get(), Settings{}) << "no file yet: the defaults";
    EXPECT_FALSE(fs::exists(file)) << "nothing is written before a change";
    settings.Change([](Settings& s) { s = Changed(); });
    ASSERT_TRUE(fs::exists(file)) << "the folders are made";
    // Stands for a restart: without it the values checked below could be those still in memory
    // instead of those read from the file.
    settings.Reset();
    settings.Load(file);
    EXPECT_EQ(settings.Get(), Changed());
    EXPECT_EQ(engine::CurrentLanguage(), engine::Language::English) << "the language read is the one shown";
    // The volume read back is 0.3, but mute wins, so the gain is 0.
    EXPECT_EQ(engine::AudioDevice::MasterGain(), 0.0f) << "muted";
    EXPECT_EQ(GameManager::ViewChoice(), true) << "matches start from above";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_TRUE(settings.TakeNotices().empty());
    const std::string text = ReadFile(file);
    // The round trip above would also pass if writer and reader agreed on different spellings.
    // Looking for the raw text pins the keys and values that files already on players' disks use.
    for (const char* key : {"\"language\": \"en\"", "\"view\": \"top\"", "\"palette\": \"colourblind\"", "\"mode\": \"training\"",
                            "\"hintsVsComputer\": true", "\"moveNumbers\": true", "\"seats\""})
        EXPECT_NE(text.find(key), std::string::npos) << key << " in\n" << text;
}

TEST_F(GameSettingsTest, ADamagedFileGivesTheDefaultsAndSaysSoOnce) {
    // Each row is one whole file and a part of the warning it must cause. The faults cover broken
    // syntax, a wrong top-level type, and single keys with a wrong type or a value out of range.
    struct Case {
        const char* text;
        const char* fault; // the log line names it
    } const cases[] = {
        {"", "not JSON"},
        {"{\"volume\": 0.5", "not JSON"},
        {"[1, 2]", "not a JSON object"},
        {"{\"volume\": 1.5}", "\"volume\" must be a number from 0 to 1"},
        {"{\"volume\": \"loud\"}", "\"volume\" must be a number"},
        {"{\"muted\": 1}", "\"muted\" must be true or false"},
        {"{\"language\": \"fr\"}", "\"language\" must be \"zh\", \"en\" or \"both\""},
        {"{\"view\": true}", "\"view\" must be \"auto\", \"slanted\" or \"top\""},
        {"{\"palette\": \"red\"}", "\"palette\" must be \"standard\" or \"colourblind\""},
        {"{\"lastSetup\": 3}", "\"lastSetup\" must be an object"},
        {"{\"lastSetup\": {\"players\": 5}}", "\"lastSetup.players\" must be a whole number from 2 to 4"},
        {"{\"lastSetup\": {\"lines\": 4}}", "\"lastSetup.lines\" must be a whole number from 5 to 19"},
        {"{\"lastSetup\": {\"players\": 2.5}}", "\"lastSetup.players\" must be a whole number"},
        {"{\"lastSetup\": {\"seats\": [\"person\"]}}", "\"lastSetup.seats\" must be a list of 4 seats"},
        {"{\"lastSetup\": {\"seats\": [\"person\", \"person\", \"person\", \"god\"]}}", "\"lastSetup.seats\" must be a list"},
        {"{\"muted\": true, \"volume\": -0.1}", "\"volume\" must be a number from 0 to 1"},
    };
    // The rounds share one file and one settings object, so each starts by clearing both the
    // settings and the log. Otherwise the counts of one warning and one notice would add up across
    // rows.
    for (const Case& c : cases) {
        settings.Reset();
        log.Clear();
        WriteFile(file, c.text);
        settings.Load(file);
        EXPECT_EQ(settings.Get(), Settings{}) << c.text;
        // The last row shows why this matters: its "muted": true is valid and comes before the bad
        // volume. Applying keys as they are read would leave the gain at 0, so the whole file has
        // to be checked first.
        EXPECT_FALSE(engine::AudioDevice::MasterGain() == 0.0f) << c.text << ": nothing of a damaged file is applied";
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1) << c.text;
        EXPECT_NE(log.Of(engine::LogLevel::Warning)[0].message.find(c.fault), std::string::npos)
            << c.text << ": " << log.Of(engine::LogLevel::Warning)[0].message;
        const std::vector<std::string> notices = settings.TakeNotices();
        ASSERT_EQ(notices.size(), 1u) << c.text;
        EXPECT_EQ(notices[0], "设置文件已损坏，已恢复默认设置 The settings file was damaged: the defaults are back");
        // += appends to the path without a separator, giving settings.json.bad, and it works on a
        // temporary copy, so `file` itself is unchanged.
        EXPECT_EQ(ReadFile(fs::path(file) += ".bad"), c.text) << "the damaged file is kept beside";

        // Replaced by the defaults: the next start reads them and says nothing.
        settings.Reset();
        log.Clear();
        settings.Load(file);
        EXPECT_EQ(settings.Get(), Settings{}) << c.text;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << c.text << ": said once, not at every start";
        EXPECT_TRUE(settings.TakeNotices().empty()) << c.text;
    }
}

TEST_F(GameSettingsTest, MissingAndUnknownKeysKeepTheirDefaultsAndTheRestIsRead) {
    // Three kinds of gap in one file: top-level keys that are absent, a key the game does not
    // know, and a lastSetup that gives only its lines. None of them counts as damage.
    WriteFile(file, "{\"volume\": 0.25, \"future\": {\"x\": 1}, \"lastSetup\": {\"lines\": 19}}");
    settings.Load(file);
    Settings expected;
    expected.volume = 0.25f;
    expected.lastSetup.lines = 19;
    EXPECT_EQ(settings.Get(), expected);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_FLOAT_EQ(engine::AudioDevice::MasterGain(), 0.25f);
}

TEST_F(GameSettingsTest, AFolderThatCannotBeWrittenPlaysOnAndSaysOnce) {
    // A plain file in the folder's place makes creating the folder fail for any user. Taking away
    // write permission would not stop a test run as root.
    WriteFile(dir / "tessel", "a file where the folder should be");
    settings.Load(file);
    EXPECT_EQ(settings.Get(), Settings{});
    settings.Change([](Settings& s) { s.volume = 0.5f; });
    settings.Change([](Settings& s) { s.muted = true; });
    // Switches the mute of the line before off again, so the gain checked below is 0.5 and not 0.
    // It is also the third change that cannot be saved, against one expected warning.
    settings.ToggleMuted();
    EXPECT_TRUE(settings.Unsaved());
    EXPECT_FLOAT_EQ(settings.Get().volume, 0.5f) << "the run keeps its settings";
    EXPECT_FLOAT_EQ(engine::AudioDevice::MasterGain(), 0.5f) << "and plays by them";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "The settings are not saved"), 1) << "said once, not at every change";
    const std::vector<std::string> notices = settings.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // reason after the colon open.
    EXPECT_EQ(notices[0].rfind("设置未能保存 Settings are not saved: ", 0), 0u) << notices[0];

    // With the plain file gone the folder can be made, and the next change has to try saving again
    // instead of remembering the earlier failure.
    fs::remove(dir / "tessel");
    settings.Change([](Settings& s) { s.volume = 0.75f; });
    EXPECT_FALSE(settings.Unsaved()) << "a later change saves once it can";
    EXPECT_NE(ReadFile(file).find("\"volume\": 0.75"), std::string::npos);
}

TEST_F(GameSettingsTest, TheFileLivesUnderTheConfigFolder) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // Copied before the first setenv, which may invalidate the pointers getenv returned.
    // Afterwards the pointers serve only to tell whether each variable was set.
    const std::string savedConfig = config ? config : "", savedHome = home ? home : "";
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    ::setenv("HOME", "/home/p", 1);
    EXPECT_EQ(GameSettings::DefaultPath(), "/cfg/tessel/settings.json");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(GameSettings::DefaultPath(), "/home/p/.config/tessel/settings.json") << "a relative folder is ignored";
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(GameSettings::DefaultPath(), "/home/p/.config/tessel/settings.json");
    // A variable that was not set is removed again rather than left as an empty string, so later
    // tests see the environment they started with.
    config ? (void)::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1) : (void)::unsetenv("XDG_CONFIG_HOME");
    home ? (void)::setenv("HOME", savedHome.c_str(), 1) : (void)::unsetenv("HOME");
}
