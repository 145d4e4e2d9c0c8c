#pragma once
// The command line of the game. Options are one table (AppOptions.cpp): a name, whether it takes
// a value, a line of help and what it sets; adding an option is adding a row.
//
//   tessel                                   the window
//   tessel --screenshot out.png [--frames N] [--size WxH] [--demo NAME]   offscreen, no window
//   tessel --controls [--screenshot out.png]  the on-screen controls gallery instead of the board
//   tessel --host-stdin                      also reads host command lines from standard input

#include <string>
#include <vector>

namespace game {

struct AppOptions {
    std::string screenshot;   // a PNG file: render offscreen and write it, no window
    int frames = 3;           // frames to run before the screenshot
    int width = 1280;         // the screenshot's size in pixels, or the window's in points
    int height = 720;
    std::string demo = "mid19"; // the position the viewer starts with (DemoPositions.h)
    bool controls = false;      // show the controls gallery instead of the board
    bool hostStdin = false;     // host command lines from standard input
    bool help = false;

    // Fills `out` from the arguments. On a bad argument returns false and sets `error` to one line
    // naming it.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    static std::string Usage();
};

} // namespace game
