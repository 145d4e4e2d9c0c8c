/*
 * Checks when routines resume within a frame and what ends them. The routines below note each
 * resume in a log or a counter, while Host logs its Update and LateUpdate with the frame number,
 * so the joined log shows where a resume falls between them. A routine is started through its host
 * component, and the tests then drive frames and read the log, the counter or the handle.
 */
#include "HookLog.h"

#include "engine/headless/HeadlessDriver.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_scene::Join;

namespace {

using Log = testing_scene::Log;

// The log pointer must be set before the first frame, as both hooks use it unchecked; SetUp does
// this.
struct Host : Component {
    Log* log = nullptr;
    void Update() override { log->push_back("Update" + std::to_string(World().FrameCount())); }
    void LateUpdate() override { log->push_back("Late" + std::to_string(World().FrameCount())); }
};

// The arguments are references kept across the waits, so the log and the world must outlive the
// routine.
Routine EndOfFrameTwice(Log& log, World& w) {
    co_await WaitForEndOfFrame();
    log.push_back("eof" + std::to_string(w.FrameCount()));
    co_await WaitForEndOfFrame();
    log.push_back("eof" + std::to_string(w.FrameCount()));
}

// The flag is taken by reference so that a change made by the test after the start is seen by the
// next check.
Routine UntilFlag(Log& log, World& w, const bool& flag) {
    log.push_back("start");
    co_await WaitUntil([&] {
        log.push_back("check" + std::to_string(w.FrameCount()));
        return flag;
    });
    log.push_back("done" + std::to_string(w.FrameCount()));
}

// The count is one for the start plus one for each resume, so three frames after the start it is
// 4.
Routine Forever(int& count) {
    while (true) {
        ++count;
        co_await WaitOneFrame();
    }
}

Routine Throws() {
    // The wait moves the exception out of StartRoutine and into a later frame, where the scene
    // must deal with it.
    co_await WaitOneFrame();
    throw std::runtime_error("bad routine");
}

struct RoutineTest : ::testing::Test {
    Log log;
    World world;
    HeadlessDriver driver{world};
    Host* host = nullptr;
    void SetUp() override {
        host = &world.CreateObject("host").AddComponent<Host>();
        host->log = &log;
    }
};

} // namespace

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterLateUpdateAndRenderingOncePerFrame) {
    world.Stage(FrameStage::Render).Add([&] { log.push_back("render"); });
    // Started in frame 1 before the updates, the first wait already ends in that same frame. The
    // third frame has no "eof" entry because the routine finished in the second.
    driver.Inject(FrameStage::BeforeUpdate, [&] { host->StartRoutine(EndOfFrameTwice(log, world)); });
    driver.Step(3);
    EXPECT_EQ(Join(log), "Update1 Late1 render eof1 Update2 Late2 render eof2 Update3 Late3 render");
}

TEST_F(RoutineTest, ConditionIsTestedOncePerFrameFromTheNextFrameAfterUpdates) {
    bool flag = false;
    // Runs up to the wait at once, which logs "start" before any frame, but the condition is first
    // tested in frame 1.
    host->StartRoutine(UntilFlag(log, world, flag));
    driver.Step(2);
    // Takes effect in frame 3. The check there succeeds and the routine goes on at once, so done3
    // follows check3 and still comes before Late3.
    driver.Inject(FrameStage::BeforeUpdate, [&] { flag = true; });
    driver.Step(2);
    EXPECT_EQ(Join(log), "start Update1 check1 Late1 Update2 check2 Late2 Update3 check3 done3 Late3 Update4 Late4");
}

TEST_F(RoutineTest, OneFrameWaitResumesEachFrameAndStopsWhenTheObjectIsDeactivated) {
    int count = 0;
    RoutineHandle h = host->StartRoutine(Forever(count));
    EXPECT_EQ(count, 1) << "a routine runs at once up to its first wait";
    driver.Step(3);
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(h.Running());
    host->Owner().SetActive(false);
    EXPECT_FALSE(h.Running());
    host->Owner().SetActive(true);
    // These frames would raise the count to 6 if activating the object brought the routine back.
    driver.Step(2);
    EXPECT_EQ(count, 4) << "a stopped routine does not come back with its object";
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopItsRoutines) {
    int count = 0;
    host->StartRoutine(Forever(count));
    host->SetEnabled(false);
    driver.Step(2);
    // One from the start and one from each of the two frames, although the host is disabled.
    EXPECT_EQ(count, 3);
}

TEST_F(RoutineTest, RoutineStopsWhenItsComponentIsDestroyed) {
    int count = 0;
    RoutineHandle h = host->StartRoutine(Forever(count));
    // The request waits for the end of the next frame, so the routine resumes once more: 1 from
    // the start, 2 after that frame, then no more.
    world.Destroy(*host);
    driver.Step(3);
    EXPECT_EQ(count, 2) << "it still ran in the frame of the destroy request";
    EXPECT_FALSE(h.Running());
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatRoutine) {
    int a = 0, b = 0;
    RoutineHandle ha = host->StartRoutine(Forever(a));
    host->StartRoutine(Forever(b));
    host->StopRoutine(ha);
    driver.Step(2);
    // Only the run up to the first wait counts for the stopped routine; the other one gets two
    // more resumes.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    int count = 0;
    host->Owner().SetActive(false);
    LogCapture capture;
    RoutineHandle h = host->StartRoutine(Forever(count));
    EXPECT_FALSE(h.Running());
    // Calling Forever only makes the routine object. Its body has not run at all, not even up to
    // the first wait.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "A routine cannot start on an inactive or destroyed object."), 1);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithALoggedError) {
    LogCapture capture;
    RoutineHandle h = host->StartRoutine(Throws());
    // The first frame raises the error. The second shows that the failed routine is not resumed
    // and the error is not logged again.
    driver.Step(2);
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(capture.Count(LogLevel::Error, "A routine failed: bad routine"), 1);
}
