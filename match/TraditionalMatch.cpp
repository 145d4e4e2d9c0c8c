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
    Match::OnPlace(position);
    if (LastPlacementSucceed()) {
        KeepOnlyLastUndo(); // until the next player moves
        passCount = 0;
        StepPlayerIndex();
    }
}

void TraditionalMatch::OnPass() {
    if (Board* board = Board::Current()) board->ClearPreview();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySkipSound(SkipVolume, SkipPitchVariance);
    ForgetUndo(); // the next player has moved
    passCount += 1;
    if (passCount != PlayerCount()) {
        StepPlayerIndex();
        return;
    }
    EndPlay();
    engine::Log::Info(EndedMessage, this);
}

} // namespace game
