#pragma once
// A marker drawn over the board as one flat quad (the refused-move ring, the last-move ring): a
// hidden child object with a unit plane and the marker's own copy of its material (so its colour is
// its own), casting and receiving no shadows.

#include <memory>
#include <string>

namespace engine {
class Material;
class SceneObject;
class World;
} // namespace engine

namespace game {

// A copy of the material registered under `path`; null when there is none.
std::shared_ptr<engine::Material> LoadMarkerMaterial(const std::string& path);

// Makes the hidden quad `name` under `parent`, drawn with `material`.
engine::SceneObject& MakeMarkerQuad(engine::World& world, engine::SceneObject& parent, const std::string& name,
                                    std::shared_ptr<engine::Material> material);

} // namespace game
