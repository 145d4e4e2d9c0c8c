/*
 * Draws all of a player's stone marks as one mesh, with one object and one material per player.
 * Sync hides every object, then rebuilds and shows those of players who have stones. It runs when
 * a setting changes and from LateUpdate when the state or the colours differ from the last ones
 * handled. The objects and materials lists grow together and are both indexed by player.
 */
#include "presentation/StoneMarks.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/MeshHolder.h"
#include "engine/scene/World.h"
#include "presentation/Board.h"
#include "presentation/BoardTemplates.h"
#include "presentation/MarkerQuad.h"

namespace game {

std::string_view StoneMarks::Symbol(StoneMark mark) {
    switch (mark) {
    case StoneMark::Dot: return "●";
    case StoneMark::Ring: return "○";
    case StoneMark::Cross: return "✕";
    // Square lands here, as would any value outside the enum.
    default: return "□";
    }
}

void StoneMarks::OnCreate() {
    board = Owner().GetComponent<Board>();
    materialTemplate = LoadMarkerMaterial(MaterialPath);
}

void StoneMarks::OnDestroy() {
    for (auto& o : objects)
        if (o) World().Destroy(*o);
    objects.clear();
    materials.clear();
    synced.reset();
}

void StoneMarks::SetShown(bool value) {
    if (shown == value) return;
    shown = value;
    Sync();
}

void StoneMarks::SetUnderNumbers(bool value) {
    if (underNumbers == value) return;
    underNumbers = value;
    Sync();
}

void StoneMarks::LateUpdate() {
    // Colours are compared too, because a palette change can leave the state as it is while the
    // materials still hold the old colours.
    if (board && (board->State() != synced || board->PlayerColors() != syncedColours)) Sync();
}

engine::SceneObject* StoneMarks::PlayerObject(int player) const {
    // Null also for a player whose index lies beyond the objects made so far.
    return player >= 0 && player < int(objects.size()) ? objects[std::size_t(player)].Get() : nullptr;
}

void StoneMarks::Sync() {
    if (!board) return;
    synced = board->State();
    syncedColours = board->PlayerColors();
    // Done before the early returns, so turning the marks off, or a player losing the last stone,
    // leaves no old marks visible.
    for (auto& o : objects)
        if (o) o->SetActive(false);
    if (!shown) return;
    if (!materialTemplate) {
        if (!warned) engine::Log::Warning("Board stone mark material not found in Resources at 'Materials/StoneMark'.", this);
        warned = true;
        return;
    }
    const BoardState& s = *synced;
    const float unit = board->StoneUnit();
    const float half = 0.5f * unit;
    // The lowest of the layers on a stone's top: the last-move ring lies at 0.01 and the numbers
    // at 0.012, so both are above the mark.
    const float z = (BoardTemplates::StoneHeight + 0.006f) * unit;
    for (int p = 0; p < s.PlayerCount(); ++p) {
        const std::vector<StonePlacement>& stones = s.GetStones(p);
        if (stones.empty()) continue;
        // Makes the objects of lower players as well, so that the index stays the player number.
        // If player 2 is the first with stones, 0 and 1 are created hidden.
        while (int(objects.size()) <= p) {
            auto material = std::make_shared<engine::Material>(*materialTemplate);
            // The list's size before the insert is the new object's player number. Marks repeat
            // after four, so player 4 gets the dot again.
            material->SetFloat("_Shape", float(MarkOf(int(objects.size()))));
            materials.push_back(material);
            objects.emplace_back(MakeMarkerQuad(World(), Owner(), ObjectName + std::to_string(objects.size()), material));
        }
        engine::SceneObject* o = objects[std::size_t(p)].Get();
        auto* holder = o ? o->GetComponent<engine::MeshHolder>() : nullptr;
        // Skips a player whose object or mesh holder is gone; the loop above looks only at the
        // list's size and does not replace it.
        if (!holder) continue;
        std::vector<engine::Vec3> positions;
        std::vector<engine::Vec2> uvs;
        std::vector<std::uint32_t> indices;
        for (const StonePlacement& stone : stones) {
            const engine::Vec3 c = board->LogicalToLocalPosition(stone.position);
            // Taken before the four corners are added, so the indices point at this stone's own
            // vertices: the third stone starts at 8.
            const auto base = std::uint32_t(positions.size());
            positions.insert(positions.end(), {{c.x - half, c.y - half, z}, {c.x + half, c.y - half, z},
                                               {c.x + half, c.y + half, z}, {c.x - half, c.y + half, z}});
            // Each quad spans the full 0 to 1 range, so every stone gets the whole mark.
            uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        }
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetIndices(std::move(indices));
        mesh->SetPositions(std::move(positions));
        mesh->SetTexCoords(std::move(uvs));
        holder->SetSharedMesh(std::move(mesh));
        const engine::Rgba colour = p < int(syncedColours.size()) ? syncedColours[std::size_t(p)] : engine::Rgba(0.5f, 0.5f, 0.5f, 1);
        engine::Material& material = *materials[std::size_t(p)];
        material.SetColor(engine::Rgba(colour.r, colour.g, colour.b, 1));
        // Written on each sync, so SetUnderNumbers takes effect through the Sync it calls.
        material.SetFloat("_Strength", underNumbers ? UnderNumberStrength : 1.0f);
        o->SetActive(true);
    }
}

} // namespace game
