#include "host/ads/AppClock.h"

#include "engine/scene/World.h"

#include <chrono>

namespace host::AppClock {
namespace {

// Set while the program's statics are made, so it counts from the start of the program.
const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

} // namespace

double SecondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void EndApplication() {
    if (engine::World* world = engine::World::Current()) world->RequestQuit();
}

} // namespace host::AppClock
