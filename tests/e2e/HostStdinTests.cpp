// The real game with --host-stdin: host lines piped into its standard input reach the settings
// on the main thread while it runs, and their effects show in its log.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The game with its standard input and error on pipes.
struct RunningGame {
    pid_t pid = -1;
    int in = -1;  // the game's standard input
    int err = -1; // the game's standard error
    std::string log;

    explicit RunningGame(const std::vector<std::string>& args) {
        int inPipe[2];
        int errPipe[2];
        if (::pipe(inPipe) != 0 || ::pipe(errPipe) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(inPipe[0], 0);
            ::dup2(errPipe[1], 2);
            ::close(inPipe[1]);
            ::close(errPipe[0]);
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ::setenv("ALSOFT_DRIVERS", "null", 1);
            std::vector<char*> argv{const_cast<char*>(TESSEL_EXECUTABLE)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(TESSEL_EXECUTABLE, argv.data());
            ::_exit(127);
        }
        ::close(inPipe[0]);
        ::close(errPipe[1]);
        in = inPipe[1];
        err = errPipe[0];
    }

    void Send(const std::string& text) const { ASSERT_EQ(::write(in, text.data(), text.size()), ssize_t(text.size())); }

    // Reads the log until it holds `text` or the game has had `seconds` (a safety net, not a timing).
    bool WaitFor(const std::string& text, int seconds = 60) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (log.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until) return false;
            pollfd p{err, POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(err, buffer, sizeof buffer);
            if (n <= 0) return log.find(text) != std::string::npos;
            log.append(buffer, std::size_t(n));
        }
        return true;
    }

    // Asks the game to close as a window manager would, and returns its exit code.
    int Stop() {
        ::kill(pid, SIGTERM);
        WaitFor("\x01never", 10); // drain the rest of the log until the pipe closes
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    ~RunningGame() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (in >= 0) ::close(in);
        if (err >= 0) ::close(err);
    }
};

} // namespace

TEST(HostStdin, PipedHostLinesConfigureTheRunningGame) {
    RunningGame game({"--host-stdin", "--size", "320x200"});
    ASSERT_GT(game.pid, 0);
    game.Send("SetPlatform Harmony\nEyePanel True\n");
    game.Send("SetPlatform\nEyePanel\n");
    ASSERT_TRUE(game.WaitFor("[info] Current Platform:Harmony\n")) << game.log;
    ASSERT_TRUE(game.WaitFor("[info] Current Platform:Harmony\n[info] True\n")) << game.log;
    game.Send("EyePanel False\nEyePanel\nSetPlatform  Harmony\n");
    ASSERT_TRUE(game.WaitFor("[error] Invalid token : SetPlatform  Harmony\n")) << game.log;
    EXPECT_NE(game.log.find("[info] False\n"), std::string::npos) << game.log;
    EXPECT_NE(game.log.find("[info] Init CmdManager\n"), std::string::npos) << game.log;
    EXPECT_EQ(game.Stop(), 0) << game.log;
    EXPECT_EQ(game.log.find("[error]"), game.log.find("[error] Invalid token")) << "no other error: " << game.log;
}
