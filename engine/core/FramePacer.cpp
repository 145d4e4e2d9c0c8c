/*
 * FrameStarted records when a frame began and whether the loop has gone idle; WaitAfter and
 * FrameDue only read that state.
 */
#include "engine/core/FramePacer.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(FramePacerOptions o) : options(o) {
    // Negated comparisons reject NaN too, since it fails every comparison.
    if (!(options.activeRate > 0.0) || !(options.idleRate > 0.0) || options.idleRate > options.activeRate ||
        !(options.idleAfterSeconds >= 0.0))
        throw ArgumentOutOfRangeError("Frame rates must be positive, the idle one at most the active one.");
}

void FramePacer::FrameStarted(double now, bool activity) {
    if (activity || !started) lastActivity = now;
    started = true;
    frameStart = now;
    idle = now - lastActivity >= options.idleAfterSeconds;
}

double FramePacer::WaitAfter(double now) const {
    const double period = 1.0 / (idle ? options.idleRate : options.activeRate);
    // Idle at 4 frames a second, a frame begun at 10.0 and ended at 10.1 leaves 0.15 to wait.
    return std::max(0.0, frameStart + period - now);
}

bool FramePacer::FrameDue(double now, bool inputPending) const {
    return inputPending || !started || !idle || WaitAfter(now) <= 0.0;
}

} // namespace engine
