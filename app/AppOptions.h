#pragma once
// The command line of the game. Options are one table (AppOptions.cpp): a name, whether it takes
// a value, a line of help and what it sets; adding an option is adding a row.
//
//   tessel                                   the game in its window (the menu view)
//   tessel --match traditional|training [--players N] [--lines N] [--seats LIST] [--seed N]   a match started at once
//   tessel --screenshot out.png [--frames N] [--size WxH]           offscreen, no window
//   tessel --screenshot out.png --scene menu|match|ending|review    one screen of the game
//   tessel --replay record.json              a saved match played back to its last position
//   tessel --viewer [--demo NAME]            the board viewer with a sample position
//   tessel --controls [--screenshot out.png]  the on-screen controls gallery instead of the board
//   tessel --host-stdin                      also reads host command lines from standard input
//   tessel --verbose                         also logs the host bridge and the ad framework
//   tessel --rules                           prints the worked examples of the placement rules
//   tessel --analysis gpu|cpu                 the board analysis on the GPU (or the CPU, the default)
//   tessel --move-numbers --coordinates --palette colourblind   board options for every match

#include "match/PlayerPalette.h"
#include "match/ai/Strength.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct AppOptions {
    std::string screenshot;   // a PNG file: render offscreen and write it, no window
    int frames = 3;           // frames to run before the screenshot
    int width = 1280;         // the screenshot's size in pixels, or the window's in points
    int height = 720;
    std::string demo = "mid19"; // the position the viewer starts with (DemoPositions.h)
    bool controls = false;      // show the controls gallery instead of the game
    bool viewer = false;        // show the board viewer instead of the game
    std::string match;          // "traditional" or "training": start that match at once
    int players = 2;            // the started match's player count, 2..4
    int lines = 19;             // the started match's board size, MatchConfig::MinBoardSize..MaxBoardSize
    // Who plays each seat of the started match, from "person,hard,..." (person, easy, medium, hard).
    std::array<ai::Seat, 4> seats{ai::Seat::Person, ai::Seat::Person, ai::Seat::Person, ai::Seat::Person};
    std::optional<std::uint32_t> seed; // the computer seats' seed in every match; none: fresh per match
    std::string scene;          // with --screenshot: "menu", "match", "ending" or "review"
    std::string replay;         // a move record to play into a traditional match
    bool printReadouts = false; // print the gallery's readout lines when the window closes
    bool hostStdin = false;     // host command lines from standard input
    bool verbose = false;       // log the host bridge and the ad framework (also with hostStdin)
    bool rules = false;         // print the rules' worked examples instead
    std::string analysis;       // "cpu" or "gpu"; empty: TESSEL_ANALYSIS decides, else the CPU
    // Board options for every match of the run; unset: as they are (off, standard).
    std::optional<bool> moveNumbers;
    std::optional<bool> coordinates;
    std::optional<PlayerPalette> palette;
    bool help = false;

    // Fills `out` from the arguments. On a bad argument, or one that goes only with another that is
    // missing (--players, --lines and --seats with --match, --frames with --screenshot, --demo with
    // --viewer, --print-readouts with --controls), returns false and sets `error` to one line naming it.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    // The options (one line each) and the controls.
    static std::string Usage();
    // Keys and buttons with what they do, as --help lists them.
    static const std::vector<std::pair<std::string, std::string>>& Controls();
};

} // namespace game
