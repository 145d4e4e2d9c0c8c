#pragma once
// The host app's activity as the game sees it: methods called by name.
//
// This is the whole boundary a phone port implements (docs/host-boundary.md). The game calls
// `Call` on the main thread; the host runs the named method and answers nothing, an integer or a
// text, or fails by throwing HostCallError with its message. The game never lets a failure reach
// its own callers: PlatformHarmony logs it and answers false, 0 or none.

#include "host/boundary/HostValue.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace host {

// A host call that failed: the method is missing, it threw, or no activity is there.
class HostCallError : public std::runtime_error {
public:
    explicit HostCallError(const std::string& message) : std::runtime_error(message) {}
};

class IHostActivity {
public:
    virtual ~IHostActivity() = default;
    // Runs the host method `method` with `args`; throws HostCallError when it fails.
    virtual HostAnswer Call(const std::string& method, const HostArgs& args) = 0;
};

// The current activity, looked up on every host call (a phone may recreate its activity).
namespace HostActivity {
// The activity host calls go to; null when none is registered.
std::shared_ptr<IHostActivity> Current();
// Replaces the current activity and returns the previous one (null clears it).
std::shared_ptr<IHostActivity> SetCurrent(std::shared_ptr<IHostActivity> activity);
} // namespace HostActivity

} // namespace host
