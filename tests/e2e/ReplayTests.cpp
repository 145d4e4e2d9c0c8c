// --replay FILE and --scene in the real game, offscreen: a good record plays to its end (the log
// says the result), a bad one ends the start with its error and a non-zero exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An exitCode of -1 means that no normal exit status was obtained.
struct Result {
    int exitCode = -1;
    std::string errors;
};

// Blocks until the game ends, with its standard error sent to a temporary file that is read back
// and removed. The shell parses args as written, so callers quote their paths. The file name
// depends only on the process id, so two calls at once in one process would share it.
Result RunGame(const std::string& args) {
    const auto errFile = std::filesystem::temp_directory_path() / ("tessel-e2e-replay-" + std::to_string(::getpid()) + ".err");
    const std::string cmd = "\"" TESSEL_EXECUTABLE "\" " + args + " 2>\"" + errFile.string() + "\"";
    const int status = std::system(cmd.c_str());
    Result r;
    // std::system gives a wait status rather than an exit code: on Linux an exit with 1 arrives as
    // 256, and WEXITSTATUS takes the 1 out.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream s;
    s << in.rdbuf();
    r.errors = s.str();
    std::filesystem::remove(errFile);
    return r;
}

// The temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before a game is started on it. The caller removes the file.
std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto file = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << text;
    return file;
}

} // namespace

TEST(Replay, AFinishedRecordPlaysToItsEndingAndABadOneIsRefused) {
    const auto shot = std::filesystem::temp_directory_path() / ("tessel-e2e-replay-" + std::to_string(::getpid()) + ".png");
    const auto good = Write("tessel-good-", R"({"game": "tessel", "players": 2, "size": 9, "moves": [
        {"player": 0, "x": 2, "y": 2}, {"player": 1, "x": 6, "y": 6}, {"player": 0, "x": 2, "y": 6},
        {"player": 1, "pass": true}, {"player": 0, "pass": true}]})");
    // Passes count as moves: three stones and two passes make the 5 expected in the log.
    Result r = RunGame("--replay \"" + good.string() + "\" --screenshot \"" + shot.string() + "\" --size 320x180");
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("Record played: 5 moves"), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("黑方胜"), std::string::npos) << "two black stones to one: " << r.errors;
    EXPECT_TRUE(std::filesystem::exists(shot));

    const auto illegal = Write("tessel-illegal-", R"({"game": "tessel", "players": 2, "size": 9, "moves": [
        {"player": 0, "x": 2, "y": 2}, {"player": 1, "x": 2, "y": 2.5}]})");
    // The first run left its picture under this name; if it stayed, the check below that no
    // picture exists would fail.
    std::filesystem::remove(shot);
    r = RunGame("--replay \"" + illegal.string() + "\" --screenshot \"" + shot.string() + "\"");
    EXPECT_EQ(r.exitCode, 1);
    // Compares the whole output, so an extra warning fails too. Moves are numbered from 1, so the
    // second entry, half a line from the first stone, is move 2.
    EXPECT_EQ(r.errors, "tessel: " + illegal.string() + ": Move 2: the stone at (2, 2.5) is not allowed by the rules.\n")
        << "a rule's refusal names the file too";
    EXPECT_FALSE(std::filesystem::exists(shot)) << "nothing was shown";

    r = RunGame("--replay /nonexistent/record.json --screenshot \"" + shot.string() + "\"");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("Cannot read the record /nonexistent/record.json"), std::string::npos) << r.errors;
    std::filesystem::remove(good);
    std::filesystem::remove(illegal);
    std::filesystem::remove(shot);
}

// Options that do not fit together exit with 2, while a record that cannot be played exits with 1.
TEST(Replay, SceneNeedsAScreenshotAndStartsOnlyOneMatch) {
    Result r = RunGame("--scene menu");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.errors, "tessel: --scene names the screen of a --screenshot\n");
    r = RunGame("--screenshot x.png --scene ending --match training");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.errors, "tessel: --match, --replay and --scene match|ending|review each start a match; give only one of them\n");
}
