#pragma once
// The root of a UI: a screen-space rectangle that its elements are laid out in and drawn on.
//
// The canvas fills the screen (the window's drawable size, or its target texture) and has a
// scale factor from canvas units to pixels: fixed (ConstantPixelSize), or following the screen
// size against a reference resolution (ScaleWithScreenSize: width and height matched by
// matchWidthOrHeight, 0 width, 1 height, in between geometrically, as UI designers expect).
//
// Rendering: the canvas object's transform maps canvas units to world space. Without a camera
// world space is the screen in pixels (origin bottom-left), and the canvas draws in the frame's
// Overlay stage with an orthographic projection in pixels. With a camera the canvas plane stands
// planeDistance in front of it, filling its view, and draws with the camera's matrices; pointer
// positions are then mapped through the camera.
//
// Every frame, in the Layout stage, the canvas updates its scale and rectangle and rebuilds the
// layouts marked dirty below it; in the Overlay stage it batches its graphics (depth first in
// sibling order: later siblings and children draw on top) and draws them.

#include "engine/core/Event.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasCamera.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Graphic;
class RectTransform;
class RenderTexture;

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode GetScaleMode() const { return scaleMode; }
    void SetScaleMode(ScaleMode value) { scaleMode = value; UpdateCanvas(); }
    Vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vec2 value) { referenceResolution = value; UpdateCanvas(); }
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { matchWidthOrHeight = value; UpdateCanvas(); }
    // The factor of ConstantPixelSize.
    void SetConstantScaleFactor(float value) { constantScaleFactor = value; UpdateCanvas(); }

    // Pixels per canvas unit, as of the last update.
    float ScaleFactor() const { return scaleFactor; }
    // The size it fills in pixels: an explicit size, else the target texture's, else the device
    // input's screen size.
    Vec2 ScreenSize() const;
    void SetScreenSizeOverride(std::optional<Vec2> size) { screenSizeOverride = size; UpdateCanvas(); }

    // Higher orders draw later and are hit first.
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

    // Rendered through a camera, or (null) straight to the screen.
    const CanvasCamera* Camera() const { return camera ? &*camera : nullptr; }
    void SetCamera(std::optional<CanvasCamera> value) { camera = value; UpdateCanvas(); }
    // Drawn into this texture instead of the back buffer (not owned).
    RenderTexture* TargetTexture() const { return targetTexture; }
    void SetTargetTexture(RenderTexture* value) { targetTexture = value; UpdateCanvas(); }
    // Clears the target before drawing when set (offscreen pictures); otherwise draws over it.
    void SetClearColor(std::optional<Rgba> value) { clearColor = value; }

    RectTransform& Rect() const;

    // Scale, transform and rectangle from the current screen size.
    void UpdateCanvas();
    // The Layout-stage work: UpdateCanvas, then the dirty layouts below the canvas.
    void RunLayout();
    // The Overlay-stage work: batches the graphics and draws them.
    void Render();

    // The world's active canvases in draw order: by sorting order, then creation order.
    static std::vector<Canvas*> DrawOrder(engine::World& world);

    // The graphics that draw, in draw order.
    std::vector<Graphic*> Graphics() const;
    const CanvasBatcher& Batcher() const { return batcher; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.0f;
    float scaleFactor = 1.0f;
    int sortingOrder = 0;
    std::optional<Vec2> screenSizeOverride;
    std::optional<CanvasCamera> camera;
    RenderTexture* targetTexture = nullptr;
    std::optional<Rgba> clearColor;
    CanvasBatcher batcher;
    EventHandle layoutHandle = 0;
    EventHandle overlayHandle = 0;
    static inline bool drawnThisFrame = false; // reset in the Layout stage
};

} // namespace engine
