#include "engine/scene/MeshRenderer.h"

#include "engine/scene/MeshHolder.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const Mesh* MeshRenderer::DrawnMesh() const {
    const MeshHolder* holder = Owner().GetComponent<MeshHolder>();
    return holder ? holder->SharedMesh().get() : nullptr;
}

bool MeshRenderer::IsVisible() const {
    if (!IsActiveAndEnabled() || DestroyRequested() || !sharedMaterial || !DrawnMesh()) return false;
    // An object whose destruction is pending (or a parent's) still exists until the end of the
    // frame, but it is gone as far as the player is concerned.
    for (const SceneObject* o = &Owner(); o; o = o->Parent())
        if (o->DestroyRequested()) return false;
    return true;
}

} // namespace engine
