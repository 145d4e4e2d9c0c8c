/*
 * Checks where the circle layout puts its children by laying out a small group and converting
 * their anchored positions back to an angle and a distance. The group moves its pivot to its
 * top-left corner and anchors children there, so that corner is the centre of the circle. Most
 * tests add children, change settings and force a layout at once; one runs scene frames instead,
 * to show that changed settings mark the group for layout.
 */
#include "tests/engine/ui/UiTestScene.h"

#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "ui/CircleLayoutElement.h"
#include "ui/CircleLayoutGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using game::CircleLayoutElement;
using game::CircleLayoutGroup;
using testing_ui::UiScene;

namespace {

// Screen angle of a child's centre around the group's top-left corner: degrees counter-clockwise
// from the right-hand direction.
float ScreenAngle(const RectTransform& child) {
    // Children are anchored to the group's top-left corner, so the anchored position is already
    // the offset from the centre. It locates the pivot, which is the child's middle only while the
    // pivot is (0.5, 0.5). Straight up reads 90, and the result lies between -180 and 180.
    const Vec2 p = child.AnchoredPosition();
    return float(std::atan2(double(p.y), double(p.x)) * 180.0 / 3.14159265358979);
}

float Distance(const RectTransform& child) { return child.AnchoredPosition().Magnitude(); }

} // namespace

// A group with default settings and no children; the tests below show those defaults to be radius
// 200, a full circle and clockwise order. The 100 x 100 size of the group does not limit the
// radius.
struct CircleTest : ::testing::Test {
    UiScene scene;
    RectTransform* groupRect = nullptr;
    CircleLayoutGroup* group = nullptr;
    std::vector<RectTransform*> kids;

    CircleTest() {
        groupRect = &scene.Rect("Circle", {640, 360}, {100, 100}, nullptr, false);
        group = &groupRect->Owner().AddComponent<CircleLayoutGroup>();
    }
    // Children differ in width and height (40 x 20), so mixing up the two would show in the pivot
    // and preferred size checks.
    void AddKids(int n) {
        for (int i = 0; i < n; ++i) {
            kids.push_back(&RectTransform::CreateObject("Kid" + std::to_string(i), *groupRect));
            kids.back()->SetSizeDelta({40, 20});
        }
    }
    // Lays out immediately, without a frame, so a changed setting can be checked on the next line.
    void Layout() { LayoutRebuilder::ForceRebuildLayoutImmediate(*groupRect); }
};

