#pragma once
// The mark of a move the rules refuse: a ring one stone across with a cross through it, in the
// player's own colour and outlined in a contrasting ink, lying on the board over everything else.
// It is hollow, so it cannot be taken for a stone of any colour, and its ring covers exactly the
// ground a stone would take, so a stone it overlaps (one set off the grid, say) shows why the
// point counts as occupied.
//
// The board owns one (Board::ShowRefusedMarker); the object "RefusedMarker" is made hidden under
// the stone root and drawn with a copy of "Materials/RefusedMarker".

#include "engine/core/Rgba.h"
#include "engine/core/Vec3.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <memory>

namespace engine {
class World;
}

namespace game {

class RefusedMarker {
public:
    static constexpr const char* MaterialPath = "Materials/RefusedMarker";
    static constexpr const char* ObjectName = "RefusedMarker";

    // Makes the hidden marker under `parent`; false (and nothing made) without the material.
    bool Create(engine::World& world, engine::SceneObject& parent);
    // Shows it at a local position and scale of the parent, in `colour` (alpha ignored).
    void Show(engine::Vec3 localPosition, engine::Vec3 localScale, engine::Rgba colour);
    void Hide();
    void Destroy(engine::World& world);

    bool Shown() const { return object && object->ActiveSelf(); }
    engine::SceneObject* Object() const { return object.Get(); }
    const engine::Material* Material() const { return material.get(); }

private:
    engine::Ref<engine::SceneObject> object;
    std::shared_ptr<engine::Material> material;
};

} // namespace game
