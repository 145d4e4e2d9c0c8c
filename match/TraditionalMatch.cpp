#include "match/TraditionalMatch.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "match/AudioManager.h"
#include "presentation/Board.h"

namespace game {

engine::SceneObject* TraditionalMatch::MakeUi() {
    engine::SceneObject* screen = World().Instantiate(UiPrefabPath, &Owner());
    if (!screen) {
        engine::Log::Warning("TraditionalMatch: no screen template at 'Prefabs/Traditional Match UI'.", this);
        return nullptr;
    }
    return screen;
}

void TraditionalMatch::OnPlace(engine::Vec2 position) {
    const int mover = CurrentPlayerIndex();
    Match::OnPlace(position);
    if (LastPlacementSucceed()) {
        // A person's stone can be taken back until the next person moves; the computer's replies
        // go back with it.
        if (!IsComputerSeat(mover)) KeepOnlyLastUndo();
        passCount = 0;
        StepPlayerIndex();
    }
}

void TraditionalMatch::OnPass() {
    Board* board = Board::Current();
    if (board) board->ClearPreview();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySkipSound(SkipVolume, SkipPitchVariance);
    // A person's pass is the next player's move; the computer's pass goes back with the person's
    // stone before it.
    if (IsComputerSeat(CurrentPlayerIndex()))
        RememberForUndo();
    else
        ForgetUndo();
    const BoardStatePtr shown = board ? board->State() : nullptr;
    AddMove({CurrentPlayerIndex(), true, {}, shown});
    passCount += 1;
    if (passCount != PlayerCount()) {
        StepPlayerIndex();
        return;
    }
    EndPlay();
    engine::Log::Info(EndedMessage, this);
}

} // namespace game
