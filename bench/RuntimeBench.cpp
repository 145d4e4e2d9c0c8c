// The per-frame cost of the runtime and the input registry: one frame of a world with 50
// components that post under their own key and 50 that query those keys (the frame clock, the
// update passes, the end-of-frame tick and every query included); and a frame that destroys
// many objects at once.

#include "engine/headless/HeadlessDriver.h"
#include "engine/scene/World.h"
#include "tesselinput/InputCtrl.h"
#include "tesselinput/ScriptedPoster.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace TesselInput;

// Half post a button that changes every other frame, half an axis every frame.
ScriptedPoster& AddPoster(engine::World& world, int i) {
    auto& poster = world.CreateObject("Poster" + std::to_string(i)).AddComponent<ScriptedPoster>("Key" + std::to_string(i));
    poster.eachFrame = [buttonLike = i % 2 == 0, frames = 0](ScriptedPoster& p) mutable {
        ++frames;
        if (buttonLike)
            p.Post(frames % 2 ? InputState::Input : InputState::Release, frames % 2 == 1);
        else
            p.Post(InputState::Input, engine::Vec2{static_cast<float>(frames), 1.0f});
    };
    return poster;
}

class Querier : public engine::Component {
public:
    explicit Querier(int i) : key("Key" + std::to_string(i)) {}
    int hits = 0;

protected:
    void Update() override {
        hits += InputCtrl::GetButtonDown(key) + InputCtrl::IsPressed(key) + InputCtrl::WasReleasedThisFrame(key);
        const engine::Vec2 v = InputCtrl::GetAxis2D(key);
        benchmark::DoNotOptimize(v);
    }

private:
    std::string key;
};

void BM_FrameWith50PostersAnd50Queriers(benchmark::State& state) {
    engine::World world;
    engine::HeadlessDriver driver(world);
    world.Start();
    // The even keys carry booleans; ask only the odd ones for an axis, so no conversion is logged.
    for (int i = 0; i < 50; ++i) AddPoster(world, i);
    for (int i = 0; i < 50; ++i) world.CreateObject("Querier" + std::to_string(i)).AddComponent<Querier>(i | 1);
    driver.Step(10); // warm the pool and the registry
    for (auto _ : state) driver.Step();
    state.SetItemsProcessed(state.iterations());
}

// One frame that destroys N objects among N + 400, as a replay's captured stones once did: the
// cost of one destruction must not grow with the objects beside it (items: destructions; the
// teardown of the rest is timed too).
class Marker : public engine::Component {};

void BM_FrameDestroyingManyObjects(benchmark::State& state) {
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::World world;
        engine::HeadlessDriver driver(world);
        world.Start();
        engine::SceneObject& board = world.CreateObject("Board");
        for (int i = 0; i < 400; ++i) world.CreateObject("Live", &board).AddComponent<Marker>();
        std::vector<engine::SceneObject*> stones;
        for (int i = 0; i < count; ++i) {
            stones.push_back(&world.CreateObject("Stone", &board));
            stones.back()->AddComponent<Marker>();
        }
        driver.Step();
        for (engine::SceneObject* s : stones) world.Destroy(*s);
        state.ResumeTiming();
        driver.Step();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}

} // namespace

BENCHMARK(BM_FrameWith50PostersAnd50Queriers)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDestroyingManyObjects)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
