#pragma once
// Test helpers: the scripted poster with a fault to inject, and a fixture with a started world on
// the headless driver.

#include "engine/headless/HeadlessDriver.h"
#include "engine/scene/World.h"
#include "tesselinput/InputCtrl.h"
#include "tesselinput/ScriptedPoster.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace testing_input {

// The library's scripted poster with one fault to inject: a key that cannot be read.
class TestPoster : public TesselInput::ScriptedPoster {
public:
    explicit TestPoster(std::string key = "Button") : ScriptedPoster(std::move(key)) {}

    std::string InputKey() const override {
        if (failKey) throw std::runtime_error("no key today");
        return ScriptedPoster::InputKey();
    }

    bool failKey = false; // InputKey() throws while set
};

struct InputTest : ::testing::Test {
    engine::World world;
    engine::HeadlessDriver driver{world};

    InputTest() { world.Start(); }

    TestPoster& Poster(const std::string& key) { return world.CreateObject(key + "Control").AddComponent<TestPoster>(key); }

    // Runs one frame; `during` runs after the per-frame updates, where game code queries.
    void Frame(std::function<void()> during = {}) {
        if (during) driver.Inject(engine::FrameStage::AfterUpdate, std::move(during));
        driver.Step();
    }
};

} // namespace testing_input
