// The real game window on a virtual X display, driven by real X input events: a two-player
// traditional match on 9 lines, two stones placed by clicking, two passes with the P key.
// Needs Xvfb, xdotool and ImageMagick's import (scripts/install-deps.sh); skipped without them.
#include "engine/render/ImageFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// A child process with its standard error in a file; killed (TERM, then KILL) when it goes.
class Child {
public:
    Child(std::vector<std::string> argv, const std::vector<std::string>& extraEnv, const std::filesystem::path& errFile) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() { Stop(); }
    bool Started() const { return pid > 0; }
    // Asks the child to end; the exit code, or -1 when it had to be killed.
    int Stop() {
        if (pid <= 0) return exitCode;
        ::kill(pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 50; ++i) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(100ms);
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        pid = -1;
        return exitCode = -1;
    }

private:
    pid_t pid = -1;
    int exitCode = -1;
};

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits until the file holds `text`, up to `limit`.
bool WaitFor(const std::filesystem::path& file, const std::string& text, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (Read(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

int Luma(engine::Rgba8 c) { return (int(c.r) * 3 + int(c.g) * 6 + int(c.b)) / 10; }

} // namespace

TEST(MatchWindow, TwoPlayersPlaceByClickingAndEndTheMatchByPassingTwice) {
    if (!Have("Xvfb") || !Have("xdotool") || !Have("import")) GTEST_SKIP() << "needs Xvfb, xdotool and import";
    const auto tmp = std::filesystem::temp_directory_path();
    const std::string id = std::to_string(::getpid());
    const std::string display = ":" + std::to_string(40 + ::getpid() % 500);
    const auto xErr = tmp / ("tessel-e2e-xvfb-" + id + ".err");
    const auto gameErr = tmp / ("tessel-e2e-match-" + id + ".err");
    const auto shot = tmp / ("tessel-e2e-match-" + id + ".png");

    Child x({"Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {}, xErr);
    ASSERT_TRUE(x.Started());
    const std::string env = "DISPLAY=" + display;
    bool up = false;
    for (int i = 0; i < 50 && !up; ++i) {
        up = std::system(("DISPLAY=" + display + " xdotool getdisplaygeometry >/dev/null 2>&1").c_str()) == 0;
        if (!up) std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(up) << "Xvfb did not come up: " << Read(xErr);

    Child game({TESSEL_EXECUTABLE, "--match", "traditional", "--players", "2", "--lines", "9", "--size", "1280x720"},
               {env, "SDL_VIDEODRIVER=x11", "ALSOFT_DRIVERS=null"}, gameErr);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(WaitFor(gameErr, "A traditional match has started: 2 players, 9 lines.", 30s)) << Read(gameErr);

    auto xdo = [&](const std::string& args) {
        return std::system(("DISPLAY=" + display + " xdotool " + args + " >/dev/null 2>&1").c_str());
    };
    // The window fills the display; the board's middle is near the screen's middle.
    const std::string window = "$(DISPLAY=" + display + " xdotool search --sync --name Tessel | head -n 1)";
    xdo("windowmove " + window + " 0 0");
    xdo("windowfocus --sync " + window);
    const int cx = 640;
    const int cy = 390;
    const int white = cx + 150;
    for (const int x : {cx, white}) {
        xdo("mousemove " + std::to_string(x - 7) + " " + std::to_string(cy));
        std::this_thread::sleep_for(300ms);
        xdo("mousemove " + std::to_string(x) + " " + std::to_string(cy));
        std::this_thread::sleep_for(300ms);
        xdo("click 1");
        std::this_thread::sleep_for(400ms);
    }
    xdo("mousemove 5 5");
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(std::system(("DISPLAY=" + display + " import -window root \"" + shot.string() + "\"").c_str()), 0);
    const engine::Image image = engine::ImageFile::Read(shot);
    std::filesystem::remove(shot);
    ASSERT_EQ(image.width, 1280);
    // Rows count from the bottom in the image; the stones sit at the snapped intersections near
    // the clicks, so look for the darkest and the brightest pixel around each.
    auto extreme = [&](int x0, int y0, bool darkest) {
        int best = darkest ? 255 : 0;
        for (int y = y0 - 30; y <= y0 + 30; ++y)
            for (int x = x0 - 30; x <= x0 + 30; ++x) {
                const int l = Luma(image.At(x, image.height - 1 - y));
                best = darkest ? std::min(best, l) : std::max(best, l);
            }
        return best;
    };
    EXPECT_LT(extreme(cx, cy, true), 40) << "black's stone under the first click";
    EXPECT_GT(extreme(white, cy, false), 215) << "white's stone under the second click";

    xdo("key p");
    std::this_thread::sleep_for(400ms);
    xdo("key p");
    EXPECT_TRUE(WaitFor(gameErr, "The match has ended: every player passed in a row.", 10s)) << Read(gameErr);
    EXPECT_EQ(game.Stop(), 0) << Read(gameErr);
    std::filesystem::remove(gameErr);
    std::filesystem::remove(xErr);
}
