#pragma once
// Runs the game from its options: the window with its frame loop, or one offscreen screenshot.
//
// Either way the order is the same: a GL context (the window's, or EGL surfaceless), the GL device
// on it, the shaders checked (a shader that does not compile stops the start with its log), the
// world with its scene, frames, then shutdown in reverse (world, cached resources, device,
// context). Any failure is one line on standard error naming what is missing, and a non-zero exit.

#include "app/AppOptions.h"

namespace game::Application {

// The process's exit code: 0 on success, 1 when something needed is missing or failed.
int Run(const AppOptions& options);

} // namespace game::Application
