#include "engine/headless/HeadlessDriver.h"

#include "engine/scene/World.h"

namespace engine {

HeadlessDriver::HeadlessDriver(World& w, float seconds) : world(w), frameSeconds(seconds) {
    world.SetPlatformInput(this);
    // The input stage is served by ReadInput; the others by stage handlers.
    for (int i = 1; i < FrameStageCount; ++i) {
        const auto stage = static_cast<FrameStage>(i);
        stageHandles.push_back(world.Stage(stage).Add([this, stage] { RunInjected(stage); }));
    }
}

HeadlessDriver::~HeadlessDriver() {
    for (int i = 1; i < FrameStageCount; ++i)
        world.Stage(static_cast<FrameStage>(i)).Remove(stageHandles[static_cast<std::size_t>(i - 1)]);
    world.SetPlatformInput(nullptr);
}

void HeadlessDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(frameSeconds);
}

void HeadlessDriver::Inject(FrameStage stage, std::function<void()> action) {
    injected.emplace_back(stage, std::move(action));
}

void HeadlessDriver::ReadInput(World&) { RunInjected(FrameStage::Input); }

void HeadlessDriver::RunInjected(FrameStage stage) {
    // Take this stage's actions first: one that injects for the same stage waits for the next frame.
    std::vector<std::function<void()>> now;
    for (auto it = injected.begin(); it != injected.end();) {
        if (it->first == stage) {
            now.push_back(std::move(it->second));
            it = injected.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& action : now) action();
}

} // namespace engine
