/*
 * Turns command-line arguments into an AppOptions and prints the help text. Both jobs read the
 * same static table of rows, each with a name, an optional value placeholder, a help line and a
 * function that checks and stores the value. Parse works in two passes: it first applies the
 * arguments from left to right, stopping at the first bad one, then checks which options may stand
 * together, so their order on the line does not matter. Errors travel as strings, where an empty
 * one means success.
 */
#include "app/AppOptions.h"

#include "app/DemoPositions.h"
#include "match/MatchConfig.h"

#include <fmt/format.h>

#include <charconv>
#include <functional>
#include <set>

namespace game {
namespace {

// One row of the table. The value field does two jobs: Parse takes a following argument only when
// it is not null, and Usage prints it as the placeholder after the name. The pointers are not
// owned; the rows in Table point at string literals, which live as long as the program.
struct Option {
    const char* name;
    const char* value; // null: a flag
    const char* help;
    // Applies the value; returns an error line, empty when it was accepted.
    std::function<std::string(AppOptions&, const std::string&)> apply;
};

// Accepts a string only if the whole of it is one decimal integer that fits an int. "12" gives 12;
// "", "+5", " 5" and "99999999999" are refused. "12px" is refused too, but only after 12 has been
// written to out, so out means nothing when this returns false.
bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Built on the first call and kept for the rest of the run, so Parse can hold a pointer to a row.
// The order of the rows is the order in which Usage lists them.
const std::vector<Option>& Table() {
    static const std::vector<Option> options{
        {"--screenshot", "FILE", "render offscreen (no window) and write the frame to a PNG file",
         [](AppOptions& o, const std::string& v) {
             // An empty name must be refused, since an empty screenshot field is how Run
             // recognises that a window is wanted.
             if (v.empty()) return std::string("--screenshot needs a file name, not an empty one");
             o.screenshot = v;
             return std::string();
         }},
        {"--frames", "N", "frames to run before the screenshot (default 3)",
         [](AppOptions& o, const std::string& v) {
             // ParseInt writes straight into the field before the range is tested, so a refused 0
             // is already stored; the error return is what keeps it from being used. The minimum
             // is 1 because the screenshot run steps one frame before its loop, which starts
             // counting at 1: with 3, it adds two more.
             return ParseInt(v, o.frames) && o.frames >= 1 ? std::string() : fmt::format("--frames needs a count of 1 or more, not \"{}\"", v);
         }},
        {"--size", "WxH", "the screenshot's size in pixels, or the window's (default 1280x720)",
         [](AppOptions& o, const std::string& v) {
             const auto x = v.find('x');
             int w = 0;
             int h = 0;
             // The test for a missing x comes first because the substr calls rely on its position.
             // For "640x480", x is 3 and the halves are "640" and "480". In "640x480x2" the second
             // half is "480x2", which ParseInt refuses for its trailing characters.
             if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 16 ||
                 h < 16 || w > 8192 || h > 8192)
                 return fmt::format("--size needs WIDTHxHEIGHT between 16 and 8192, not \"{}\"", v);
             // Stored only after both halves pass, so a refused size leaves the previous width and
             // height in place.
             o.width = w;
             o.height = h;
             return std::string();
         }},
        {"--demo", "NAME", "the viewer's position: mid19 (2 players, 19 lines) or four9 (4 players, 9 lines)",
         [](AppOptions& o, const std::string& v) {
             if (!DemoPositions::Exists(v)) return fmt::format("--demo knows mid19 and four9, not \"{}\"", v);
             o.demo = v;
             return std::string();
         }},
        {"--match", "MODE", "start a match at once: traditional or training",
         [](AppOptions& o, const std::string& v) {
             // The names have to be checked here: StartRequestedMatch treats anything other than
             // "training" as a traditional match.
             if (v != "traditional" && v != "training")
                 return fmt::format("--match knows traditional and training, not \"{}\"", v);
             o.match = v;
             return std::string();
         }},
        {"--players", "N", "players of the match started with --match or shown by --scene match|ending|review, 2 to 4 (default 2)",
         [](AppOptions& o, const std::string& v) {
             return ParseInt(v, o.players) && o.players >= 2 && o.players <= 4
                        ? std::string()
                        : fmt::format("--players needs 2, 3 or 4, not \"{}\"", v);
         }},
        {"--lines", "N", "board size of the match started with --match, 5 to 19 (default 19)",
         [](AppOptions& o, const std::string& v) {
             return ParseInt(v, o.lines) && o.lines >= MatchConfig::MinBoardSize && o.lines <= MatchConfig::MaxBoardSize
                        ? std::string()
                        : fmt::format("--lines needs a size from {} to {}, not \"{}\"", MatchConfig::MinBoardSize,
                                      MatchConfig::MaxBoardSize, v);
         }},
        {"--seats", "LIST", "seats of the match started with --match, in player order: person, easy, medium or hard, by commas",
         [](AppOptions& o, const std::string& v) {
             // Seats not named in the list stay with a person, so "hard" alone gives one computer
             // seat and three people. The list is built in a local array, and a refused one leaves
             // the option untouched.
             std::array<ai::Seat, 4> seats{ai::Seat::Person, ai::Seat::Person, ai::Seat::Person, ai::Seat::Person};
             std::size_t start = 0, index = 0;
             // The comparison includes the end of the string so that an empty last name is still
             // looked at. "easy," leaves start at 5, equal to the size, and the empty name found
             // there is refused; an empty list is refused in the same way.
             while (start <= v.size()) {
                 // Without a further comma, find returns npos, and min brings that down to the end
                 // of the string.
                 const std::size_t end = std::min(v.find(',', start), v.size());
                 const std::string name = v.substr(start, end - start);
                 const ai::Seat seat = name == "person" ? ai::Seat::Person
                                       : name == "easy"   ? ai::Seat::ComputerEasy
                                       : name == "medium" ? ai::Seat::ComputerMedium
                                       : name == "hard"   ? ai::Seat::ComputerHard
                                                          : ai::Seat(-1);
                 // The index is tested before the write below, so a fifth name is an error and
                 // never lands outside the array.
                 if (int(seat) < 0 || index >= seats.size())
                     return fmt::format("--seats needs up to four of person, easy, medium and hard, not \"{}\"", v);
                 seats[index++] = seat;
                 start = end + 1;
             }
             o.seats = seats;
             return std::string();
         }},
        {"--seed", "N", "the seed of the computer seats in every match of this run, 0 to 4294967295 (default: a fresh one per match)",
         [](AppOptions& o, const std::string& v) {
             // Parsed as unsigned 32-bit instead of through ParseInt, whose int could not hold the
             // upper half of the range. For an unsigned type from_chars takes no minus sign, so
             // "-1" is refused, and 4294967296 fails as out of range.
             std::uint32_t seed = 0;
             const char* end = v.data() + v.size();
             const auto [ptr, ec] = std::from_chars(v.data(), end, seed);
             if (v.empty() || ec != std::errc() || ptr != end)
                 return fmt::format("--seed needs a whole number from 0 to 4294967295, not \"{}\"", v);
             o.seed = seed;
             return std::string();
         }},
        {"--scene", "NAME", "with --screenshot: menu (the match set-up open), settings (the settings panel), match (a game in progress), ending (a finished game) or review (a finished game stepped through)",
         [](AppOptions& o, const std::string& v) {
             if (v != "menu" && v != "settings" && v != "match" && v != "ending" && v != "review")
                 return fmt::format("--scene knows menu, settings, match, ending and review, not \"{}\"", v);
             o.scene = v;
             return std::string();
         }},
        {"--replay", "FILE", "play a saved move record (JSON) into a traditional match and show where it ended",
         [](AppOptions& o, const std::string& v) {
             if (v.empty()) return std::string("--replay needs a file name, not an empty one");
             o.replay = v;
             return std::string();
         }},
        {"--viewer", nullptr, "the board viewer with a sample position (see --demo) instead of the game",
         [](AppOptions& o, const std::string&) {
             o.viewer = true;
             return std::string();
         }},
        {"--controls", nullptr, "the gallery of on-screen controls instead of the game",
         [](AppOptions& o, const std::string&) {
             o.controls = true;
             return std::string();
         }},
        {"--host-stdin", nullptr, "read host command lines (\"SetPlatform Harmony\") from standard input",
         [](AppOptions& o, const std::string&) {
             o.hostStdin = true;
             return std::string();
         }},
        {"--verbose", nullptr, "also log what the host bridge and the ad framework do (shown with --host-stdin too)",
         [](AppOptions& o, const std::string&) {
             o.verbose = true;
             return std::string();
         }},
        {"--analysis", "BACKEND", "the board analysis: cpu (default) or gpu (compute shaders; the CPU where they are missing)",
         [](AppOptions& o, const std::string& v) {
             // With no --analysis the field stays empty rather than becoming "cpu", which leaves
             // the choice to the TESSEL_ANALYSIS environment variable.
             if (v != "cpu" && v != "gpu") return fmt::format("--analysis knows cpu and gpu, not \"{}\"", v);
             o.analysis = v;
             return std::string();
         }},
        {"--move-numbers", nullptr, "show each stone's move number on it",
         [](AppOptions& o, const std::string&) {
             // The field is an optional that this row can only set to true. Left unset,
             // StartRequestedMatch does not touch the setting at all.
             o.moveNumbers = true;
             return std::string();
         }},
        {"--coordinates", nullptr, "show the board's coordinates (A-T without I, 1-19)",
         [](AppOptions& o, const std::string&) {
             o.coordinates = true;
             return std::string();
         }},
        {"--palette", "NAME", "the players' colours: standard (default) or colourblind (with a mark on each stone)",
         [](AppOptions& o, const std::string& v) {
             // The result is stored before it is tested, so an unknown name leaves the palette
             // unset as well as returning the error.
             o.palette = PaletteFromName(v);
             return o.palette ? std::string() : fmt::format("--palette knows standard and colourblind, not \"{}\"", v);
         }},
        {"--rules", nullptr, "print the worked examples of the placement rules and exit",
         [](AppOptions& o, const std::string&) {
             o.rules = true;
             return std::string();
         }},
        {"--print-readouts", nullptr, "with --controls: print the gallery's readout lines when the window closes",
         [](AppOptions& o, const std::string&) {
             o.printReadouts = true;
             return std::string();
         }},
        {"--help", nullptr, "show this help",
         [](AppOptions& o, const std::string&) {
             // Only sets the flag. Parsing goes on, so a bad argument after --help still makes
             // Parse fail.
             o.help = true;
             return std::string();
         }},
    };
    return options;
}

// Options that only mean something beside another one.
constexpr std::pair<const char*, const char*> Needs[] = {
    {"--players", "--match"},     {"--lines", "--match"},  {"--seats", "--match"},
    {"--frames", "--screenshot"}, {"--demo", "--viewer"}, {"--print-readouts", "--controls"},
};

} // namespace

