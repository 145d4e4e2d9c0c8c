/*
 * Ties a graphic to the RectTransform on its own object: creation makes sure there is one, and
 * Rect and the default pointer hit test then rely on it.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::OnCreate() {
    if (!Owner().GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
}

RectTransform& Graphic::Rect() const { return *Owner().GetComponent<RectTransform>(); }

engine::Canvas* Graphic::Canvas() const { return Owner().GetComponentInParent<engine::Canvas>(); }

bool Graphic::Raycast(Vec2 screenPoint) const {
    const RectTransform* r = Owner().GetComponent<RectTransform>();
    return r && r->ContainsScreenPoint(screenPoint);
}

} // namespace engine
