#include "ui/MatchResultText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::MatchResultText::Format;

TEST(MatchResultText, ResultLinesForTwoPlayersTiesAndTheEmptyBoard) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<float> areas;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"two players", {"黑方", "白方"}, {190.5f, 170.25f}, "黑方：190.50 目　白方：170.25 目\n黑方胜"},
        {"four players, first and third tie",
         {"红方", "黄方", "蓝方", "绿方"},
         {100, 40, 100, 99.75f},
         "红方：100.00 目　黄方：40.00 目　蓝方：100.00 目　绿方：99.75 目\n红方、蓝方胜"},
        {"empty board", {"黑方", "白方"}, {0, 0}, "黑方：0.00 目　白方：0.00 目\n平局"},
        {"two equal areas", {"黑方", "白方"}, {12.5f, 12.5f}, "黑方：12.50 目　白方：12.50 目\n平局"},
        {"three players, two share the top", {"红方", "绿方", "蓝方"}, {3, 7.25f, 7.25f},
         "红方：3.00 目　绿方：7.25 目　蓝方：7.25 目\n绿方、蓝方胜"},
        {"second wins", {"黑方", "白方"}, {1, 1.0000001f}, "黑方：1.00 目　白方：1.00 目\n白方胜"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.names, c.areas), c.expected) << c.what;
}