const std::vector<std::pair<std::string, std::string>>& AppOptions::Controls() {
    static const std::vector<std::pair<std::string, std::string>> controls{
        {"mouse", "the preview stone follows the pointer over the board"},
        {"left click", "place a stone for the player to move"},
        {"right click", "training: take the stone under the pointer off"},
        {"P", "pass (a traditional match ends when every player has passed in a row)"},
        {"Caps Lock", "free placement on or off (stones off the intersections)"},
        {"Z, Backspace", "undo the last move"},
        {"H", "a hint: what the medium computer would play (once per move)"},
        {"Left, Right, Home, End", "in a review: one move back or on, the start, the last move"},
        {"Escape", "pause menu (in the viewer and the controls gallery: quit)"},
        {"Tab", "viewer: blend the camera to the view from above and back"},
        {"Ctrl+Q", "quit"},
    };
    return controls;
}

// With no arguments this succeeds and leaves out as it came in. On failure out keeps whatever the
// earlier arguments stored, so it should be used only after a true result. When an option is
// repeated, the later value replaces the earlier one.
bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Option* found = nullptr;
        for (const Option& o : Table())
            if (args[i] == o.name) found = &o;
        if (!found) {
            error = fmt::format("unknown option \"{}\" (see --help)", args[i]);
            return false;
        }
        std::string value;
        if (found->value) {
            if (i + 1 >= args.size()) {
                error = fmt::format("{} needs a value: {} {}", found->name, found->name, found->value);
                return false;
            }
            // Moves i past the value so the loop does not read it as an option. The next argument
            // is taken whatever it looks like, even if it starts with dashes.
            value = args[++i];
        }
        error = found->apply(out, value);
        if (!error.empty()) return false;
        // The names are recorded because the fields cannot tell: "--players 2" leaves the same
        // value as the default.
        given.insert(found->name);
    }
    // A shown sample match (--scene match|ending|review) takes its player count too.
    const bool sampleMatch = out.scene == "match" || out.scene == "ending" || out.scene == "review";
    for (const auto& [option, needed] : Needs)
        if (given.contains(option) && !given.contains(needed) && !(sampleMatch && std::string_view(option) == "--players")) {
            error = fmt::format("{} goes with {}; give {} too or leave {} out", option, needed, needed, option);
            return false;
        }
    // The menu and settings scenes start no match and are not counted. "--match training --scene
    // review" adds up to 2 and is refused; "--match training --scene menu" gives 1.
    const int starts = int(!out.match.empty()) + int(!out.replay.empty()) + int(sampleMatch);
    if (starts > 1) {
        error = "--match, --replay and --scene match|ending|review each start a match; give only one of them";
        return false;
    }
    if (!out.scene.empty() && out.screenshot.empty()) {
        error = "--scene names the screen of a --screenshot";
        return false;
    }
    // The viewer and the gallery run their own scenes in place of the game's, so a match or game
    // screen has nowhere to appear.
    if ((!out.replay.empty() || !out.scene.empty()) && (out.viewer || out.controls)) {
        error = "--replay and --scene show the game; they do not go with --viewer or --controls";
        return false;
    }
    if (!out.match.empty() && (out.viewer || out.controls)) {
        error = "--match starts a match of the game; it does not go with --viewer or --controls";
        return false;
    }
    // --viewer together with --controls gets this far; ModeOf in Application.cpp tests controls
    // first, so the gallery is shown.
    return true;
}

std::string AppOptions::Usage() {
    std::string s = "Usage: tessel [options]\n";
    // The name and placeholder are joined first so that the padding to 20 columns covers both. A
    // flag's null value is replaced by an empty string because fmt cannot format a null character
    // pointer.
    for (const Option& o : Table())
        s += fmt::format("  {:<20} {}\n", fmt::format("{} {}", o.name, o.value ? o.value : ""), o.help);
    s += "\nControls:\n";
    // The width is a minimum and cuts nothing off: "Left, Right, Home, End" has 22 characters, so
    // its description starts two columns further right.
    for (const auto& [keys, what] : Controls()) s += fmt::format("  {:<20} {}\n", keys, what);
    return s;
}

} // namespace game
