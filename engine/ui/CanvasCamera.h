#pragma once
// The camera a canvas is rendered through instead of straight to the screen: its matrices and
// viewport, and how far in front of it the canvas plane stands.

#include "engine/render/Viewport.h"

#include <glm/mat4x4.hpp>

namespace engine {

struct CanvasCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Viewport viewport;
    float planeDistance = 100.0f; // world units in front of the camera
};

} // namespace engine
