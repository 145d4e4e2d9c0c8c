/*
 * Keeps one quad on the newest stone of the board's state. LateUpdate calls Sync when the state
 * differs from the one last handled, and Sync searches the stones for the newest id, then moves,
 * colours and shows the quad or hides it. SetAroundNumber switches the ring's size in the same
 * material.
 */
#include "presentation/LastMoveMarker.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "presentation/Board.h"
#include "presentation/BoardTemplates.h"
#include "presentation/MarkerQuad.h"

#include <algorithm>
#include <cmath>

namespace game {

void LastMoveMarker::OnCreate() {
    board = Owner().GetComponent<Board>();
    material = LoadMarkerMaterial(MaterialPath);
    if (!material) {
        engine::Log::Warning("Board last-move marker material not found in Resources at 'Materials/LastMoveMarker'.", this);
        return;
    }
    // Read before SetAroundNumber can overwrite them in this material, so that the file's ring
    // size can be restored.
    ringRadius = material->GetFloat("_RingRadius");
    ringHalfWidth = material->GetFloat("_RingHalfWidth");
    object = MakeMarkerQuad(World(), Owner(), ObjectName, material);
}

void LastMoveMarker::LateUpdate() {
    if (board && board->State() != synced) Sync();
}

void LastMoveMarker::SetAroundNumber(bool value) {
    aroundNumber = value;
    if (material) {
        material->SetFloat("_RingRadius", value ? AroundNumberRadius : ringRadius);
        material->SetFloat("_RingHalfWidth", value ? AroundNumberHalfWidth : ringHalfWidth);
    }
    Sync();
}

void LastMoveMarker::Sync() {
    if (!board || !object) return;
    synced = board->State();
    const BoardState& s = *synced;
    // If the next id is 4, the newest stone has id 3. When 3 is no longer on the board the search
    // finds nothing and the ring is hidden; it does not fall back to stone 2.
    const std::int32_t last = s.NextStoneId() - 1;
    for (int p = 0; p < s.PlayerCount(); ++p)
        for (const StonePlacement& stone : s.GetStones(p)) {
            if (stone.id != last) continue;
            // One stone across, lying just over the stone's top, in the board's local units.
            const float unit = board->StoneUnit();
            engine::Vec3 at = board->LogicalToLocalPosition(stone.position);
            // The lift of 0.01 stone diameters puts the ring above the StoneMarks quads (0.006)
            // and below the MoveNumbers labels (0.012).
            at.z = (BoardTemplates::StoneHeight + 0.01f) * unit;
            object->transform.SetLocalPosition(at);
            object->transform.SetLocalScale({unit, unit, unit});
            const engine::Rgba c = board->PlayerColor(p);
            material->SetColor(engine::Rgba(c.r, c.g, c.b, 1.0f));
            // Set only when the stone is found, so it can be out of date while the ring is hidden;
            // StoneId() checks Shown() first.
            stoneId = last;
            object->SetActive(true);
            return;
        }
    object->SetActive(false);
}

void LastMoveMarker::OnDestroy() {
    if (object) World().Destroy(*object);
    object = nullptr;
    material.reset();
    synced.reset();
}

} // namespace game
