/*
 * Checks the text that announces a match's result, in Chinese and in English, from a list of names
 * and a list of areas in the same order. The largest area wins, several players can share the win,
 * and when all are equal it is a draw.
 */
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
    // Areas are printed with two decimals but compared unrounded. In the last row 1.0000001f is a
    // float just above 1, so both players show 1.00 and the second still wins. A tie for the top
    // among some of the players is a shared win, while a tie of all of them is a draw.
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

TEST(MatchResultText, TheEnglishResultNamesTheSameWinners) {
    using game::MatchResultText::EnglishSummary;
    using game::MatchResultText::EnglishVerdict;
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<float> areas;
        std::string summary;
    };
    // Two winners are joined by "and"; with three, a comma comes first: "Red, Yellow and Green
    // win".
    const std::vector<Case> cases{
        {"two players", {"Black", "White"}, {43.13f, 33.92f}, "Black 43.13 · White 33.92 — Black wins"},
        {"a draw", {"Black", "White"}, {0, 0}, "Black 0.00 · White 0.00 — Draw"},
        {"two share the top", {"Red", "Yellow", "Blue", "Green"}, {10, 4, 10, 9},
         "Red 10.00 · Yellow 4.00 · Blue 10.00 · Green 9.00 — Red and Blue win"},
        {"three share the top", {"Red", "Yellow", "Blue", "Green"}, {10, 10, 1, 10},
         "Red 10.00 · Yellow 10.00 · Blue 1.00 · Green 10.00 — Red, Yellow and Green win"},
    };
    for (const Case& c : cases) EXPECT_EQ(EnglishSummary(c.names, c.areas), c.summary) << c.what;
    const std::vector<std::string> zh{"红方", "黄方", "蓝方", "绿方"};
    const std::vector<std::string> en{"Red", "Yellow", "Blue", "Green"};
    // The top area, 2, is at indices 1 and 2, so both languages have to name the second and third
    // players.
    const std::vector<float> areas{1, 2, 2, 0};
    EXPECT_EQ(game::MatchResultText::Verdict(zh, areas), "黄方、蓝方胜");
    EXPECT_EQ(EnglishVerdict(en, areas), "Yellow and Blue win") << "the same players in either language";
}
