#pragma once
// Test helpers: a minimal input component that registers and posts like the real controls, and a
// fixture with a started world on the headless driver.

#include "engine/headless/HeadlessDriver.h"
#include "engine/scene/World.h"
#include "tesselinput/IInputBase.h"
#include "tesselinput/InputCtrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace testing_input {

class TestPoster : public engine::Component, public TesselInput::IInputBase {
public:
    explicit TestPoster(std::string key_ = "Button") : key(std::move(key_)) {}

    std::string InputKey() const override {
        if (failKey) throw std::runtime_error("no key today");
        return key;
    }
    bool Invalid() const override { return Destroyed(); }
    void SetInputKey(std::string k) { key = std::move(k); }
    void Post(TesselInput::InputState state, TesselInput::InputValue value) {
        TesselInput::InputCtrl::Update(*this, state, std::move(value));
    }

    bool failKey = false; // InputKey() throws while set

protected:
    void OnCreate() override { TesselInput::InputCtrl::Register(*this); }

private:
    std::string key;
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
