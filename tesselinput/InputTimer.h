#pragma once
// The input library's frame clock, a service on the library root.
//
// Its per-frame update runs before every other component's (the lowest update order) and raises
// OnUpdateWithFrame(FrameCount) and then OnUpdate; FrameCount is still the previous frame's
// number then. Its end-of-frame routine, after rendering, sets FrameCount and CurrentTime to this
// frame's and runs the actions queued on OnTimerTicked (the registry's posts) in the order queued.
// Each action runs in its own guard: one that fails is logged as an error and the actions behind
// it still run, so one bad post cannot lose the others of the frame.
//
// When the timer is destroyed (the end of the run) its three events are cleared.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "tesselinput/ActionList.h"
#include "tesselinput/IInputInit.h"

#include <cstdint>
#include <limits>

namespace TesselInput {

class InputTimer : public engine::Component, public IInputInit {
public:
    static constexpr int UpdateOrder = std::numeric_limits<int>::min();

    // The one timer, or null before the library started.
    static InputTimer* Instance() { return instance; }

    // The engine's number of the last completed frame; 0 until the first frame completes.
    std::int32_t FrameCount() const { return frameCount; }
    // The engine's game time of that frame, in seconds.
    float CurrentTime() const { return currentTime; }

    static inline engine::Event<> OnUpdate;
    static inline engine::Event<std::int32_t> OnUpdateWithFrame;
    // Library-internal: the end-of-frame list that InputCtrl::Update queues posts on.
    static inline ActionList OnTimerTicked;

    void Init() override { instance = this; }

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine EndOfFrame();
    void Tick();

    std::int32_t frameCount = 0;
    float currentTime = 0.0f;
    static inline InputTimer* instance = nullptr;
};

} // namespace TesselInput
