/*
 * Checks raycasts against box colliders. Each test builds its own World and fills it through
 * AddBox, then asks Physics::Raycast, which is given no world and still finds those colliders.
 * Most rays are Down, from z = 10 towards -z, so a face at height z is hit at distance 10 - z.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The box is centred on its object and its size is in the object's own units, so a later rotation
// or scale of the object changes the box too.
BoxCollider& AddBox(World& w, const char* name, Vec3 at, Vec3 size, int layer = 0) {
    auto& o = w.CreateObject(name);
    o.transform.SetPosition(at);
    o.SetLayer(layer);
    return o.AddComponent<BoxCollider>(Vec3{}, size);
}

const Ray Down{{0, 0, 10}, {0, 0, -1}};

} // namespace

TEST(Physics, NearestHitWinsWithUnlimitedLength) {
    World w;
    AddBox(w, "far", {0, 0, -1000}, {1, 1, 1});
    AddBox(w, "near", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down, hit));
    EXPECT_EQ(hit.Object()->Name(), "near");
    // The near box reaches from -0.5 to 0.5, so the distance is 10 - 0.5 = 9.5. The far box was
    // added first, so taking the first collider found would fail here.
    EXPECT_FLOAT_EQ(hit.distance, 9.5f);
    EXPECT_EQ(hit.point, Vec3(0, 0, 0.5f));
    EXPECT_EQ(hit.normal, Vec3(0, 0, 1));
}

TEST(Physics, LayerMaskAndTriggersAreRespected) {
    World w;
    AddBox(w, "ignored layer", {0, 0, 2}, {1, 1, 1}, Layers::IgnoreRaycast);
    AddBox(w, "trigger", {0, 0, 1}, {1, 1, 1}).isTrigger = true;
    AddBox(w, "board", {0, 0, 0}, {1, 1, 0});
    // The layer's number is 2: 1 << 2 is 4, and ~4 is -5, every bit set but that one.
    const int mask = ~(1 << Layers::IgnoreRaycast); // -5
    ASSERT_EQ(mask, -5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down, hit, Physics::Infinity, mask));
    EXPECT_EQ(hit.Object()->Name(), "board");
    // The trigger above the board is passed over unless the call asks for Collide. The board has
    // no thickness and is still hit, at z = 0.
    EXPECT_FLOAT_EQ(hit.distance, 10.0f);
    ASSERT_TRUE(Physics::Raycast(Down, hit, Physics::Infinity, mask, TriggerInteraction::Collide));
    EXPECT_EQ(hit.Object()->Name(), "trigger");
    ASSERT_TRUE(Physics::Raycast(Down, hit));
    EXPECT_EQ(hit.Object()->Name(), "ignored layer") << "all layers by default";
    EXPECT_FALSE(Physics::Raycast(Down, hit, Physics::Infinity, 1 << 7));
}

TEST(Physics, MissesLengthDisabledCollidersAndRaysPointingAway) {
    World w;
    BoxCollider& box = AddBox(w, "box", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Down, hit, 9.0f)) << "too short";
    // The length is inclusive: the face is exactly 9.5 away.
    EXPECT_TRUE(Physics::Raycast(Down, hit, 9.5f));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, 1}), hit)) << "behind the origin";
    EXPECT_FALSE(Physics::Raycast(Ray({2, 0, 10}, {0, 0, -1}), hit)) << "beside the box";
    box.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Down, hit));
}

TEST(Physics, BoxFollowsItsObjectsRotationAndScale) {
    World w;
    BoxCollider& box = AddBox(w, "tilted", {0, 0, 0}, {1, 1, 0});
    box.Owner().transform.SetRotation(Quat::AngleAxis(90, {1, 0, 0})); // the square now stands in XZ
    box.Owner().transform.SetLocalScale({4, 4, 4});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0.01f, 10}, {0, 0, -1}), hit)) << "beside the flat square, parallel to it";
    // Scale 4 turns the half size 0.5 into 2, so 1.9 is inside the square and 2.1 is outside.
    ASSERT_TRUE(Physics::Raycast(Ray({1.9f, -5, 1.9f}, {0, 1, 0}), hit)) << "inside the scaled square";
    EXPECT_NEAR(hit.point.y, 0, 1e-5f);
    EXPECT_NEAR(hit.distance, 5, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(Ray({2.1f, -5, 0}, {0, 1, 0}), hit)) << "outside it";
}
