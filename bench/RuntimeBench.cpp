// The per-frame cost of the runtime and the input registry: one frame of a world with 50
// components that post under their own key and 50 that query those keys (the frame clock, the
// update passes, the end-of-frame tick and every query included).

#include "engine/headless/HeadlessDriver.h"
#include "engine/scene/World.h"
#include "tesselinput/IInputBase.h"
#include "tesselinput/InputCtrl.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace TesselInput;

class Poster : public engine::Component, public IInputBase {
public:
    explicit Poster(int i) : key("Key" + std::to_string(i)), buttonLike(i % 2 == 0) {}
    std::string InputKey() const override { return key; }
    bool Invalid() const override { return Destroyed(); }

protected:
    void OnCreate() override { InputCtrl::Register(*this); }
    void Update() override {
        ++frames;
        // Half post a button that changes every other frame, half an axis every frame.
        if (buttonLike)
            InputCtrl::Update(*this, frames % 2 ? InputState::Input : InputState::Release, frames % 2 == 1);
        else
            InputCtrl::Update(*this, InputState::Input, engine::Vec2{static_cast<float>(frames), 1.0f});
    }

private:
    std::string key;
    bool buttonLike;
    int frames = 0;
};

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
    for (int i = 0; i < 50; ++i) world.CreateObject("Poster" + std::to_string(i)).AddComponent<Poster>(i);
    for (int i = 0; i < 50; ++i) world.CreateObject("Querier" + std::to_string(i)).AddComponent<Querier>(i | 1);
    driver.Step(10); // warm the pool and the registry
    for (auto _ : state) driver.Step();
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_FrameWith50PostersAnd50Queriers)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
