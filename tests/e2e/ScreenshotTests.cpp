/*
 * Runs the real game through the shell and judges it by its exit code, its standard error and the
 * picture it writes. The picture tests sample a few rows or compare two whole images, counting
 * pixels against loose thresholds so that small drawing differences do not fail them. Bad options
 * and surroundings go through a table of cases that expects a single line of error for each. File
 * names carry the process id, and a test removes its pictures once it reaches its end.
 */
#include "engine/render/ImageFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// The exitCode stays at -1 unless a run ends with a normal exit status.
struct Result {
    int exitCode = -1;
    std::string errors;
};

// Runs the real game with arguments (and environment settings in front), capturing stderr.
Result RunGame(const std::string& args, const std::string& env = {}) {
    // The env text goes unquoted in front of the executable, so it can hold assignments such as
    // TESSEL_ANALYSIS=gpu or a whole "env -u NAME" command that launches the game.
    const auto errFile = std::filesystem::temp_directory_path() / ("tessel-e2e-" + std::to_string(::getpid()) + ".err");
    const std::string cmd = env + " \"" TESSEL_EXECUTABLE "\" " + args + " 2>\"" + errFile.string() + "\"";
    const int status = std::system(cmd.c_str());
    Result r;
    // Unpacks the wait status from std::system; a shell that could not be started or was ended by
    // a signal gives -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream s;
    s << in.rdbuf();
    r.errors = s.str();
    std::filesystem::remove(errFile);
    return r;
}

// Integer brightness from 0 to 255, with the weights 3, 6 and 1 adding up to 10. For example,
// (200, 150, 100) gives (600 + 900 + 100) / 10 = 160.
int Luma(engine::Rgba8 c) { return (int(c.r) * 3 + int(c.g) * 6 + int(c.b)) / 10; }

} // namespace

TEST(Screenshot, WritesAPngOfTheBoardWithoutAWindow) {
    // Per process: other checkouts may run the same test at the same time.
    const auto file = std::filesystem::temp_directory_path() / ("tessel-e2e-board-" + std::to_string(::getpid()) + ".png");
    // A picture left by an earlier process with the same id would otherwise satisfy the existence
    // check below.
    std::filesystem::remove(file);
    const Result r = RunGame("--viewer --screenshot \"" + file.string() + "\" --size 320x200 --frames 2");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_TRUE(std::filesystem::exists(file));
    const engine::Image image = engine::ImageFile::Read(file);
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 200);
    const engine::Rgba8 corner = image.At(2, 2);
    EXPECT_LT(Luma(corner), 80) << "the background around the board";
    // The board fills the middle: warm wood, and some dark grid lines and stones across a row.
    int wood = 0;
    // Both counts come from the same 120 pixels, x from 100 to 219. Wood has to be bright and
    // clearly redder than blue: (180, 130, 80) counts, while a white stone's (230, 230, 230) does
    // not, as its red and blue are equal.
    int dark = 0;
    for (int x = 100; x < 220; ++x) {
        const engine::Rgba8 c = image.At(x, 60);
        if (c.r > 150 && c.r > c.b + 50) ++wood;
        if (Luma(c) < 70) ++dark;
    }
    EXPECT_GT(wood, 40) << "mostly board (stones and lines take the rest)";
    EXPECT_GT(dark, 3) << "grid lines cross the row";
    std::filesystem::remove(file);
}

TEST(Screenshot, ControlsGalleryDrawsItsControlsAndText) {
    const auto file = std::filesystem::temp_directory_path() / ("tessel-e2e-controls-" + std::to_string(::getpid()) + ".png");
    std::filesystem::remove(file);
    const Result r = RunGame("--controls --screenshot \"" + file.string() + "\" --size 1280x720 --frames 2");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // Stricter than the exit code alone: a run that succeeds but logs a warning fails here.
    EXPECT_TRUE(r.errors.empty()) << "no warnings (missing glyphs, shaders): " << r.errors;
    const engine::Image image = engine::ImageFile::Read(file);
    ASSERT_EQ(image.width, 1280);
    // The gallery's background between the pads and the registry panel, and bright title glyphs
    // across a row near the top-left (rows count from the bottom).
    EXPECT_LT(Luma(image.At(810, 20)), 60);
    // With rows counted from the bottom, 720 - 36 = 684 lies 35 rows below the top row, 719. More
    // than 20 of the 480 sampled pixels must be bright.
    int bright = 0;
    for (int x = 20; x < 500; ++x) bright += Luma(image.At(x, 720 - 36)) > 180;
    EXPECT_GT(bright, 20) << "the title's glyphs";
    std::filesystem::remove(file);
}

