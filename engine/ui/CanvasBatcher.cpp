/*
 * Gathers UI quads into batches and turns each live batch into one mesh and one draw. The order is
 * Begin, then Add or AddQuad for the graphics from back to front, then Submit. Add lets a graphic
 * fill the shared scratch list, takes its quads to world space and hands them to AddQuad, which
 * extends the current batch or opens the next. Batches, meshes and material instances are parallel
 * vectors that grow and are used again, with `used` telling how many batches are live.
 */
#include "engine/ui/CanvasBatcher.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPass.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFonts.h"

namespace engine {
namespace {

RenderState UiState() {
    RenderState s;
    s.blend = BlendMode::Alpha;
    s.depthTest = false;
    s.depthWrite = false;
    s.cull = CullMode::Off;
    s.renderQueue = RenderQueue::Overlay;
    return s;
}

Rgba Multiply(Rgba a, Rgba b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

} // namespace

CanvasBatcher::CanvasBatcher() = default;
CanvasBatcher::~CanvasBatcher() = default;

// Empties the live batches but keeps their slots, so later frames can fill the same vectors again.
// A slot's texture and material stay stale until AddQuad opens it again and overwrites both.
void CanvasBatcher::Begin() {
    for (int i = 0; i < used; ++i) {
        Batch& b = batches[std::size_t(i)];
        b.positions.clear();
        b.texCoords.clear();
        b.colors.clear();
    }
    used = 0;
    quads = 0;
}

void CanvasBatcher::Add(Graphic& graphic, float canvasScale) {
    scratch.clear();
    graphic.Populate(scratch, canvasScale);
    if (scratch.empty()) return;
    const Mat4 m = graphic.Owner().transform.LocalToWorldMatrix();
    const Material* material = graphic.MaterialForRendering();
    const Rgba tint = graphic.Tint();
    for (const UiQuad& q : scratch) {
        // Corners run (min,min), (max,min), (max,max), (min,max). The texture coordinates in
        // AddQuad and the indices in Submit rely on this order.
        const std::array<Vec3, 4> corners = {m.MultiplyPoint({q.min.x, q.min.y, 0}), m.MultiplyPoint({q.max.x, q.min.y, 0}),
                                             m.MultiplyPoint({q.max.x, q.max.y, 0}), m.MultiplyPoint({q.min.x, q.max.y, 0})};
        AddQuad(corners, q.uvMin, q.uvMax, q.texture, material, Multiply(q.color, tint));
    }
}

void CanvasBatcher::AddQuad(const std::array<Vec3, 4>& corners, Vec2 uvMin, Vec2 uvMax, const Texture* texture,
                            const Material* material, Rgba color) {
    // Compares with the last batch alone. Quads with textures A, A, B, A make three batches:
    // joining the last A to the first batch would draw it beneath B.
    Batch* b = used > 0 ? &batches[std::size_t(used - 1)] : nullptr;
    if (!b || b->texture != texture || b->material != material) {
        if (std::size_t(used) == batches.size()) batches.emplace_back();
        b = &batches[std::size_t(used++)];
        b->texture = texture;
        b->material = material;
    }
    b->positions.insert(b->positions.end(), corners.begin(), corners.end());
    b->texCoords.insert(b->texCoords.end(), {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}});
    b->colors.insert(b->colors.end(), 4, color);
    ++quads;
}

void CanvasBatcher::Submit(RenderPass& pass) {
    if (used == 0) return;
    // Looked up on first use. If the lookup fails, shader stays null, nothing is drawn, and the
    // next Submit with quads tries again.
    if (!shader) {
        shader = ShaderLibrary::Find(ShaderName);
        if (!shader) return; // the library has warned
        defaultMaterial = std::make_unique<Material>(shader);
        defaultMaterial->SetName("UI Default");
        defaultMaterial->SetState(UiState());
    }
    UiFonts::ApplyAtlas();
    while (meshes.size() < std::size_t(used)) meshes.push_back(std::make_unique<Mesh>());
    while (instances.size() < std::size_t(used)) instances.push_back(std::make_unique<Material>(shader));
    for (int i = 0; i < used; ++i) {
        Batch& b = batches[std::size_t(i)];
        Mesh& mesh = *meshes[std::size_t(i)];
        const int quadCount = int(b.positions.size() / 4);
        std::vector<std::uint32_t> indices;
        indices.reserve(std::size_t(quadCount) * 6);
        for (int q = 0; q < quadCount; ++q) {
            // Quad 1 starts at vertex 4 and becomes triangles 4, 5, 6 and 4, 6, 7, which share a
            // diagonal.
            const auto v = std::uint32_t(q * 4);
            indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
        // Indices first: the arrays are checked against each other only when drawn.
        mesh.SetIndices(std::move(indices));
        mesh.SetPositions(b.positions);
        mesh.SetTexCoords(b.texCoords);
        mesh.SetColors(b.colors);
        Material& instance = *instances[std::size_t(i)];
        // Works on a per-batch copy, so the state and texture set next leave the graphic's own
        // material alone. They also override whatever state and main texture that material
        // brought.
        instance = b.material ? *b.material : *defaultMaterial;
        instance.SetState(UiState());
        instance.SetMainTexture(b.texture);
        pass.Draw(mesh, instance);
    }
}

} // namespace engine
