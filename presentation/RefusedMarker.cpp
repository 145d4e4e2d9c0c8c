/*
 * Holds one quad that its caller places, colours, hides and finally destroys; Create must succeed
 * before Show has any effect.
 */
#include "presentation/RefusedMarker.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "presentation/MarkerQuad.h"

namespace game {

bool RefusedMarker::Create(engine::World& world, engine::SceneObject& parent) {
    // A repeated call keeps the existing marker, so no second object is made.
    if (object) return true;
    material = LoadMarkerMaterial(MaterialPath);
    if (!material) return false;
    object = MakeMarkerQuad(world, parent, ObjectName, material);
    return true;
}

void RefusedMarker::Show(engine::Vec3 localPosition, engine::Vec3 localScale, engine::Rgba colour) {
    if (!object) return;
    object->transform.SetLocalPosition(localPosition);
    object->transform.SetLocalScale(localScale);
    // The renderer shares this material, so the colour reaches the quad without touching the
    // object.
    material->SetColor(engine::Rgba(colour.r, colour.g, colour.b, 1.0f));
    object->SetActive(true);
}

void RefusedMarker::Hide() {
    if (object) object->SetActive(false);
}

// The world is passed in because none is stored. Clearing both members lets Create build the
// marker anew.
void RefusedMarker::Destroy(engine::World& world) {
    if (object) world.Destroy(*object);
    object = nullptr;
    material.reset();
}

} // namespace game
