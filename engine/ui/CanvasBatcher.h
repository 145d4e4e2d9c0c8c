#pragma once
// Turns a canvas's graphics into few draws: consecutive quads with the same texture and material
// share one dynamic mesh and one draw, in the order the graphics come (so order is kept).
//
// Colours are straight (not premultiplied) alpha: the vertex colour times the texel, blended with
// src * a + dst * (1 - a). UI draws never test or write depth and are never culled.

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

class Graphic;
class Material;
class Mesh;
class RenderPass;
class Shader;
class Texture;

// One quad of a graphic in its rectangle's local space.
struct UiQuad {
    Vec2 min;
    Vec2 max;
    Vec2 uvMin{0.0f, 0.0f};
    Vec2 uvMax{1.0f, 1.0f};
    const Texture* texture = nullptr; // null: white
    Rgba color = Rgba::White();
};

class CanvasBatcher {
public:
    static constexpr const char* ShaderName = "Shaders/UI";

    CanvasBatcher();
    ~CanvasBatcher();
    CanvasBatcher(const CanvasBatcher&) = delete;
    CanvasBatcher& operator=(const CanvasBatcher&) = delete;

    void Begin();
    // Adds the graphic's quads, in world space.
    void Add(Graphic& graphic, float canvasScale);
    void AddQuad(const std::array<Vec3, 4>& corners, Vec2 uvMin, Vec2 uvMax, const Texture* texture,
                 const Material* material, Rgba color);
    // Builds the meshes and adds one draw per batch to the pass.
    void Submit(RenderPass& pass);

    int BatchCount() const { return used; }
    int QuadCount() const { return quads; }

private:
    struct Batch {
        const Texture* texture = nullptr;
        const Material* material = nullptr;
        std::vector<Vec3> positions;
        std::vector<Vec2> texCoords;
        std::vector<Rgba> colors;
    };

    std::vector<Batch> batches;
    int used = 0;
    int quads = 0;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<Material>> instances;
    std::shared_ptr<const Shader> shader;
    std::unique_ptr<Material> defaultMaterial;
    std::vector<UiQuad> scratch;
};

} // namespace engine
