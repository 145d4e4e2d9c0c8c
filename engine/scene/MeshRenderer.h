#pragma once
// Draws the mesh of the object's MeshHolder with one material, at the object's world transform.
//
// The material is shared: every renderer given the same material draws with that one instance, so
// changing its parameters changes every object that uses it (all stones of a player). Whether a
// draw is transparent comes from the material's render state; `SortingOrder` orders renderers
// within one render queue (lower first). The shadow flags are stored for a renderer that casts
// shadows; this engine draws none yet.
// Cameras draw every renderer that is enabled, on an object active in the hierarchy, not about to
// be destroyed, and on a layer in the camera's culling mask.

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class Mesh;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<const Material> material) : sharedMaterial(std::move(material)) {}

    const std::shared_ptr<const Material>& SharedMaterial() const { return sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<const Material> value) { sharedMaterial = std::move(value); }

    bool CastShadows() const { return castShadows; }
    void SetCastShadows(bool value) { castShadows = value; }
    bool ReceiveShadows() const { return receiveShadows; }
    void SetReceiveShadows(bool value) { receiveShadows = value; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

    // The mesh of the MeshHolder on the same object, or null.
    const Mesh* DrawnMesh() const;
    // Whether a camera should draw this renderer now (see the header comment; the layer aside).
    bool IsVisible() const;

    std::string ClassName() const override { return "MeshRenderer"; }

private:
    std::shared_ptr<const Material> sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;
};

} // namespace engine
