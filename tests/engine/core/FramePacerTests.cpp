/*
 * Checks how FramePacer turns frame start times into waits, with every time passed in as seconds
 * so that no test sleeps. The three settings used here act as an active rate of 50 Hz, an idle
 * rate of 5 Hz and 2 quiet seconds before idling. A frame is reported with FrameStarted first, and
 * WaitAfter and Idle then answer for that frame. FrameDue serves a loop that cannot wait: it is
 * asked before a frame is run.
 */
#include "engine/core/FramePacer.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(FramePacer, WaitsOutTheRestOfTheFramePeriod) {
    FramePacer pacer({50.0, 5.0, 2.0});
    pacer.FrameStarted(10.0, true);
    EXPECT_NEAR(pacer.WaitAfter(10.005), 0.015, 1e-9) << "a 5 ms frame at 50 Hz waits 15 ms";
    EXPECT_EQ(pacer.WaitAfter(10.030), 0.0) << "a frame longer than the period waits nothing";
}

TEST(FramePacer, GoesIdleAfterQuietSecondsAndWakesOnActivity) {
    FramePacer pacer({50.0, 5.0, 2.0});
    struct Row {
        double start;
        bool activity;
        bool idle;
        double wait; // after a frame of 1 ms
    };
    // The rows share one pacer, so their order matters: activity at 5.2 keeps 7.1 active (1.9
    // quiet seconds) and lets 7.2 go idle (2.0). The waits are 1/50 - 0.001 = 0.019 and 1/5 -
    // 0.001 = 0.199.
    const Row rows[] = {
        {0.0, false, false, 0.019},  // the first frame counts as activity
        {1.0, false, false, 0.019},
        {1.999, false, false, 0.019},
        {2.0, false, true, 0.199},   // two quiet seconds: 5 Hz
        {5.0, false, true, 0.199},
        {5.2, true, false, 0.019},   // input: the display's rate at once
        {7.1, false, false, 0.019},
        {7.2, false, true, 0.199},
    };
    for (const Row& r : rows) {
        pacer.FrameStarted(r.start, r.activity);
        EXPECT_EQ(pacer.Idle(), r.idle) << "frame at " << r.start;
        EXPECT_NEAR(pacer.WaitAfter(r.start + 0.001), r.wait, 1e-9) << "frame at " << r.start;
    }
}

TEST(FramePacer, ALoopThatCannotWaitRunsTheFramesAWaitingLoopWouldRun) {
    FramePacer pacer({50.0, 5.0, 2.0});
    EXPECT_TRUE(pacer.FrameDue(0.0, false)) << "the first frame";
    pacer.FrameStarted(0.0, true);
    EXPECT_TRUE(pacer.FrameDue(0.004, false)) << "active: every frame the platform gives, even an early one";
    pacer.FrameStarted(3.0, false); // idle from here on, at 5 Hz
    ASSERT_TRUE(pacer.Idle());
    struct Row {
        double now;
        bool inputPending;
        bool due;
    };
    // Idle frames are 1/5 = 0.2 s apart, so after the frame at 3.0 the next is due at 3.2. No row
    // calls FrameStarted, so 4.000 is still measured from 3.0.
    const Row rows[] = {
        {3.016, false, false}, // the next animation frame: let pass
        {3.150, false, false},
        {3.150, true, true},   // input runs a frame at once
        {3.200, false, true},  // the idle rate's next frame
        {4.000, false, true},
    };
    for (const Row& r : rows) EXPECT_EQ(pacer.FrameDue(r.now, r.inputPending), r.due) << "at " << r.now << ", input " << r.inputPending;
}

TEST(FramePacer, RefusesRatesThatCannotPace) {
    EXPECT_THROW(FramePacer({0.0, 1.0, 1.0}), ArgumentOutOfRangeError);
    EXPECT_THROW(FramePacer({60.0, 0.0, 1.0}), ArgumentOutOfRangeError);
    EXPECT_THROW(FramePacer({30.0, 60.0, 1.0}), ArgumentOutOfRangeError);
}
