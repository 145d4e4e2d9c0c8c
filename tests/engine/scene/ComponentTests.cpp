/*
 * Pins down when and in what order component hooks run. Recorder components write their hooks into
 * a shared log, and a test compares the joined log with an expected string. A typical test builds
 * objects in the world, clears the log to drop the set-up hooks, drives frames with the driver and
 * compares what was added. Work that has to happen at a set point inside a frame is injected at a
 * FrameStage. Tests that need other behaviour, such as throwing or spawning, define small
 * components of their own.
 */
#include "HookLog.h"

#include "engine/headless/HeadlessDriver.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_scene::EarlyRecorder;
using testing_scene::Join;
using testing_scene::LateRecorder;
using testing_scene::Recorder;

namespace {

struct ComponentTest : ::testing::Test {
    testing_scene::Log log; // outlives the world, whose teardown still logs
    World world;
    // Built from the world, so it has to be declared after it; members are destroyed in reverse
    // order, so the driver goes before the world.
    HeadlessDriver driver{world};
};

} // namespace

TEST_F(ComponentTest, AddingToActiveObjectCreatesAndEnablesInsideTheCallAndFirstRunWaitsForTheFrame) {
    auto& o = world.CreateObject("o");
    o.AddComponent<Recorder>(log, "a");
    EXPECT_EQ(Join(log), "a:OnCreate a:OnEnable") << "creation and enable run inside AddComponent";
    log.clear();
    driver.Step();
    EXPECT_EQ(Join(log), "a:OnFirstRun a:Update a:LateUpdate");
    log.clear();
    driver.Step();
    EXPECT_EQ(Join(log), "a:Update a:LateUpdate") << "the first run happens once";
}

TEST_F(ComponentTest, CreatorCanSetFieldsBetweenCreationAndFirstRun) {
    // Each wrong timing shows its own value: seen stays -1 if the first run never comes, is 0 if
    // it comes before the field is set, and is 42 only if it comes after.
    struct Reader : Component {
        int value = 0;
        int seen = -1;
        void OnFirstRun() override { seen = value; }
    };
    auto& r = world.CreateObject("o").AddComponent<Reader>();
    r.value = 42;
    driver.Step();
    EXPECT_EQ(r.seen, 42);
}

TEST_F(ComponentTest, ComponentOfInactiveObjectWaitsUntilTheObjectFirstBecomesActive) {
    auto& parent = world.CreateObject("parent");
    // Deactivated before the components are added, so that not even OnCreate may run inside
    // AddComponent.
    parent.SetActive(false);
    auto& child = world.CreateObject("child", &parent);
    parent.AddComponent<Recorder>(log, "p");
    child.AddComponent<Recorder>(log, "c");
    driver.Step();
    EXPECT_EQ(Join(log), "") << "nothing runs on an inactive hierarchy";

    parent.SetActive(true);
    EXPECT_EQ(Join(log), "p:OnCreate p:OnEnable c:OnCreate c:OnEnable") << "parents before children";
    log.clear();
    driver.Step();
    // A frame works in passes over all components: every first run, then every Update, then every
    // LateUpdate. That is why c:OnFirstRun comes before p:Update.
    EXPECT_EQ(Join(log), "p:OnFirstRun c:OnFirstRun p:Update c:Update p:LateUpdate c:LateUpdate");
}

TEST_F(ComponentTest, DeactivatingAParentDisablesComponentsBelowAndStopsTheirPerFrameWork) {
    auto& parent = world.CreateObject("parent");
    auto& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>(log, "c");
    driver.Step();
    log.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag stays true, as only the parent was switched off. This is why activating
    // the parent alone brings the child's components back below.
    EXPECT_TRUE(child.ActiveSelf());
    driver.Step();
    // One entry for two actions: OnDisable from the deactivation, and nothing from the frame that
    // follows.
    EXPECT_EQ(Join(log), "c:OnDisable");
    log.clear();

    parent.SetActive(true);
    driver.Step();
    EXPECT_EQ(Join(log), "c:OnEnable c:Update c:LateUpdate") << "re-activation enables again, no second creation";
}

