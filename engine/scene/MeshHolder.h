#pragma once
// The mesh a scene object shows: a shared mesh that its MeshRenderer draws.
//
// The mesh is shared, not copied: several objects may show the same mesh (the board's grid draws
// the board's own surface mesh), and a mesh loaded by path is cached for the whole run.

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class MeshHolder : public Component {
public:
    MeshHolder() = default;
    explicit MeshHolder(std::shared_ptr<const Mesh> mesh) : sharedMesh(std::move(mesh)) {}

    const std::shared_ptr<const Mesh>& SharedMesh() const { return sharedMesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> value) { sharedMesh = std::move(value); }

    std::string ClassName() const override { return "MeshHolder"; }

private:
    std::shared_ptr<const Mesh> sharedMesh;
};

} // namespace engine
