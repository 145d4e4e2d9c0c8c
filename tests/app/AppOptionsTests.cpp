#include "app/AppOptions.h"

#include <gtest/gtest.h>

using game::AppOptions;

namespace {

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
    for (const char* option : {"--screenshot FILE", "--frames N", "--size WxH", "--demo NAME", "--controls", "--rules",
                               "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    ASSERT_NE(usage.find("\nControls:\n"), std::string::npos);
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
    ASSERT_TRUE(AppOptions::Parse({"--seats", "person,hard,easy"}, o, error)) << error;
    EXPECT_EQ(o.seats, (std::array<game::ai::Seat, 4>{game::ai::Seat::Person, game::ai::Seat::ComputerHard, game::ai::Seat::ComputerEasy,
                                                game::ai::Seat::Person}));
    EXPECT_EQ(ErrorOf({"--seats", "person,robot"}),
              "--seats needs up to four of person, easy, medium and hard, not \"person,robot\"");
    EXPECT_EQ(ErrorOf({"--seats", "easy,easy,easy,easy,easy"}),
              "--seats needs up to four of person, easy, medium and hard, not \"easy,easy,easy,easy,easy\"");
}

TEST(AppOptions, SeedTakesAWholeNumberOf32Bits) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(AppOptions::Parse({}, o, error));
    EXPECT_FALSE(o.seed) << "a fresh seed per match unless asked";
    ASSERT_TRUE(AppOptions::Parse({"--seed", "4294967295"}, o, error)) << error;
    EXPECT_EQ(o.seed, 4294967295u);
    for (const char* bad : {"", "-1", "4294967296", "12x", "0x10"})
        EXPECT_EQ(ErrorOf({"--seed", bad}), "--seed needs a whole number from 0 to 4294967295, not \"" + std::string(bad) + "\"");
}
