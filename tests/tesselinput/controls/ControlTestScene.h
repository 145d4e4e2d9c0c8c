#pragma once
// Test helpers for the on-screen controls: the UI test scene (canvas, event system, scripted
// fingers and mouse) with the input library started, and a look at what the registry holds.

#include "tests/engine/ui/UiTestScene.h"

#include "tesselinput/InputCtrl.h"

#include <gtest/gtest.h>

namespace TesselInput {
// Readable values in test failures.
inline void PrintTo(const InputValue& v, std::ostream* os) { *os << int(v.GetKind()) << ":" << v.ToString(); }
} // namespace TesselInput

namespace testing_controls {

struct ControlTest : ::testing::Test {
    testing_ui::UiScene scene;

    // The latest applied post under a key: its value, frame and state (the key must have one).
    static const TesselInput::Data& Latest(const std::string& key) {
        const TesselInput::Entry* e = TesselInput::InputCtrl::PeekEntry(key);
        if (!e || !e->data) throw std::runtime_error("no post under " + key);
        return *e->data;
    }
    static bool HasPost(const std::string& key) { return TesselInput::InputCtrl::PeekEntry(key) != nullptr; }
    static std::int32_t Frame() { return TesselInput::InputCtrl::CurrentFrame(); }
};

} // namespace testing_controls
