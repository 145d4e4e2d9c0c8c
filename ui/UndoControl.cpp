/*
 * Turns keys and registry buttons into undo or redo on the current match, looked up anew on each
 * use, then matches the screen buttons to what the match still allows.
 */
#include "ui/UndoControl.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "match/Match.h"
#include "tesselinput/InputCtrl.h"

namespace game {
namespace {

void Grey(engine::Button* b, bool can) {
    // Writes only on a change, though Update calls this every frame.
    if (b && b->Interactable() != can) b->SetInteractable(can);
}

} // namespace

bool UndoControl::TryUndo() {
    Match* m = Match::Current();
    if (!m || !m->Undo()) return false;
    engine::Log::Info("A move was taken back.", this);
    return true;
}

bool UndoControl::TryRedo() {
    Match* m = Match::Current();
    if (!m || !m->Redo()) return false;
    engine::Log::Info("A move was played again.", this);
    return true;
}

void UndoControl::Update() {
    using engine::KeyCode;
    const engine::DeviceInput& in = engine::DeviceInput::Current();
    const bool shift = in.GetKey(KeyCode::LeftShift) || in.GetKey(KeyCode::RightShift);
    const bool control = in.GetKey(KeyCode::LeftControl) || in.GetKey(KeyCode::RightControl);
    // Redo is tested first and excludes undo, so one frame does at most one of them. Ctrl+Z
    // without Shift still undoes.
    if ((in.GetKeyDown(KeyCode::Z) && shift) || (in.GetKeyDown(KeyCode::Y) && control) ||
        TesselInput::InputCtrl::GetButtonDown(RedoKey))
        TryRedo();
    else if ((in.GetKeyDown(KeyCode::Z) && !shift) || in.GetKeyDown(KeyCode::Backspace) ||
             TesselInput::InputCtrl::GetButtonDown(UndoKey))
        TryUndo();
    // Read after the keys, so the buttons reflect this frame's move; without a match both go grey.
    const Match* m = Match::Current();
    Grey(button.Get(), m && m->CanUndo());
    Grey(redoButton.Get(), m && m->CanRedo());
}

} // namespace game
