#pragma once
// Helpers of the tests that drive the real game window on a virtual X display (Xvfb) with real X
// input (xdotool): child processes with their standard error in a file, reading and waiting for
// log lines, and a whole session (the display, the game, xdotool, screenshots).

#include "engine/render/ImageFile.h"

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

namespace e2e_window {

using namespace std::chrono_literals;

inline bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process with its standard error in a file (and its standard input from one, when
// given); stopped (TERM, then KILL) when it goes.
class Child {
public:
    Child(std::vector<std::string> argv, const std::vector<std::string>& extraEnv, const std::filesystem::path& errFile,
          const std::filesystem::path& inFile = {}) {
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
        if (!inFile.empty()) posix_spawn_file_actions_addopen(&actions, 0, inFile.c_str(), O_RDONLY, 0);
        if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() { Stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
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

inline std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// Waits until the file holds `text` at least `times` times, up to `limit`.
inline bool WaitFor(const std::filesystem::path& file, const std::string& text, std::chrono::milliseconds limit,
                    int times = 1) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (Count(Read(file), text) >= times) return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

inline int Luma(engine::Rgba8 c) { return (int(c.r) * 3 + int(c.g) * 6 + int(c.b)) / 10; }

// A virtual display of 1280 x 720 with the game in a window filling it.
//
//   Session s("bridge", 1000);                 // display :1000 + pid % 400
//   s.StartGame({"--match", "training"}, "A training match has started");
//   s.Xdo("mousemove 640 390"); s.Xdo("click 1");
//   engine::Image shot = s.Screenshot();       // rows from the bottom, as ImageFile reads them
class Session {
public:
    Session(const std::string& name, int displayBase)
        : display(":" + std::to_string(displayBase + ::getpid() % 400)),
          xErr(std::filesystem::temp_directory_path() / ("tessel-e2e-" + name + "-xvfb-" + std::to_string(::getpid()) + ".err")),
          gameErr(std::filesystem::temp_directory_path() / ("tessel-e2e-" + name + "-" + std::to_string(::getpid()) + ".err")),
          shot(std::filesystem::temp_directory_path() / ("tessel-e2e-" + name + "-" + std::to_string(::getpid()) + ".png")),
          x({"Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {}, xErr) {
        for (int i = 0; i < 50 && !up; ++i) {
            up = x.Started() && Xdo("getdisplaygeometry") == 0;
            if (!up) std::this_thread::sleep_for(100ms);
        }
    }
    ~Session() {
        game.reset();
        x.Stop();
        std::filesystem::remove(xErr);
        std::filesystem::remove(gameErr);
        std::filesystem::remove(shot);
    }

    bool Up() const { return up; }
    const std::filesystem::path& GameLog() const { return gameErr; }
    std::string XLog() const { return Read(xErr); }

    // Starts the game with these arguments (its standard input from `inFile`, when given), waits
    // for `startedLine` in its log, then moves its window to the corner and focuses it. False when
    // the line did not come.
    bool StartGame(std::vector<std::string> args, const std::string& startedLine, const std::filesystem::path& inFile = {}) {
        args.insert(args.begin(), TESSEL_EXECUTABLE);
        args.insert(args.end(), {"--size", "1280x720"});
        game = std::make_unique<Child>(args, std::vector<std::string>{"DISPLAY=" + display, "SDL_VIDEODRIVER=x11",
                                                                    "ALSOFT_DRIVERS=null"},
                                       gameErr, inFile);
        if (!game->Started() || !WaitFor(gameErr, startedLine, 30s)) return false;
        const std::string window = "$(DISPLAY=" + display + " xdotool search --sync --name Tessel | head -n 1)";
        Xdo("windowmove " + window + " 0 0");
        Xdo("windowfocus --sync " + window);
        return true;
    }
    int StopGame() { return game ? game->Stop() : -1; }

    int Xdo(const std::string& args) const {
        return std::system(("DISPLAY=" + display + " xdotool " + args + " >/dev/null 2>&1").c_str());
    }
    // Moves the mouse to (x, y) in two steps, so the window sees it move, and lets a few frames pass.
    void Hover(int px, int py) const {
        Xdo("mousemove " + std::to_string(px - 7) + " " + std::to_string(py));
        std::this_thread::sleep_for(250ms);
        Xdo("mousemove " + std::to_string(px) + " " + std::to_string(py));
        std::this_thread::sleep_for(250ms);
    }
    // The whole display; empty when ImageMagick's import failed.
    engine::Image Screenshot() const {
        if (std::system(("DISPLAY=" + display + " import -window root \"" + shot.string() + "\"").c_str()) != 0) return {};
        return engine::ImageFile::Read(shot);
    }

private:
    std::string display;
    std::filesystem::path xErr, gameErr, shot;
    Child x;
    std::unique_ptr<Child> game;
    bool up = false;
};

} // namespace e2e_window
