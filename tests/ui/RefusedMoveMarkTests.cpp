/*
 * Checks where the label of a refused move is placed, using plain rectangles and no scene.
 * PlaceLabel takes the spot, the label's size, the board's rectangle and the panels to avoid, and
 * returns the label's centre. The helpers turn that centre into a rectangle and test it against
 * the others.
 */
#include "ui/RefusedMoveMark.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace game;
using engine::UiRect;
using engine::Vec2;

namespace {

// A rectangle is stored as its lowest corner and size: centre (640, 400) with size 330 x 36 gives
// {475, 382, 330, 36}.
UiRect Around(Vec2 c, Vec2 size) { return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y}; }

// The small margin lets a label flush with the board's edge pass despite float rounding.
bool Inside(const UiRect& r, const UiRect& area) {
    return r.x >= area.x - 1e-3f && r.y >= area.y - 1e-3f && r.x + r.width <= area.x + area.width + 1e-3f &&
           r.y + r.height <= area.y + area.height + 1e-3f;
}

// The comparison is strict, so rectangles that only share an edge do not overlap.
bool Overlaps(const UiRect& a, const UiRect& b) {
    return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
           std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
}

} // namespace

// A 1280 x 720 screen: the board's square in the middle, status rows at the top left, a pause
// button at the top right, a switch at the top centre, buttons at the bottom right.
TEST(RefusedMoveMarkPlacement, TheLabelStaysOnTheBoardClearOfEveryPanelAndOfTheSpot) {
    // Covers x from 270 to 1010 and y from 125 to 665, with y growing upwards. A label 330 wide
    // therefore needs its centre between 435 and 845, so spots near the sides force it to shift.
    const UiRect board{270, 125, 740, 540};
    const std::vector<UiRect> panels{{20, 596, 300, 50}, {20, 652, 300, 50}, {1150, 660, 115, 50},
                                     {490, 666, 300, 36}, {1095, 40, 170, 60}, {1095, 110, 170, 60}};
    const Vec2 size{330, 36};
    struct Case {
        const char* where;
        Vec2 spot;
    };
    for (const Case c : {Case{"centre", {640, 400}}, Case{"top-left corner, under the status rows", {300, 640}},
                         Case{"top edge under the switch", {640, 660}}, Case{"bottom-left corner", {290, 140}},
                         Case{"right edge beside the buttons", {1000, 140}}, Case{"top-right corner", {990, 650}}}) {
        const Vec2 at = RefusedMoveMark::PlaceLabel(c.spot, size, board, panels);
        const UiRect label = Around(at, size);
        EXPECT_TRUE(Inside(label, board)) << c.where << ": inside the board's rectangle";
        for (const UiRect& p : panels) EXPECT_FALSE(Overlaps(label, p)) << c.where << ": clear of a panel at " << p.x << ", " << p.y;
        EXPECT_FALSE(label.Contains(c.spot)) << c.where << ": the spot stays visible";
    }
}

TEST(RefusedMoveMarkPlacement, WithRoomTheLabelGoesJustAboveTheSpot) {
    const Vec2 at = RefusedMoveMark::PlaceLabel({640, 400}, {330, 36}, {270, 125, 740, 540}, {});
    // 18 is half the label's height of 36, so the gap is measured from the spot to the label's
    // lower edge.
    EXPECT_EQ(at, Vec2(640, 400 + RefusedMoveMark::Gap + 18));
}
