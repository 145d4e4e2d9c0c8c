/*
 * Checks the world as a whole: start-up and scene loading, the frame counter and clock, messages,
 * lookup, destruction and requests for active frames. Order is checked through a shared log that
 * hooks, scene builders and the loaded event all write to. Tests that only need a plain frame call
 * World::Step themselves, while those that inject work into a frame use HeadlessDriver.
 */
#include "HookLog.h"

#include "engine/core/Errors.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/scene/Routine.h"
#include "engine/scene/StartupHook.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_scene::Join;
using testing_scene::Recorder;

namespace {

int staticHookRuns = 0;
// Registers itself during static initialisation, before any test runs, and so applies to each
// world that is started in this program, not only to one test.
const StartupHook countingHook{"WorldTests", 0, [](World&) { ++staticHookRuns; }};

} // namespace

TEST(World, StartRunsStartupHooksBeforeTheFirstSceneIsBuilt) {
    testing_scene::Log log;
    World world;
    // Other tests may have started worlds already, so only the difference from this count is
    // meaningful.
    const int before = staticHookRuns;
    world.AddStartupHook([&](World& w) {
        log.push_back("startup");
        auto& root = w.CreateObject("Root");
        root.SetSurvivesSceneLoad();
        root.AddComponent<Recorder>(log, "root");
    });
    world.RegisterScene("Game", [&](World& w) {
        log.push_back("build");
        w.CreateObject("Menu").AddComponent<Recorder>(log, "menu");
    });
    world.OnSceneLoaded.Add([&](const std::string& name) { log.push_back("loaded " + name); });
    world.Start("Game");
    EXPECT_EQ(staticHookRuns, before + 1) << "registered hooks run once per world";
    // No frame is stepped here, so no first run appears: Start itself goes only as far as
    // creation, enabling and the loaded event.
    EXPECT_EQ(Join(log), "startup root:OnCreate root:OnEnable build menu:OnCreate menu:OnEnable loaded Game");
    EXPECT_EQ(world.SceneName(), "Game");
}

TEST(World, SceneLoadKeepsSurvivorsAndRaisesLoadedBeforeFirstRunOfNewObjects) {
    testing_scene::Log log;
    World world;
    HeadlessDriver driver(world);
    world.RegisterScene("A", [&](World& w) { w.CreateObject("a").AddComponent<Recorder>(log, "a"); });
    world.RegisterScene("B", [&](World& w) { w.CreateObject("b").AddComponent<Recorder>(log, "b"); });
    world.Start("A");
    auto& keeper = world.CreateObject("keeper");
    auto& keptChild = world.CreateObject("keptChild", &keeper);
    keptChild.SetSurvivesSceneLoad(); // marks its root
    keeper.AddComponent<Recorder>(log, "k");
    // Added after Start, so the loading of scene A is not logged.
    world.OnSceneLoaded.Add([&](const std::string& name) { log.push_back("loaded " + name); });
    driver.Step();
    log.clear();

    driver.Inject(FrameStage::BeforeUpdate, [&] { world.LoadScene("B"); });
    driver.Step();
    EXPECT_EQ(Join(log), "a:Update k:Update a:LateUpdate k:LateUpdate "
                         "a:OnDisable a:OnDestroy b:OnCreate b:OnEnable loaded B")
        << "a scene asked for during a frame loads after that frame";
    log.clear();
    driver.Step();
    // First runs form a pass of their own, so the new b leads there. In the update pass the
    // surviving k comes first because it was created earlier.
    EXPECT_EQ(Join(log), "b:OnFirstRun k:Update b:Update k:LateUpdate b:LateUpdate");
    EXPECT_EQ(world.Find("a"), nullptr);
    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_NE(world.Find("keptChild"), nullptr);
}

TEST(World, LoadingAnUnknownSceneIsAnArgumentError) {
    World world;
    try {
        // The name is checked in the call itself, not when the load would take place after a
        // frame.
        world.LoadScene("Nowhere");
        FAIL() << "expected an error";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "The scene Nowhere is not registered.");
    }
}

