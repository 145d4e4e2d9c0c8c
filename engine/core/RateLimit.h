#pragma once
// At most a given number of events per time window; the rest are counted, not let through.
// For floods that should cost a counter rather than a log line (or a message) each:
//
//   static engine::RateLimit lines(200);             // 200 a second
//   if (lines.Admit(now)) { if (auto n = lines.TakeRefused()) Say(n, "left out"); Write(line); }
//
// Times are seconds on any clock that never goes back. Not thread-safe.

#include <cstdint>

namespace engine {

class RateLimit {
public:
    explicit RateLimit(int perWindow, double windowSeconds = 1.0) : perWindow(perWindow), window(windowSeconds) {}

    // Whether an event at `now` may pass: true for the first `perWindow` events of each window
    // (a window opens with the first event after the last one closed).
    bool Admit(double now);
    // Events refused since the last call; the count starts again from zero.
    std::uint64_t TakeRefused();
    std::uint64_t Refused() const { return refused; }

private:
    int perWindow;
    double window;
    bool open = false;
    double windowStart = 0.0;
    int admitted = 0;
    std::uint64_t refused = 0;
};

} // namespace engine
