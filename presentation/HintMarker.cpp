/*
 * Keeps one quad on the board for a suggested stone and takes it away when the board's state
 * changes. OnCreate makes the quad hidden, Show places and colours it and remembers the state it
 * belongs to, and LateUpdate compares that state with the board's current one.
 */
#include "presentation/HintMarker.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "presentation/Board.h"
#include "presentation/MarkerQuad.h"

namespace game {

void HintMarker::OnCreate() {
    board = Owner().GetComponent<Board>();
    material = LoadMarkerMaterial(MaterialPath);
    // Returning here leaves object null, which makes Show do nothing and Shown() false.
    if (!material) {
        engine::Log::Warning("Board hint marker material not found in Resources at 'Materials/HintMarker'.", this);
        return;
    }
    object = MakeMarkerQuad(World(), Owner(), ObjectName, material);
}

void HintMarker::Show(engine::Vec2 logicalPosition, int player) {
    if (!board || !object) return;
    shownOver = board->State();
    position = logicalPosition;
    // One stone across, just over the board's surface, in the board's local units.
    const float unit = board->StoneUnit();
    const engine::Vec3 local = board->LogicalToLocalPosition(logicalPosition);
    // The converted z is replaced by a small lift above the board plane, scaled with the stone: a
    // unit of 0.5 gives 0.005.
    object->transform.SetLocalPosition({local.x, local.y, 0.01f * unit});
    object->transform.SetLocalScale({unit, unit, unit});
    const engine::Rgba c = board->PlayerColor(player);
    material->SetColor(engine::Rgba(c.r, c.g, c.b, 1.0f));
    object->SetActive(true);
}

void HintMarker::Hide() {
    if (object) object->SetActive(false);
    shownOver.reset();
}

void HintMarker::LateUpdate() {
    // Tested only while shown, because Hide clears shownOver and it would then differ from any
    // real state.
    if (Shown() && board && board->State() != shownOver) Hide();
}

void HintMarker::OnDestroy() {
    if (object) World().Destroy(*object);
    object = nullptr;
    material.reset();
    shownOver.reset();
}

} // namespace game
