#pragma once
// The headless driver: runs a world's frames one by one with no window, for tests and benchmarks.
// It is the world's platform input; scripted events are delivered in the input step of the next
// frame, or at any other stage of it, so frame-exact behaviour can be tested:
//
//   engine::World world;
//   engine::HeadlessDriver driver(world);
//   driver.Inject(engine::FrameStage::AfterUpdate, [&] { button.Press(); });
//   driver.Step();          // frame 1: the injected code runs after the per-frame updates
//   driver.Step(3);         // frames 2 to 4
//
// Game time advances by a fixed step (1/60 s unless told otherwise).

#include "engine/core/Event.h"
#include "engine/platform/PlatformInput.h"
#include "engine/scene/FrameStage.h"

#include <functional>
#include <vector>

namespace engine {

class World;

class HeadlessDriver : public PlatformInput {
public:
    explicit HeadlessDriver(World& world, float frameSeconds = 1.0f / 60.0f);
    ~HeadlessDriver() override;
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    World& GetWorld() const { return world; }
    float FrameSeconds() const { return frameSeconds; }
    void SetFrameSeconds(float seconds) { frameSeconds = seconds; }

    // Runs `frames` frames.
    void Step(int frames = 1);
    // Runs `action` once, in the input step of the next frame.
    void InjectInput(std::function<void()> action) { Inject(FrameStage::Input, std::move(action)); }
    // Runs `action` once, the next time a frame reaches `stage` (between frames: in the next one).
    void Inject(FrameStage stage, std::function<void()> action);

    void ReadInput(World& world) override;

private:
    void RunInjected(FrameStage stage);

    World& world;
    float frameSeconds;
    std::vector<std::pair<FrameStage, std::function<void()>>> injected;
    std::vector<EventHandle> stageHandles;
};

} // namespace engine