TEST_F(ComponentTest, DisablingAComponentRunsItsDisableHookAndEnablingRunsTheEnableHookAgain) {
    auto& r = world.CreateObject("o").AddComponent<Recorder>(log, "a");
    driver.Step();
    log.clear();
    r.SetEnabled(false);
    // Repeating the current state must be silent; the expected log holds a single OnDisable for
    // the two calls.
    r.SetEnabled(false);
    driver.Step();
    r.SetEnabled(true);
    driver.Step();
    EXPECT_EQ(Join(log), "a:OnDisable a:OnEnable a:Update a:LateUpdate");
}

TEST_F(ComponentTest, ComponentAddedDisabledIsCreatedButFirstRunWaitsUntilItIsEnabled) {
    auto& o = world.CreateObject("o");
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>(log, "a");
    // Switched off while the object is still inactive, so OnCreate is still outstanding.
    // Activation then creates the component but skips OnEnable, and the frame skips its first run.
    r.SetEnabled(false);
    o.SetActive(true);
    driver.Step();
    EXPECT_EQ(Join(log), "a:OnCreate");
    log.clear();
    r.SetEnabled(true);
    driver.Step();
    EXPECT_EQ(Join(log), "a:OnEnable a:OnFirstRun a:Update a:LateUpdate");
}

TEST_F(ComponentTest, DestroyRunsDisableThenDestroyAtTheEndOfTheFrameForTheWholeHierarchy) {
    auto& parent = world.CreateObject("parent");
    auto& child = world.CreateObject("child", &parent);
    parent.AddComponent<Recorder>(log, "p");
    child.AddComponent<Recorder>(log, "c");
    driver.Step();
    log.clear();

    // The request is made before the update pass, so the updates logged after "asked" show that
    // Destroy does not stop a component in the frame that asks for it.
    driver.Inject(FrameStage::BeforeUpdate, [&] {
        world.Destroy(parent);
        log.push_back("asked");
    });
    driver.Inject(FrameStage::AfterEndOfFrame, [&] { log.push_back("endOfFrame"); });
    driver.Step();
    // The destructions come after the AfterEndOfFrame work and go through the hierarchy once per
    // hook: OnDisable for parent and child, then OnDestroy for parent and child.
    EXPECT_EQ(Join(log), "asked p:Update c:Update p:LateUpdate c:LateUpdate endOfFrame "
                         "p:OnDisable c:OnDisable p:OnDestroy c:OnDestroy")
        << "the object works until the end of the frame";
    EXPECT_TRUE(world.Objects().empty());
}

TEST_F(ComponentTest, DestroyingOneComponentLeavesTheOthers) {
    auto& o = world.CreateObject("o");
    auto& a = o.AddComponent<Recorder>(log, "a");
    o.AddComponent<Recorder>(log, "b");
    driver.Step();
    log.clear();
    // Asked for between two frames, the destruction still waits for the end of the next one, so
    // "a" gets one more Update and LateUpdate.
    world.Destroy(a);
    driver.Step();
    EXPECT_EQ(Join(log), "a:Update b:Update a:LateUpdate b:LateUpdate a:OnDisable a:OnDestroy");
    EXPECT_EQ(o.Components().size(), 1u);
    log.clear();
    driver.Step();
    EXPECT_EQ(Join(log), "b:Update b:LateUpdate");
}

TEST_F(ComponentTest, DestroyOfDisabledComponentSkipsDisableHookAndNeverCreatedOneGetsNoHooks) {
    auto& o = world.CreateObject("o");
    auto& a = o.AddComponent<Recorder>(log, "a");
    // This logs OnDisable at once, and the clear below drops it. The later destruction must not
    // log it a second time.
    a.SetEnabled(false);
    auto& sleeping = world.CreateObject("sleeping");
    sleeping.SetActive(false);
    // The object is inactive, so this recorder never gets OnCreate; without that it gets no
    // OnDestroy either.
    sleeping.AddComponent<Recorder>(log, "s");
    log.clear();
    world.DestroyImmediate(a);
    world.DestroyImmediate(sleeping);
    EXPECT_EQ(Join(log), "a:OnDestroy");
}

