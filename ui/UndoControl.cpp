#include "ui/UndoControl.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "match/Match.h"
#include "tesselinput/InputCtrl.h"
#include "ui/MoveRecorder.h"

namespace game {

bool UndoControl::TryUndo() {
    Match* m = Match::Current();
    if (!m || !m->Undo()) return false;
    if (auto* recorder = Owner().GetComponent<MoveRecorder>()) recorder->DropLastMove();
    engine::Log::Info("A move was taken back.", this);
    return true;
}

void UndoControl::Update() {
    const engine::DeviceInput& in = engine::DeviceInput::Current();
    if (in.GetKeyDown(engine::KeyCode::Z) || in.GetKeyDown(engine::KeyCode::Backspace) ||
        TesselInput::InputCtrl::GetButtonDown(UndoKey))
        TryUndo();
    if (engine::Button* b = button.Get()) {
        const Match* m = Match::Current();
        const bool can = m && m->CanUndo();
        if (b->Interactable() != can) b->SetInteractable(can);
    }
}

} // namespace game
