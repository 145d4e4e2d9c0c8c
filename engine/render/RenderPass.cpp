/*
 * Collects draws and works out their order. Sorting uses separate keys, so the list itself keeps
 * submission order.
 */
#include "engine/render/RenderPass.h"

#include "engine/render/Material.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace engine {

void RenderPass::Draw(const Mesh& mesh, const Material& material, const glm::mat4& model) {
    draws.push_back(DrawCall{&mesh, &material, model, int(draws.size())});
}

Vec3 RenderPass::CameraPosition() const {
    const glm::mat4 inv = glm::inverse(view);
    // The inverse's fourth column is where the camera's origin lands in the world: a view that
    // translates by (0, 0, -5) gives (0, 0, 5).
    return {inv[3].x, inv[3].y, inv[3].z};
}

// The pointers lead into `draws`, so they must not be used after another Draw, which may
// reallocate it, or after ClearDraws.
std::vector<const DrawCall*> RenderPass::SortedDraws() const {
    const Vec3 eye = CameraPosition();
    const glm::vec3 e(eye.x, eye.y, eye.z);
    struct Key {
        const DrawCall* draw;
        bool transparent;
        int queue;
        float distance;
    };
    std::vector<Key> keys;
    keys.reserve(draws.size());
    for (const DrawCall& d : draws) {
        const RenderState& s = d.material->State();
        const glm::vec3 origin(d.model[3]);
        keys.push_back({&d, s.IsTransparent(), s.renderQueue, glm::distance(origin, e)});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.queue != b.queue) return a.queue < b.queue;
        // Distance counts for transparent draws only.
        if (a.transparent && a.distance != b.distance) return a.distance > b.distance;
        return false; // stable: submission order
    });
    std::vector<const DrawCall*> out;
    out.reserve(keys.size());
    for (const Key& k : keys) out.push_back(k.draw);
    return out;
}

} // namespace engine
