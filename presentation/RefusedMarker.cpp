#include "presentation/RefusedMarker.h"

#include "engine/render/MeshShapes.h"
#include "engine/resources/Resources.h"
#include "engine/scene/MeshHolder.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/World.h"

namespace game {

bool RefusedMarker::Create(engine::World& world, engine::SceneObject& parent) {
    if (object) return true;
    auto loaded = engine::Resources::Load<engine::Material>(MaterialPath);
    if (!loaded) return false;
    material = std::make_shared<engine::Material>(*loaded);
    engine::SceneObject& o = world.CreateObject(ObjectName, &parent);
    o.SetLayer(parent.Layer());
    o.AddComponent<engine::MeshHolder>(std::make_shared<const engine::Mesh>(engine::MeshShapes::Plane(1, 1)));
    auto& renderer = o.AddComponent<engine::MeshRenderer>(material);
    renderer.SetCastShadows(false);
    renderer.SetReceiveShadows(false);
    o.SetActive(false);
    object = o;
    return true;
}

void RefusedMarker::Show(engine::Vec3 localPosition, engine::Vec3 localScale, engine::Rgba colour) {
    if (!object) return;
    object->transform.SetLocalPosition(localPosition);
    object->transform.SetLocalScale(localScale);
    material->SetColor(engine::Rgba(colour.r, colour.g, colour.b, 1.0f));
    object->SetActive(true);
}

void RefusedMarker::Hide() {
    if (object) object->SetActive(false);
}

void RefusedMarker::Destroy(engine::World& world) {
    if (object) world.Destroy(*object);
    object = nullptr;
    material.reset();
}

} // namespace game
