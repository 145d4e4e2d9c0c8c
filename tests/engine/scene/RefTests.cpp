/*
 * Checks that a Ref turns absent when its target is destroyed, whether it was made from an object,
 * a component, a base class or an interface. Destruction is tried both at the end of a frame and
 * at once, and the refs are read before and after it.
 */
#include "engine/headless/HeadlessDriver.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Named {
    virtual ~Named() = default;
    virtual std::string Key() const = 0;
};

// Named is not related to Component, so a Ref<Named> has to follow the component's lifetime
// through a second base class.
struct Keyed : Component, Named {
    std::string Key() const override { return "Move"; }
};

} // namespace

TEST(Ref, ReadsAsPresentUntilTheEndOfTheFrameThatDestroysItThenAbsent) {
    World world;
    HeadlessDriver driver(world);
    auto& o = world.CreateObject("o");
    Ref<SceneObject> objectRef = o;
    Ref<Keyed> componentRef = o.AddComponent<Keyed>();
    Ref<Component> baseRef = componentRef;
    bool presentAtEndOfFrame = false;
    driver.Inject(FrameStage::Input, [&] { world.Destroy(o); });
    // Reads the refs at the last moment before the frame's destructions; after Step returns they
    // are already absent.
    driver.Inject(FrameStage::AfterEndOfFrame, [&] { presentAtEndOfFrame = objectRef && componentRef; });
    driver.Step();
    EXPECT_TRUE(presentAtEndOfFrame) << "a destroyed object stays until the frame's destructions";
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_TRUE(componentRef == nullptr);
}

TEST(Ref, InterfaceRefFollowsTheComponentThatImplementsIt) {
    World world;
    auto& k = world.CreateObject("o").AddComponent<Keyed>();
    Ref<Named> named = static_cast<Named*>(&k);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->Key(), "Move");
    world.DestroyImmediate(k);
    EXPECT_FALSE(named);
}

TEST(Ref, EmptyAndEqualityRules) {
    World world;
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    // A Ref can be made from a reference or a pointer, and both forms must compare equal for the
    // same object.
    Ref<SceneObject> ra = a, ra2 = &a, rb = b, none;
    EXPECT_TRUE(ra == ra2);
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(none == nullptr);
    world.DestroyImmediate(a);
    world.DestroyImmediate(b);
    // These two were unequal above while their objects lived, so equality depends on the current
    // state and not on the original target.
    EXPECT_TRUE(ra == rb) << "both read as absent";
}
