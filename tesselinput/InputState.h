#pragma once
// The state that comes with every post to the input registry.

#include <string_view>

namespace TesselInput {

enum class InputState {
    Input = 0,   // the control is in use and the value is current
    Release = 1, // the control was let go
};

// "Input" or "Release".
constexpr std::string_view InputStateName(InputState s) { return s == InputState::Input ? "Input" : "Release"; }

} // namespace TesselInput
