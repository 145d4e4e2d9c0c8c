#pragma once
// The scheduler's record of one started routine (internal to the scene module).

#include "engine/scene/Routine.h"

#include <cstdint>

namespace engine {

class Component;

struct RoutineHandle::State {
    Routine::Handle coroutine = nullptr;
    Component* owner = nullptr;
    std::int64_t suspendedFrame = 0; // the world frame in which the routine last began to wait
    bool running = false;            // inside resume(): its frame must not be destroyed now
    bool stopped = false;
    bool finished = false;

    ~State() {
        if (coroutine) coroutine.destroy();
    }
};

} // namespace engine
