#include "host/boundary/IHostActivity.h"

#include <mutex>

namespace host::HostActivity {
namespace {

// A native host may register its callbacks from its own thread; the lock keeps the swap whole.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<IHostActivity>& Slot() {
    static std::shared_ptr<IHostActivity> current;
    return current;
}

} // namespace

std::shared_ptr<IHostActivity> Current() {
    std::lock_guard guard(Lock());
    return Slot();
}

std::shared_ptr<IHostActivity> SetCurrent(std::shared_ptr<IHostActivity> activity) {
    std::lock_guard guard(Lock());
    std::shared_ptr<IHostActivity> previous = std::move(Slot());
    Slot() = std::move(activity);
    return previous;
}

} // namespace host::HostActivity
