/*
 * Counts events in fixed windows; the refused count runs on across windows until TakeRefused
 * clears it.
 */
#include "engine/core/RateLimit.h"

namespace engine {

bool RateLimit::Admit(double now) {
    // A clock that steps back also opens a new window.
    if (!open || now - windowStart >= window || now < windowStart) {
        open = true;
        windowStart = now;
        admitted = 0;
    }
    if (admitted < perWindow) {
        ++admitted;
        return true;
    }
    ++refused;
    return false;
}

std::uint64_t RateLimit::TakeRefused() {
    const std::uint64_t n = refused;
    refused = 0;
    return n;
}

} // namespace engine
