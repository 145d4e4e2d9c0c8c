#pragma once
// The base of everything a canvas draws: a colour, an optional material, and whether pointer
// hits stop at it (raycast target). A graphic fills its object's RectTransform (added when
// missing) with quads in that rectangle's local space; the canvas batches and draws them.
//
// The drawn colour is colour x tint: colour is the graphic's own, tint belongs to whatever
// controls its look (a button darkens it while pressed).

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasBatcher.h"

#include <memory>
#include <vector>

namespace engine {

class Canvas;
class Material;
class RectTransform;

class Graphic : public Component {
public:
    Rgba Color() const { return color; }
    void SetColor(Rgba value) { color = value; }
    Rgba Tint() const { return tint; }
    void SetTint(Rgba value) { tint = value; }
    // The graphic's own material (shared with whoever set it), or null for the canvas default.
    const std::shared_ptr<engine::Material>& Material() const { return material; }
    void SetMaterial(std::shared_ptr<engine::Material> value) { material = std::move(value); }
    // The material the graphic renders with; null means the canvas's default UI material.
    engine::Material* MaterialForRendering() const { return material.get(); }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    RectTransform& Rect() const;
    engine::Canvas* Canvas() const;

    // Whether a screen point falls on the graphic.
    virtual bool Raycast(Vec2 screenPoint) const;
    // Appends the quads that show the graphic; canvasScale is pixels per unit (for crisp text).
    virtual void Populate(std::vector<UiQuad>& out, float canvasScale) = 0;

protected:
    void OnCreate() override;

private:
    Rgba color = Rgba::White();
    Rgba tint = Rgba::White();
    std::shared_ptr<engine::Material> material;
    bool raycastTarget = true;
};

} // namespace engine