TEST(World, FrameCounterAndGameTimeAdvancePerStep) {
    World world;
    // The step of 0.25 is exact in binary, so three steps give exactly 0.75 and the times can be
    // compared without a tolerance.
    HeadlessDriver driver(world, 0.25f);
    EXPECT_EQ(world.FrameCount(), 0);
    std::int32_t during = -1;
    driver.Inject(FrameStage::BeforeUpdate, [&] { during = world.FrameCount(); });
    driver.Step(3);
    // The counter is raised before the BeforeUpdate work of a frame, so injected code already sees
    // the number of its own frame.
    EXPECT_EQ(during, 1) << "frames are numbered from 1";
    EXPECT_EQ(world.FrameCount(), 3);
    EXPECT_EQ(world.Time(), 0.75f);
    EXPECT_EQ(world.DeltaTime(), 0.25f);
    // Real time depends on the machine, so only its sign can be checked.
    EXPECT_GE(world.RealtimeSinceStartup(), 0.0f);
}

TEST(World, CurrentIsTheLatestLiveWorld) {
    World outer;
    EXPECT_EQ(World::Current(), &outer);
    {
        World inner;
        EXPECT_EQ(World::Current(), &inner);
    }
    // Destroying the inner world hands the role back to the one made before it, rather than
    // leaving none.
    EXPECT_EQ(World::Current(), &outer);
}

TEST(World, MessageReachesTheNamedMethodOfEveryComponentOfTheNamedObject) {
    struct Receiver : Component {
        std::string got;
        void OnCreate() override {
            // A method can be reached by name only after it is registered. Doing it in OnCreate is
            // early enough here, because the target is active and OnCreate runs inside
            // AddComponent.
            RegisterMessage("SetPlatform", [this](const std::string& text) { got = text; });
        }
    };
    World world;
    world.CreateObject("AutoAdSettings");
    auto& target = world.CreateObject("AutoAdSettings");
    world.Find("AutoAdSettings")->SetActive(false); // the first is inactive: the second receives
    auto& a = target.AddComponent<Receiver>();
    auto& b = target.AddComponent<Receiver>();
    EXPECT_TRUE(world.SendMessage("AutoAdSettings", "SetPlatform", "Android"));
    EXPECT_EQ(a.got, "Android");
    EXPECT_EQ(b.got, "Android");

    LogCapture capture;
    EXPECT_FALSE(world.SendMessage("Nobody", "SetPlatform", "x"));
    // The object exists but no component registered this name, so the call fails with a different
    // warning from the one for an unknown object.
    EXPECT_FALSE(world.SendMessage("AutoAdSettings", "Reward", "x"));
    EXPECT_EQ(capture.Count(LogLevel::Warning, "SendMessage: object Nobody not found!"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "SendMessage Reward has no receiver!"), 1);
}

TEST(World, FindComponentsSkipsInactiveUnlessAsked) {
    testing_scene::Log log;
    World world;
    world.CreateObject("a").AddComponent<Recorder>(log, "a");
    auto& b = world.CreateObject("b");
    b.AddComponent<Recorder>(log, "b");
    b.SetActive(false);
    EXPECT_EQ(world.FindComponents<Recorder>().size(), 1u);
    EXPECT_EQ(world.FindComponents<Recorder>(true).size(), 2u);
}

TEST(World, DestructionHooksOfWorldTeardownRun) {
    testing_scene::Log log;
    {
        World world;
        world.CreateObject("a").AddComponent<Recorder>(log, "a");
        // Drops the set-up hooks inside the block, so what is left afterwards comes from the
        // world's destructor alone. The log is declared outside to be alive at that time.
        log.clear();
    }
    EXPECT_EQ(Join(log), "a:OnDisable a:OnDestroy");
}

TEST(World, ReparentingIntoAnInactiveParentDeactivates) {
    testing_scene::Log log;
    World world;
    auto& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    auto& o = world.CreateObject("o");
    o.AddComponent<Recorder>(log, "o");
    log.clear();
    o.SetParent(&hidden);
    EXPECT_EQ(Join(log), "o:OnDisable");
    // The object is already a child of hidden, so this would close a loop in the hierarchy.
    EXPECT_THROW(hidden.SetParent(&o), InvalidOperationError);
}

