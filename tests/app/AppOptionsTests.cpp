/*
 * Pins down how the command line is read: which argument lists Parse accepts, which fields they
 * fill, and the exact text of the error for those it refuses. Accepted lists are parsed into an
 * AppOptions whose fields are then checked, while refused ones go through ErrorOf, which returns
 * the message for comparison. Rewording an error therefore means changing the text expected here
 * as well.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

using game::AppOptions;

namespace {

// Parses a list that must be refused and hands back the message. EXPECT_FALSE does not stop the
// helper, so an accepted list is reported here and the caller's comparison still runs.
std::string ErrorOf(std::vector<std::string> args) {
    AppOptions o;
    std::string error;
    EXPECT_FALSE(AppOptions::Parse(args, o, error));
    return error;
}

} // namespace

TEST(AppOptions, RefusesAnEmptyScreenshotName) {
    EXPECT_EQ(ErrorOf({"--screenshot", ""}), "--screenshot needs a file name, not an empty one");
}

TEST(AppOptions, RulesAndVerboseAreFlags) {
    AppOptions o;
    std::string error;
    EXPECT_FALSE(o.verbose) << "the host's and the ads' lines are off by default";
    ASSERT_TRUE(AppOptions::Parse({"--rules", "--verbose"}, o, error)) << error;
    EXPECT_TRUE(o.rules);
    EXPECT_TRUE(o.verbose);
}

TEST(AppOptions, HelpListsEveryOptionAndEveryControl) {
    const std::string usage = AppOptions::Usage();
    // The placeholder is searched for together with the option, so renaming FILE or WxH in the
    // usage text fails here just as dropping the option does.
    for (const char* option : {"--screenshot FILE", "--frames N", "--size WxH", "--demo NAME", "--controls", "--rules",
                               "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    ASSERT_NE(usage.find("\nControls:\n"), std::string::npos);
    // The keys are read from Controls() itself, so a control added there must also appear in the
    // usage text. The two names searched after the loop still test something if that list were
    // empty.
    for (const auto& [keys, what] : AppOptions::Controls())
        EXPECT_NE(usage.find(keys), std::string::npos) << keys;
    EXPECT_NE(usage.find("Ctrl+Q"), std::string::npos);
    EXPECT_NE(usage.find("Escape"), std::string::npos);
}

TEST(AppOptions, AnalysisTakesCpuOrGpu) {
    AppOptions o;
    std::string error;
    EXPECT_TRUE(o.analysis.empty()) << "not given: the variable, else the CPU, decides";
    ASSERT_TRUE(AppOptions::Parse({"--analysis", "gpu"}, o, error)) << error;
    EXPECT_EQ(o.analysis, "gpu");
    EXPECT_EQ(ErrorOf({"--analysis", "fast"}), "--analysis knows cpu and gpu, not \"fast\"");
}

TEST(AppOptions, SeatsTakeUpToFourNamesByCommas) {
    AppOptions o;
    std::string error;
    EXPECT_EQ(o.seats[0], game::ai::Seat::Person);
    ASSERT_TRUE(AppOptions::Parse({"--match", "traditional", "--seats", "person,hard,easy"}, o, error)) << error;
    // Three names fill seats 0 to 2 in the order written, and seat 3 keeps its default, Person.
    EXPECT_EQ(o.seats, (std::array<game::ai::Seat, 4>{game::ai::Seat::Person, game::ai::Seat::ComputerHard, game::ai::Seat::ComputerEasy,
                                                game::ai::Seat::Person}));
    // One unknown name refuses the whole list, and the message quotes the list as typed, not just
    // the bad name.
    EXPECT_EQ(ErrorOf({"--seats", "person,robot"}),
              "--seats needs up to four of person, easy, medium and hard, not \"person,robot\"");
    // Five names are one more than the array of seats holds, so the list is refused although each
    // name is valid.
    EXPECT_EQ(ErrorOf({"--seats", "easy,easy,easy,easy,easy"}),
              "--seats needs up to four of person, easy, medium and hard, not \"easy,easy,easy,easy,easy\"");
}

TEST(AppOptions, LinesTakeTheMenusRangeOnly) {
    // Both ends of the range belong to it.
    for (const char* lines : {"5", "19"}) {
        AppOptions o;
        std::string error;
        ASSERT_TRUE(AppOptions::Parse({"--match", "training", "--lines", lines}, o, error)) << error;
        EXPECT_EQ(o.lines, std::stoi(lines));
    }
    // 4 and 20 lie one step outside the ends, 2 and 32 further out, and x is no number; all share
    // one message. --match is given so that the refusal comes from the value and not from the
    // missing companion option.
    for (const char* lines : {"2", "4", "20", "32", "x"})
        EXPECT_EQ(ErrorOf({"--match", "training", "--lines", lines}),
                  std::string("--lines needs a size from 5 to 19, not \"") + lines + "\"");
}

TEST(AppOptions, AnEmptyReplayNameIsRefusedAsAnEmptyScreenshotName) {
    EXPECT_EQ(ErrorOf({"--replay", ""}), "--replay needs a file name, not an empty one");
}

TEST(AppOptions, ASampleMatchSceneTakesAPlayerCount) {
    // No --match is given here, yet --players passes, because a screenshot of one of these scenes
    // is a second way to meet its condition.
    for (const char* scene : {"match", "ending", "review"}) {
        AppOptions o;
        std::string error;
        ASSERT_TRUE(AppOptions::Parse({"--screenshot", "x.png", "--scene", scene, "--players", "4"}, o, error)) << error;
        EXPECT_EQ(o.players, 4);
    }
}

// An option that means something only beside another is refused without it, in one line.
TEST(AppOptions, OptionsThatGoWithAnotherNeedIt) {
    // Each row leaves out the companion option, so that absence is what gets reported. The row
    // with --replay shows that a replay does not stand in for --match.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--players", "3"}, "--players goes with --match; give --match too or leave --players out"},
        {{"--lines", "9"}, "--lines goes with --match; give --match too or leave --lines out"},
        {{"--seats", "hard"}, "--seats goes with --match; give --match too or leave --seats out"},
        {{"--replay", "r.json", "--players", "3"}, "--players goes with --match; give --match too or leave --players out"},
        {{"--frames", "5"}, "--frames goes with --screenshot; give --screenshot too or leave --frames out"},
        {{"--demo", "four9"}, "--demo goes with --viewer; give --viewer too or leave --demo out"},
        {{"--print-readouts"}, "--print-readouts goes with --controls; give --controls too or leave --print-readouts out"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.args), c.error);
    // In the first list --match comes last, so the companion can only be judged once all arguments
    // are read, not while --lines is being handled.
    const std::vector<std::string> accepted[] = {
        {"--lines", "9", "--players", "3", "--match", "traditional"}, // in any order
        {"--viewer", "--demo", "four9"},
        {"--screenshot", "a.png", "--frames", "2"},
        {"--controls", "--print-readouts"},
    };
    for (const auto& args : accepted) {
        AppOptions o;
        std::string error;
        EXPECT_TRUE(AppOptions::Parse(args, o, error)) << args[0] << ": " << error;
    }
}

TEST(AppOptions, SeedTakesAWholeNumberOf32Bits) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(AppOptions::Parse({}, o, error));
    EXPECT_FALSE(o.seed) << "a fresh seed per match unless asked";
    // 4294967295 is 2^32 - 1, the largest value that fits; 4294967296 in the list below is the
    // first that does not.
    ASSERT_TRUE(AppOptions::Parse({"--seed", "4294967295"}, o, error)) << error;
    EXPECT_EQ(o.seed, 4294967295u);
    // The whole text must be decimal digits: 12x and 0x10 start with a digit but are refused, as
    // are a sign and an empty value.
    for (const char* bad : {"", "-1", "4294967296", "12x", "0x10"})
        EXPECT_EQ(ErrorOf({"--seed", bad}), "--seed needs a whole number from 0 to 4294967295, not \"" + std::string(bad) + "\"");
}

TEST(AppOptions, BoardOptionsAreLeftAloneUnlessGiven) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(AppOptions::Parse({}, o, error)) << error;
    // An empty optional means that the command line said nothing, which a plain false or a
    // standard palette could not tell apart from a request.
    EXPECT_EQ(o.moveNumbers, std::nullopt);
    EXPECT_EQ(o.coordinates, std::nullopt);
    EXPECT_EQ(o.palette, std::nullopt);
    ASSERT_TRUE(AppOptions::Parse({"--move-numbers", "--coordinates", "--palette", "colourblind"}, o, error)) << error;
    EXPECT_EQ(o.moveNumbers, true);
    EXPECT_EQ(o.coordinates, true);
    EXPECT_EQ(o.palette, game::PlayerPalette::ColourBlind);
    EXPECT_EQ(ErrorOf({"--palette", "grey"}), "--palette knows standard and colourblind, not \"grey\"");
}