TEST(Screenshot, BadInputGivesOneClearErrorAndANonZeroExit) {
    // One run of the game: args follow the executable, env precedes it, and message is a part of
    // the expected error. In the table, exit code 2 goes with refused arguments and 1 with
    // failures of the surroundings, such as missing shaders, no display or a full device.
    struct Case {
        const char* args;
        const char* env;
        int exitCode;
        const char* message;
    };
    // The shell turns \"\" into an empty argument, which differs from leaving the value out, so
    // the two --screenshot rows expect different messages. On Linux /dev/full can be opened but
    // refuses writes with "No space left on device".
    const Case cases[] = {
        {"--frobnicate", "", 2, "unknown option \"--frobnicate\""},
        {"--size 10", "", 2, "--size needs WIDTHxHEIGHT"},
        {"--screenshot", "", 2, "--screenshot needs a value"},
        {"--screenshot /tmp/tessel-e2e-none.png", "TESSEL_ASSETS=/nonexistent", 1, "The game's shaders are missing"},
        {"", "SDL_VIDEODRIVER=dummy", 1, "Could not"},
        {"--screenshot \"\"", "", 2, "--screenshot needs a file name, not an empty one"},
        {"", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", 1,
         "Could not open a window: no display (set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=offscreen"},
        {"--match chess", "", 2, "--match knows traditional and training"},
        {"--match traditional --players 5", "", 2, "--players needs 2, 3 or 4"},
        {"--match traditional --lines 1", "", 2, "--lines needs a size from 5 to 19"},
        {"--match traditional --lines 25", "", 2, "--lines needs a size from 5 to 19"},
        {"--players 3", "", 2, "--players goes with --match"},
        {"--replay \"\"", "", 2, "--replay needs a file name, not an empty one"},
        {"--screenshot /dev/full --size 64x64", "", 1, "Could not write image '/dev/full': No space left on device."},
        {"--match training --viewer", "", 2, "--match starts a match of the game"},
    };
    // The checks are EXPECT rather than ASSERT, so one failing row does not keep the later ones
    // from running.
    for (const Case& c : cases) {
        const Result r = RunGame(c.args, c.env);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << " " << c.env << ": " << r.errors;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << c.args << ": " << r.errors;
        // Exactly one newline means the message ends its line and nothing else was logged beside
        // it.
        EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << "one line: " << r.errors;
    }
}

TEST(Screenshot, TheGpuAnalysisShowsTheSameMatchAsTheCpuOne) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto cpuFile = dir / ("tessel-e2e-cpu-" + std::to_string(::getpid()) + ".png");
    const auto gpuFile = dir / ("tessel-e2e-gpu-" + std::to_string(::getpid()) + ".png");
    // Shared by both runs, so that only the analysis setting and the output file differ.
    const std::string common = " --scene match --size 320x180 --frames 2";
    const Result cpu = RunGame("--screenshot \"" + cpuFile.string() + "\"" + common);
    ASSERT_EQ(cpu.exitCode, 0) << cpu.errors;
    // Guards the comparison: if this run used the GPU as well, the two pictures would agree
    // without proving anything.
    EXPECT_EQ(cpu.errors.find("GPU"), std::string::npos) << "the CPU by default: " << cpu.errors;
    const Result gpu = RunGame("--screenshot \"" + gpuFile.string() + "\"" + common, "TESSEL_ANALYSIS=gpu");
    ASSERT_EQ(gpu.exitCode, 0) << gpu.errors;
    EXPECT_NE(gpu.errors.find("The board analysis runs on the GPU (compute shaders)."), std::string::npos) << gpu.errors;
    const engine::Image a = engine::ImageFile::Read(cpuFile);
    const engine::Image b = engine::ImageFile::Read(gpuFile);
    // The loop reads both images at the first one's coordinates, so the sizes have to match before
    // it starts.
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    // The same record played on both: the stones, the areas and the territory agree; the GPU's
    // distribution map keeps floats where the CPU's holds bytes, so the shading may differ a little.
    int far = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (std::abs(Luma(a.At(x, y)) - Luma(b.At(x, y))) > 24) ++far;
    // At 320x180 the limit is 57600 / 200 = 288, so up to 287 pixels may differ by more than 24 in
    // brightness.
    EXPECT_LT(far, a.width * a.height / 200) << "pixels far apart";
    std::filesystem::remove(cpuFile);
    std::filesystem::remove(gpuFile);
}