TEST_F(ComponentTest, UpdateOrderRunsByClassOrderThenCreationOrder) {
    world.CreateObject("1").AddComponent<LateRecorder>(log, "late");
    world.CreateObject("2").AddComponent<Recorder>(log, "normal1");
    world.CreateObject("3").AddComponent<EarlyRecorder>(log, "early");
    world.CreateObject("4").AddComponent<Recorder>(log, "normal2");
    // The first frame takes the creation, enable and first-run hooks out of the way, leaving a
    // plain frame to compare. Creation order is late, normal1, early, normal2, so the expected
    // order can't come from creation order alone.
    driver.Step();
    log.clear();
    driver.Step();
    EXPECT_EQ(Join(log), "early:Update normal1:Update normal2:Update late:Update "
                         "early:LateUpdate normal1:LateUpdate normal2:LateUpdate late:LateUpdate");
    EXPECT_EQ(world.FindComponents<EarlyRecorder>()[0]->Order(), -1000000);
}

TEST_F(ComponentTest, ComponentCreatedDuringUpdateJoinsTheNextFrame) {
    struct Spawner : Component {
        testing_scene::Log* log = nullptr;
        bool spawned = false;
        void Update() override {
            // Without this guard each later frame would add another recorder and the second
            // expected string would not hold.
            if (spawned) return;
            spawned = true;
            // Even a class with a very early UpdateOrder, added in the middle of the update pass,
            // must not get its first run or Update in the same frame.
            Owner().AddComponent<EarlyRecorder>(*log, "new");
        }
    };
    auto& s = world.CreateObject("o").AddComponent<Spawner>();
    s.log = &log;
    driver.Step();
    EXPECT_EQ(Join(log), "new:OnCreate new:OnEnable");
    log.clear();
    driver.Step();
    EXPECT_EQ(Join(log), "new:OnFirstRun new:Update new:LateUpdate");
}

TEST_F(ComponentTest, ExceptionInAHookIsLoggedWithTheComponentAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    world.CreateObject("bad").AddComponent<Thrower>();
    world.CreateObject("good").AddComponent<Recorder>(log, "g");
    // Created before the frame so that it captures the error raised in it.
    LogCapture capture;
    driver.Step();
    ASSERT_EQ(capture.Count(LogLevel::Error, "Update failed: boom"), 1);
    // The context starts with the name of the object that holds the failing component, here "bad"
    // and a space.
    EXPECT_EQ(capture.Of(LogLevel::Error)[0].context.substr(0, 4), "bad ");
    EXPECT_EQ(Join(log), "g:OnCreate g:OnEnable g:OnFirstRun g:Update g:LateUpdate");
}

namespace {

// Destroys its victim from inside the update pass. The Ref turns false once the victim is gone, so
// the test before the dereference makes later updates do nothing.
struct Killer : engine::Component {
    engine::Ref<engine::Component> victim;
    void Update() override {
        if (victim) World().DestroyImmediate(*victim);
    }
};

} // namespace

TEST_F(ComponentTest, ComponentDestroyedAtOnceDuringTheUpdatePassIsSkippedForTheRestOfIt) {
    auto& killer = world.CreateObject("k").AddComponent<Killer>();
    auto& victim = world.CreateObject("v").AddComponent<Recorder>(log, "v");
    // The killer was created first and both have the default order, so it updates first. The
    // victim has had its first run by then but must get neither Update nor LateUpdate.
    killer.victim = victim;
    driver.Step(); // first runs and the immediate destruction happen in the same frame
    EXPECT_EQ(Join(log), "v:OnCreate v:OnEnable v:OnFirstRun v:OnDisable v:OnDestroy");
    EXPECT_FALSE(killer.victim);
    // Another frame runs the killer with its empty Ref, which must pass without touching the
    // destroyed victim.
    driver.Step();
}