// Destroying most of many objects, now and at the frame's end, leaves the rest in creation order,
// found by name and updated in order, however the object list is kept inside.
TEST(World, ManyDestructionsKeepTheRestInCreationOrder) {
    testing_scene::Log log;
    World world;
    HeadlessDriver driver(world);
    std::vector<SceneObject*> made;
    for (int i = 0; i < 300; ++i) {
        SceneObject& o = world.CreateObject("o" + std::to_string(i));
        o.AddComponent<Recorder>(log, std::to_string(i));
        made.push_back(&o);
    }
    driver.Step();
    for (int i = 0; i < 300; ++i) {
        // Keeps 3, 13, 23 and so on up to 293, which makes 30 survivors spread over the whole
        // list.
        if (i % 10 == 3) continue;
        // The remaining odd numbers, 120 objects, go at once, while the 150 even ones stay in the
        // world until the end of the next frame.
        if (i % 2) world.DestroyImmediate(*made[std::size_t(i)]);
        else world.Destroy(*made[std::size_t(i)]);
    }
    // Created while the even objects still wait for destruction, it must nevertheless end up last.
    world.CreateObject("late").AddComponent<Recorder>(log, "late");
    driver.Step();
    std::vector<std::string> names;
    for (SceneObject* o : world.Objects()) names.push_back(o->Name());
    std::vector<std::string> expected;
    for (int i = 3; i < 300; i += 10) expected.push_back("o" + std::to_string(i));
    expected.push_back("late");
    EXPECT_EQ(names, expected);
    // The address noted at creation must still be right: removing the objects around it may not
    // move a survivor.
    EXPECT_EQ(world.Find("o293"), made[293]);
    EXPECT_EQ(world.Find("o4"), nullptr);
    log.clear();
    driver.Step();
    std::string updates;
    // LateUpdate lines do not match the filter, since in them the colon stands before "Late".
    for (const std::string& line : log)
        if (line.ends_with(":Update")) updates += line.substr(0, line.find(':')) + " ";
    std::string expectedUpdates;
    for (int i = 3; i < 300; i += 10) expectedUpdates += std::to_string(i) + " ";
    EXPECT_EQ(updates, expectedUpdates + "late ");
}

TEST(World, AskedForActiveFramesItKeepsThemForTheNextFrameOrTheGivenTime) {
    World world;
    world.Start();
    world.Step(0.1f);
    EXPECT_FALSE(world.FramesActiveRequested()) << "nothing moves";
    world.KeepFramesActive();
    EXPECT_TRUE(world.FramesActiveRequested()) << "the next frame comes at the display's rate";
    world.Step(0.1f);
    EXPECT_FALSE(world.FramesActiveRequested()) << "nobody asked again";

    // Three steps of 0.1 use up 0.3 of the 0.35, so the request still holds after each of them;
    // the fourth step passes the end.
    world.KeepFramesActive(0.35f); // e.g. a sound of 0.35 s
    for (int i = 0; i < 3; ++i) {
        world.Step(0.1f);
        EXPECT_TRUE(world.FramesActiveRequested()) << "step " << i;
    }
    world.Step(0.1f);
    EXPECT_FALSE(world.FramesActiveRequested()) << "the sound is over";
}

namespace {

// Resumes once per frame, n times in all, and then ends; with n = 0 it would end without waiting.
Routine WaitFrames(int n) {
    for (int i = 0; i < n; ++i) co_await WaitOneFrame();
}

} // namespace

TEST(World, ARoutineThatWaitsForFramesKeepsThemActive) {
    World world;
    world.Start();
    auto& c = world.CreateObject("Waiter").AddComponent<Component>();
    c.StartRoutine(WaitFrames(2));
    EXPECT_TRUE(world.FramesActiveRequested());
    world.Step();
    world.Step();
    // Two steps end the two waits. The third is a frame in which nothing waits any more, so the
    // request is gone after it.
    world.Step();
    EXPECT_FALSE(world.FramesActiveRequested()) << "the routine has ended";
}
