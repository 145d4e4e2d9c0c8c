/*
 * Checks the transform arithmetic with values that can be worked out by hand: local to world and
 * back through a parent, changing the parent with and without keeping the world pose, and
 * conversion between angles and quaternions.
 */
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Compares each axis on its own with a small tolerance, because rotations leave rounding errors;
// the label tells which comparison failed.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

} // namespace

TEST(Transform, ChildWorldPositionGoesThroughParentRotationScaleAndPosition) {
    World world;
    auto& parent = world.CreateObject("parent");
    parent.transform.SetLocalPosition({10, 0, 0});
    parent.transform.SetLocalRotation(Quat::Euler({0, 90, 0}));
    parent.transform.SetLocalScale({2, 2, 2});
    auto& child = world.CreateObject("child", &parent);
    child.transform.SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to
    // (2, 0, 0) and moves by (10, 0, 0) to (12, 0, 0).
    ExpectNear(child.transform.Position(), {12, 0, 0}, "forward turned 90 degrees about y is +x, doubled");
    ExpectNear(child.transform.InverseTransformPoint({12, 0, 0}), {0, 0, 0}, "the child's own origin");

    child.transform.SetPosition({10, 5, 0});
    // The world offset from the parent is (0, 5, 0). Turning about y leaves it as it is, and
    // dividing by the scale of 2 gives 2.5.
    ExpectNear(child.transform.LocalPosition(), {0, 2.5f, 0}, "local undoes the parent's scale");
    ExpectNear(child.transform.LossyScale(), {2, 2, 2}, "scale multiplies down");
}

TEST(Transform, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    World world;
    auto& a = world.CreateObject("a");
    a.transform.SetLocalPosition({1, 2, 3});
    auto& b = world.CreateObject("b");
    b.transform.SetLocalPosition({5, 5, 5});
    b.SetParent(&a);
    ExpectNear(b.transform.Position(), {5, 5, 5}, "kept");
    // The parent has no rotation or scale, so the local position is a plain difference: 5 - 1, 5 -
    // 2, 5 - 3.
    ExpectNear(b.transform.LocalPosition(), {4, 3, 2}, "relative to a");
    // With false the local position (4, 3, 2) is kept instead, and without a parent it becomes the
    // world position.
    b.SetParent(nullptr, false);
    ExpectNear(b.transform.Position(), {4, 3, 2}, "local kept");
}

TEST(Transform, EulerAnglesRoundTrip) {
    const Quat q = Quat::Euler({30, 45, 60});
    ExpectNear(q.EulerAngles(), {30, 45, 60}, "angles back");
    ExpectNear(Quat::AngleAxis(90, {0, 0, 1}) * Vec3{1, 0, 0}, {0, 1, 0}, "x turned about z");
}
