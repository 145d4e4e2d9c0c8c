#pragma once
// The points of a frame at which other systems plug in their work (see World::Stage): the
// platform's input and injected test events, the UI layout pass, rendering, and hooks for tests.

namespace engine {

enum class FrameStage {
    Input = 0,           // after the platform's input was read: device events, scripted test input
    BeforeUpdate = 1,    // after first-run hooks, before per-frame updates
    AfterUpdate = 2,     // after per-frame updates, before routines waiting a frame or a condition
    Layout = 3,          // after late updates: UI layout
    Render = 4,          // after layout: cameras draw
    Overlay = 5,         // after the cameras: screen-space UI draws over their images
    AfterEndOfFrame = 6, // after the end-of-frame routines, before the frame's destructions
};

inline constexpr int FrameStageCount = 7;

} // namespace engine
