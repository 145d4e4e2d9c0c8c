/*
 * Update raises the per-frame events, while a routine started at creation waits for the end of
 * each frame and runs Tick, which records the frame's number and time before it runs the queued
 * posts.
 */
#include "tesselinput/InputTimer.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

namespace TesselInput {
void InputTimer::OnCreate() { StartRoutine(EndOfFrame()); }

void InputTimer::Update() {
    OnUpdateWithFrame.Invoke(frameCount);
    OnUpdate.Invoke();
}

void InputTimer::OnDestroy() {
    // The events are static and shared, so a timer that is not the registered instance must leave
    // them alone.
    if (instance != this) return;
    instance = nullptr;
    OnUpdate.Clear();
    OnUpdateWithFrame.Clear();
    OnTimerTicked.Clear();
}

engine::Routine InputTimer::EndOfFrame() {
    while (true) {
        co_await engine::WaitForEndOfFrame();
        Tick();
    }
}

void InputTimer::Tick() {
    frameCount = World().FrameCount();
    currentTime = World().Time();
    // Taken before running: posts made by the actions themselves wait for the next tick.
    for (auto& action : OnTimerTicked.Take()) {
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("A queued input post failed and was skipped: {}", e.what()), this);
        } catch (...) {
            engine::Log::Error("A queued input post failed and was skipped", this);
        }
    }
}

} // namespace TesselInput
