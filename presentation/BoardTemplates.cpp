/*
 * Generates the stone and frame meshes in code and assembles the board and stone objects from
 * them. Register only hands these functions over under their resource paths, so it has to run
 * before the paths are loaded or instantiated. The board builder adds components in a fixed order,
 * because some look up others on the same object while they are being created.
 */
#include "presentation/BoardTemplates.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShapes.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/render/RenderLoaders.h"
#include "engine/resources/Resources.h"
#include "engine/scene/MeshHolder.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/World.h"
#include "presentation/Board.h"
#include "presentation/BoardCoordinates.h"
#include "presentation/HintMarker.h"
#include "presentation/LastMoveMarker.h"
#include "presentation/MoveNumbers.h"
#include "presentation/StoneMarks.h"
#include "presentation/StoneMesh.h"

namespace game::BoardTemplates {

engine::Mesh MakeStoneMesh() {
    StoneShape shape;
    shape.diameter = 1.0f; // touching stones touch
    shape.height = StoneHeight;
    shape.roundness = 0.7f;
    shape.segments = 40;
    shape.rings = 12;
    return MakeStone(shape);
}

engine::Mesh MakeFrameMesh() {
    // Top just under the surface so the playing square wins the depth test; the sides slope out a
    // little, as a real board's chamfer does.
    const float top = -0.002f;
    // With the present constants the block runs from z = -0.002 down to -0.062, and its half width
    // grows from 0.545 at the top to 0.551 at the bottom.
    const float bottom = top - FrameThickness;
    const float h = 0.5f + FrameMargin;
    const float hb = h + 0.006f;
    std::vector<engine::Vec3> positions;
    std::vector<engine::Vec3> normals;
    std::vector<engine::Vec2> uvs;
    std::vector<std::uint32_t> indices;
    // Each face gets four vertices of its own, so neighbouring faces don't share normals and the
    // edges stay sharp. Pass the corners so that (b - a) x (c - a) points along n, or the winding
    // turns inwards.
    auto quad = [&](engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 n) {
        const auto base = std::uint32_t(positions.size());
        for (engine::Vec3 p : {a, b, c, d}) {
            positions.push_back(p);
            normals.push_back(n.Normalized());
            // Adding z to v keeps the texture running down the two sides facing along Y, where y
            // hardly changes; the thickness of 0.06 covers about 0.18 of v.
            uvs.push_back({p.x + 0.5f, p.y + 0.5f + p.z * 3.0f});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    };
    // Only the top and the four sides are made; the block is open underneath.
    quad({-h, -h, top}, {h, -h, top}, {h, h, top}, {-h, h, top}, {0, 0, 1});
    // The 0.1 in the side normals is the slope itself, 0.006 outwards over a thickness of 0.06.
    // Changing either number calls for new normals.
    quad({-hb, -hb, bottom}, {hb, -hb, bottom}, {h, -h, top}, {-h, -h, top}, {0, -1, 0.1f});
    quad({hb, -hb, bottom}, {hb, hb, bottom}, {h, h, top}, {h, -h, top}, {1, 0, 0.1f});
    quad({hb, hb, bottom}, {-hb, hb, bottom}, {-h, h, top}, {h, h, top}, {0, 1, 0.1f});
    quad({-hb, hb, bottom}, {-hb, -hb, bottom}, {-h, -h, top}, {-h, h, top}, {-1, 0, 0.1f});
    engine::Mesh mesh;
    mesh.SetPositions(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetTexCoords(std::move(uvs));
    mesh.SetIndices(std::move(indices));
    return mesh;
}

namespace {

engine::SceneObject& BuildStone(engine::World& w, engine::SceneObject* parent) {
    auto& o = w.CreateObject("Stone", parent);
    o.AddComponent<engine::MeshHolder>(engine::Resources::Load<engine::Mesh>(StoneModelPath));
    o.AddComponent<engine::MeshRenderer>(engine::Resources::Load<engine::Material>(Board::StoneMaterialPath));
    return o;
}

engine::SceneObject& BuildBoard(engine::World& w, engine::SceneObject* parent) {
    auto& o = w.CreateObject("Board", parent);
    // Each board has its own surface mesh; the grid overlay draws this same mesh.
    auto surface = std::make_shared<engine::Mesh>(engine::MeshShapes::Plane(1, 1));
    surface->SetName("BoardSurface");
    o.AddComponent<engine::MeshHolder>(std::move(surface));
    auto& renderer = o.AddComponent<engine::MeshRenderer>(
        engine::Resources::Load<engine::Material>(Board::DisplayMaterialPath));
    // The ray target covers the frame too, so an edge intersection is as easy to point at as any.
    o.AddComponent<engine::BoxCollider>(engine::Vec3{}, engine::Vec3(1.0f + 2 * FrameMargin, 1.0f + 2 * FrameMargin, 0.0f));
    // The frame needs its own object, since the board object's holder and renderer already draw
    // the surface.
    auto& frame = w.CreateObject("BoardFrame", &o);
    frame.AddComponent<engine::MeshHolder>(engine::Resources::Load<engine::Mesh>(FrameModelPath));
    frame.AddComponent<engine::MeshRenderer>(engine::Resources::Load<engine::Material>(FrameMaterialPath));
    // Comes before the components below: BoardCoordinates looks up the Board once in its OnCreate,
    // and without one its Sync returns at once.
    o.AddComponent<Board>(&renderer);
    o.AddComponent<LastMoveMarker>();
    o.AddComponent<MoveNumbers>();
    o.AddComponent<StoneMarks>();
    o.AddComponent<BoardCoordinates>();
    o.AddComponent<HintMarker>();
    return o;
}

} // namespace

void Register() {
    // "Models/Stone" is registered both as a mesh and as an object template; BuildStone loads the
    // mesh under the very path it is registered for.
    engine::GeneratedMesh::Register(StoneModelPath, MakeStoneMesh);
    engine::GeneratedMesh::Register(FrameModelPath, MakeFrameMesh);
    engine::ObjectTemplate::Register(StoneModelPath, BuildStone);
    engine::ObjectTemplate::Register(BoardPrefabPath, BuildBoard);
}

} // namespace game::BoardTemplates
