/*
 * Tests the coordinate labels around a board: first the letter and number sequences alone, then
 * the placed labels of a real board prefab. The second test changes the board size and the shown
 * flag, steps a frame and compares each label's centre with the line it names. Positions are in
 * the board's local space, where the lines span -0.5 to 0.5.
 */
#include "presentation/BoardCoordinates.h"

#include "engine/headless/HeadlessDriver.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "presentation/Board.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;

namespace {

// Puts the separator before a part only once there is some text, so none leads or trails.
std::string Joined(const std::vector<std::string>& parts, const char* between = "") {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : between) + p;
    return out;
}

} // namespace

TEST(BoardCoordinates, LettersLeaveOutIAndNumbersCountFromOne) {
    struct Row {
        int lines;
        const char* letters;
        const char* numbers;
    };
    const Row rows[] = {
        {5, "ABCDE", "1 2 3 4 5"},
        {9, "ABCDEFGHJ", "1 2 3 4 5 6 7 8 9"},
        {19, "ABCDEFGHJKLMNOPQRST", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Joined(BoardCoordinates::Letters(r.lines)), r.letters) << r.lines << " lines";
        EXPECT_EQ(Joined(BoardCoordinates::Numbers(r.lines), " "), r.numbers) << r.lines << " lines";
    }
}

TEST(BoardCoordinates, LabelsLieBesideTheirLinesOutsideTheFrameAndFollowTheBoardSize) {
    engine::World world;
    engine::HeadlessDriver driver{world};
    Board* board = world.Instantiate("Prefabs/Board")->GetComponent<Board>();
    auto* coordinates = board->Owner().GetComponent<BoardCoordinates>();
    ASSERT_NE(coordinates, nullptr) << "the board template adds them";
    board->SetState(std::make_shared<const BoardState>(2, 9));
    driver.Step();
    EXPECT_FALSE(board->CoordinatesShown()) << "off until asked for";
    EXPECT_TRUE(coordinates->Labels().Labels().empty());

    // The same board goes from 9 to 19 lines, so the count must go from 18 to 38 with no old
    // labels left over.
    for (int lines : {9, 19}) {
        board->SetState(std::make_shared<const BoardState>(2, lines));
        board->SetCoordinatesShown(true);
        driver.Step();
        const std::vector<FlatLabel>& labels = coordinates->Labels().Labels();
        ASSERT_EQ(labels.size(), std::size_t(2 * lines)) << lines << " lines";
        // Gaps between lines, one fewer than the lines: with 9 lines, C has index 2 and lies at 2
        // / 8 - 0.5 = -0.25.
        const float span = float(lines - 1);
        for (const FlatLabel& l : labels) {
            // ASCII digits come before 'A', so the first character tells the two kinds apart.
            const bool letter = l.text[0] >= 'A';
            if (letter) {
                const auto column = BoardCoordinates::Letters(lines);
                // The index counts the skipped I: J is 8, not 9. A text that is not found gives
                // the index lines, which lies past the last line and fails the check.
                const auto i = std::find(column.begin(), column.end(), l.text) - column.begin();
                EXPECT_NEAR(l.centre.x, float(i) / span - 0.5f, 1e-5f) << l.text << " over its line";
                EXPECT_GT(l.centre.y - l.height / 2, 0.5f) << l.text << " beyond the far edge";
            } else {
                EXPECT_NEAR(l.centre.y, float(std::stoi(l.text) - 1) / span - 0.5f, 1e-5f) << l.text << " beside its line";
                EXPECT_LT(l.centre.x, -0.5f) << l.text << " left of the board";
            }
            EXPECT_GT(l.height, 0.0f);
        }
        bool pageShown = false;
        for (const auto& page : coordinates->Labels().Pages()) pageShown |= page && page->ActiveSelf();
        EXPECT_TRUE(pageShown) << "drawn, " << lines << " lines";
    }
    board->SetCoordinatesShown(false);
    // No frame runs in between, so hiding has to take effect within the call.
    for (const auto& page : coordinates->Labels().Pages()) EXPECT_FALSE(page && page->ActiveSelf()) << "hidden again";
    engine::Resources::RestoreAll();
}
