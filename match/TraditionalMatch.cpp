/*
 * Runs the turn order of a scoring match: an accepted placement hands the turn on, and a pass or
 * resignation either does so or ends play. passCount and resigned carry the state between these
 * calls, and PlayersIn, counted from resigned, sets how many passes in a row end play.
 * StepToNextIn skips those who are out, so a resignation is recorded before it runs.
 */
#include "match/TraditionalMatch.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "match/AudioManager.h"
#include "presentation/Board.h"

#include <fmt/format.h>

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
        StepToNextIn();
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
    // Raised after RememberForUndo, so that an undo step can hold the count from before this pass.
    // With three players in, the first two passes step the turn and the third ends play.
    passCount += 1;
    if (passCount < PlayersIn()) {
        StepToNextIn();
        return;
    }
    EndAfterEveryPass();
}

bool TraditionalMatch::CanResign() const {
    return !Ended() && !Reviewing() && !IsComputerSeat(CurrentPlayerIndex()) && PlayerCount() > 1;
}

bool TraditionalMatch::Resign() {
    // Unlike CanResign, this accepts a computer seat; it needs at least two players.
    if (Ended() || Reviewing() || PlayerCount() < 2) return false;
    const int player = CurrentPlayerIndex();
    Board* board = Board::Current();
    if (board) board->ClearPreview();
    ForgetUndo();
    const BoardStatePtr shown = board ? board->State() : nullptr;
    MatchMove resignation;
    resignation.player = player;
    resignation.after = shown;
    resignation.resign = true;
    AddMove(resignation);
    // The list stays empty until the first resignation, so it is sized before the index is used.
    resigned.resize(std::size_t(PlayerCount()), false);
    resigned[std::size_t(player)] = true;
    engine::Log::Info(fmt::format(ResignedMessageFormat, PlayerInfos().size() > std::size_t(player)
                                                             ? PlayerInfos()[std::size_t(player)].name
                                                             : std::to_string(player)),
                      this);
    if (PlayersIn() == 1) {
        EndPlay();
        return true;
    }
    // The passes of the others still count: if they all passed in a row, play ends now.
    if (passCount >= PlayersIn()) {
        // For example, of three players two pass and the third resigns: two are in and passCount
        // is 2.
        EndAfterEveryPass();
        return true;
    }
    StepToNextIn();
    return true;
}

int TraditionalMatch::PlayersIn() const {
    int in = 0;
    for (int p = 0; p < PlayerCount(); ++p) in += Resigned(p) ? 0 : 1;
    return in;
}

void TraditionalMatch::StepToNextIn() {
    const int n = PlayerCount();
    int next = CurrentPlayerIndex();
    // At most n steps, so the loop always ends. With three players and player 0 out, the turn
    // after player 2 tries 0, then stops at 1.
    for (int i = 0; i < n; ++i) {
        next = (next + 1) % n;
        if (!Resigned(next)) break;
    }
    SetCurrentPlayerIndex(next);
}

void TraditionalMatch::EndAfterEveryPass() {
    EndPlay();
    engine::Log::Info(EndedMessage, this);
}

} // namespace game
