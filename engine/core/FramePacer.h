#pragma once
// When a window's loop starts its next frame: at the display's rate while something happens, at
// a low rate once nothing has for a while, so an idle window costs little. Times are seconds on
// any steady clock; the pacer only computes, the loop sleeps (or waits for an event).
//
//   pacer.FrameStarted(now, inputArrived);  ... update, render, swap ...
//   const double wait = pacer.WaitAfter(clock());   // 0 when vsync already paced the frame
//
// A frame that vsync held back already lasts a refresh period, so the wait after it is zero at the
// active rate: one code path serves drivers with and without working vsync.
//
// A loop that may not wait (a web page's animation frames, which the browser calls at the display's
// rate) asks FrameDue instead and lets the frames that are not due pass without work.

namespace engine {

struct FramePacerOptions {
    double activeRate = 60.0;      // frames per second while active (the display's refresh rate)
    double idleRate = 4.0;         // frames per second once idle
    double idleAfterSeconds = 2.0; // no activity for this long makes the loop idle
};

class FramePacer {
public:
    explicit FramePacer(FramePacerOptions options = {});

    // A frame starts at `now`; `activity` is true when input arrived (or anything asked for frames).
    void FrameStarted(double now, bool activity);
    // Seconds to wait, after a frame that ended at `now`, before the next one starts (0 or more).
    double WaitAfter(double now) const;
    // True once nothing has happened for idleAfterSeconds (as of the last frame's start).
    bool Idle() const { return idle; }
    // For a loop that cannot wait: whether a frame should run at `now` or be let pass. An active
    // loop runs every frame it is given; an idle one only at its idle rate, or when input (or
    // anything else that wakes a waiting loop) is pending.
    bool FrameDue(double now, bool inputPending) const;
    const FramePacerOptions& Options() const { return options; }

private:
    FramePacerOptions options;
    double frameStart = 0.0;
    double lastActivity = 0.0;
    bool started = false;
    bool idle = false;
};

} // namespace engine
