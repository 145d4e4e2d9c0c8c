#include "match/TrainingMatch.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "match/AudioManager.h"
#include "presentation/Board.h"

namespace game {

engine::SceneObject* TrainingMatch::MakeUi() {
    engine::SceneObject* screen = World().Instantiate(UiPrefabPath, &Owner());
    if (!screen) engine::Log::Warning("TrainingMatch: no screen template at 'Prefabs/Training Match UI'.", this);
    return screen;
}

void TrainingMatch::OnRemove(engine::Vec2 position) {
    Board* board = Board::Current();
    if (!board) return;
    BoardStatePtr next;
    if (!board->State()->TryRemoveStoneAtLogicalPosition(position, next)) return;
    RememberForUndo();
    board->SetState(next);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayCaptureSound(CaptureVolume, CapturePitchVariance);
    // The status rows read the areas on this event; without it they would show the old position.
    RaiseStateChanged();
}

void TrainingMatch::OnPass() { StepPlayerIndex(); }

} // namespace game
