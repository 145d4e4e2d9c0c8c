/*
 * Supplies the two steps the board markers share: copying a material and building a hidden quad
 * that draws with it.
 */
#include "presentation/MarkerQuad.h"

#include "engine/render/Material.h"
#include "engine/render/MeshShapes.h"
#include "engine/resources/Resources.h"
#include "engine/scene/MeshHolder.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/World.h"

namespace game {

std::shared_ptr<engine::Material> LoadMarkerMaterial(const std::string& path) {
    auto loaded = engine::Resources::Load<engine::Material>(path);
    // Copying keeps a marker's colour and float changes out of the loaded material.
    return loaded ? std::make_shared<engine::Material>(*loaded) : nullptr;
}

engine::SceneObject& MakeMarkerQuad(engine::World& world, engine::SceneObject& parent, const std::string& name,
                                    std::shared_ptr<engine::Material> material) {
    // The world creates the object, and callers remove it through World::Destroy. The material
    // pointer is shared with the renderer, so a caller that keeps it can recolour the quad later.
    engine::SceneObject& o = world.CreateObject(name, &parent);
    o.SetLayer(parent.Layer());
    o.AddComponent<engine::MeshHolder>(std::make_shared<const engine::Mesh>(engine::MeshShapes::Plane(1, 1)));
    auto& renderer = o.AddComponent<engine::MeshRenderer>(std::move(material));
    renderer.SetCastShadows(false);
    renderer.SetReceiveShadows(false);
    o.SetActive(false);
    return o;
}

} // namespace game