TEST_F(CircleTest, OneChildSitsStraightAboveTheCentreAtTheRadius) {
    AddKids(1);
    Layout();
    EXPECT_NEAR(kids[0]->AnchoredPosition().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(kids[0]->AnchoredPosition().y, 200.0f);
    EXPECT_EQ(groupRect->Pivot(), (Vec2{0, 1})) << "the group's pivot goes to its top-left corner";
    EXPECT_EQ(kids[0]->AnchorMin(), (Vec2{0, 1}));
}

TEST_F(CircleTest, FourChildrenGoTopRightBottomLeftAndCounterClockwiseTopLeftBottomRight) {
    AddKids(4);
    Layout();
    // Four children on a full circle are 360 / 4 = 90 degrees apart, starting at the top.
    const float clockwise[] = {90, 0, -90, 180};
    for (int i = 0; i < 4; ++i) {
        // std::remainder compares angles modulo 360, as straight left may come back from atan2 as
        // 180 or as nearly -180.
        EXPECT_NEAR(std::remainder(ScreenAngle(*kids[std::size_t(i)]) - clockwise[i], 360.0f), 0.0f, 1e-3f) << "child " << i;
        EXPECT_NEAR(Distance(*kids[std::size_t(i)]), 200.0f, 1e-3f);
    }
    group->SetClockwise(false);
    Layout();
    // Counter-clockwise, child i of n takes slot n - i, counted clockwise from the top. Child 0
    // gets slot 4, a full turn and so the top again, and child 1 slot 3, which is the left.
    const float counter[] = {90, 180, -90, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(std::remainder(ScreenAngle(*kids[std::size_t(i)]) - counter[i], 360.0f), 0.0f, 1e-3f) << "child " << i;
}

TEST_F(CircleTest, CounterClockwiseOnAPartialArcLeavesTheTopSlotFree) {
    AddKids(3);
    // The step is 180 / 3 = 60 degrees, with slots at 90, 30, -30 and -90. Child 0 takes slot 3 at
    // -90 and child 2 slot 1 at 30, so slot 0 stays empty; only on a full circle does the last
    // slot coincide with it.
    group->SetAngleRange(180);
    group->SetClockwise(false);
    Layout();
    EXPECT_NEAR(ScreenAngle(*kids[2]), 30.0f, 1e-3f) << "last child: one step clockwise from the top";
    EXPECT_NEAR(ScreenAngle(*kids[1]), -30.0f, 1e-3f);
    EXPECT_NEAR(ScreenAngle(*kids[0]), -90.0f, 1e-3f) << "first child straight down";
}

TEST_F(CircleTest, BothEndsClearPutsOneChildHalfwayAlongTheArc) {
    AddKids(1);
    group->SetAngleRange(180);
    // With both ends kept clear, one child splits the arc into two steps of 90 degrees, and 90 -
    // 90 = 0 is straight right.
    group->SetFirstElementAttachToStart(false);
    group->SetLastElementAttachToEnd(false);
    Layout();
    EXPECT_NEAR(ScreenAngle(*kids[0]), 0.0f, 1e-3f) << "slot 1 of 3 on the arc from 90 down to -90";
}

TEST_F(CircleTest, AngleRangeIsClampedAndAZeroRangeStacksTheChildrenAtTheStart) {
    // Values outside 0 to 360 are cut to the nearer limit, so -10 gives a step of 0 and every
    // child lands on the starting angle.
    group->SetAngleRange(400);
    EXPECT_EQ(group->AngleRange(), 360.0f);
    group->SetAngleRange(-10);
    EXPECT_EQ(group->AngleRange(), 0.0f);
    AddKids(3);
    Layout();
    for (RectTransform* k : kids) EXPECT_NEAR(ScreenAngle(*k), 90.0f, 1e-3f);
}

TEST_F(CircleTest, FixedAngleCentreAndOwnRadiusChildren) {
    // The fixed-angle child and the centre child take no slot, which leaves children 1 and 3 to
    // share the circle 180 degrees apart. A child with its own radius still takes its slot and
    // changes only its distance.
    AddKids(4);
    auto& fixed = kids[0]->Owner().AddComponent<CircleLayoutElement>();
    fixed.SetIgnoreLayoutAngle(true);
    fixed.SetEulerAngle(90);
    auto& near = kids[1]->Owner().AddComponent<CircleLayoutElement>();
    near.SetIgnoreLayoutRadius(true);
    near.SetRadius(50);
    kids[2]->Owner().AddComponent<CircleLayoutElement>().SetIsCenter(true);
    group->SetControlChildRotation(true);
    group->SetRotationOffset(15);
    Layout();
    EXPECT_NEAR(kids[0]->AnchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(kids[0]->AnchoredPosition().y, -200.0f, 1e-3f) << "euler angle 90 is straight below";
    EXPECT_NEAR(kids[0]->RotationZ(), 105.0f, 1e-3f) << "90 + rotation offset";
    EXPECT_NEAR(Distance(*kids[1]), 50.0f, 1e-3f);
    EXPECT_NEAR(ScreenAngle(*kids[1]), 90.0f, 1e-3f) << "first of the two arc children";
    EXPECT_NEAR(ScreenAngle(*kids[3]), -90.0f, 1e-3f);
    EXPECT_NEAR(kids[1]->RotationZ(), 15.0f, 1e-3f) << "arc children all take the offset";
    EXPECT_NEAR(kids[2]->AnchoredPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(kids[2]->AnchoredPosition().y, 0.0f, 1e-4f) << "the centre child sits on the centre";

    kids[1]->Owner().GetComponent<CircleLayoutElement>()->SetIgnoreControlRotate(true);
    group->SetControlChildRotation(true);
    Layout();
    EXPECT_NEAR(kids[1]->RotationZ(), 0.0f, 1e-3f) << "exempt: its rotation is cleared";
    // Turning the control off resets rotations to 0, including the 105 degrees of the fixed-angle
    // child, instead of leaving the last ones in place.
    group->SetControlChildRotation(false);
    Layout();
    for (RectTransform* k : kids) EXPECT_NEAR(k->RotationZ(), 0.0f, 1e-3f);
}

TEST_F(CircleTest, ASecondCentreStaysPutAndIsWarnedAbout) {
    AddKids(3);
    kids[0]->Owner().AddComponent<CircleLayoutElement>().SetIsCenter(true);
    kids[1]->Owner().AddComponent<CircleLayoutElement>().SetIsCenter(true);
    // An arbitrary position that is neither the centre nor on the circle, so it survives only if
    // the layout leaves this child alone.
    kids[1]->SetAnchoredPosition({7, 7});
    LogCapture capture;
    Layout();
    EXPECT_EQ(kids[1]->AnchoredPosition(), (Vec2{7, 7}));
    // At least one, since a single rebuild may report it more than once.
    EXPECT_GE(capture.Count(LogLevel::Warning,
                            "CircleLayoutGroup: Found 2 center elements. Only the first one will be used as center."),
              1);
}

TEST_F(CircleTest, IgnoredChildrenStayOutAndSettingsMarkTheGroupDirty) {
    AddKids(2);
    auto& element = kids[1]->Owner().AddComponent<CircleLayoutElement>();
    // This frame carries out the layout already pending from the set-up, so the mark checked next
    // comes from SetIgnoreLayout.
    scene.Frame();
    element.SetIgnoreLayout(true);
    EXPECT_TRUE(LayoutRebuilder::IsMarked(*groupRect));
    scene.Frame();
    EXPECT_NEAR(ScreenAngle(*kids[0]), 90.0f, 1e-3f);
    group->SetRadius(100);
    EXPECT_TRUE(LayoutRebuilder::IsMarked(*groupRect));
    scene.Frame();
    EXPECT_NEAR(Distance(*kids[0]), 100.0f, 1e-3f);
    // 40 is the width of the one child still taking part; the ignored one adds nothing.
    EXPECT_FLOAT_EQ(group->PreferredWidth(), 40.0f) << "the size pass reports the children's bounds";
}

TEST_F(CircleTest, AChildsPivotDecidesWhichOfItsPointsLandsOnTheCircle) {
    // One 40 x 20 child straight above the centre (0, 200 from the group's top-left corner,
    // y up): the point at (1 - pivot) of its size from its bottom-left corner lies there, so its
    // anchored position (where its pivot is) is that point moved by (pivot - (1 - pivot)) x size.
    AddKids(1);
    struct Case {
        Vec2 pivot;
        Vec2 anchored;
    };
    // For pivot (0.25, 0) the shift is (0.25 - 0.75) x 40 = -20 and (0 - 1) x 20 = -20, which
    // takes (0, 200) to (-20, 180).
    const Case cases[] = {
        {{0.5f, 0.5f}, {0, 200}},   // the centre
        {{0, 0}, {-40, 180}},       // the top-right corner lands on the circle
        {{1, 1}, {40, 220}},        // the bottom-left corner
        {{0.25f, 0}, {-20, 180}},   // three quarters across, the top edge
        {{1, 0.5f}, {40, 200}},     // the middle of the left edge
    };
    for (const Case& c : cases) {
        // The same child is used throughout, so each pivot needs a new layout before its position
        // is read.
        kids[0]->SetPivot(c.pivot);
        Layout();
        EXPECT_NEAR(kids[0]->AnchoredPosition().x, c.anchored.x, 1e-3f) << "pivot " << c.pivot.x << ", " << c.pivot.y;
        EXPECT_NEAR(kids[0]->AnchoredPosition().y, c.anchored.y, 1e-3f) << "pivot " << c.pivot.x << ", " << c.pivot.y;
    }
}
