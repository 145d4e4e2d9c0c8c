/*
 * Runs the pause menu of a match. Update gives each press of the pause key to one taker, and
 * opening and closing switch the panel, the match's input and the game manager together. The Ask
 * methods route a destructive action through the ConfirmPanel and act in its callback, or act
 * directly when there is no panel.
 */
#include "ui/PauseMenuUi.h"

#include "engine/scene/SceneObject.h"
#include "engine/text/Language.h"
#include "engine/ui/Button.h"
#include "match/GameManager.h"
#include "match/Match.h"
#include "match/TraditionalMatch.h"
#include "tesselinput/InputCtrl.h"
#include "ui/AdRequests.h"
#include "ui/ConfirmPanel.h"
#include "ui/MatchReview.h"
#include "ui/RecordPlayer.h"
#include "ui/SettingsPanel.h"

#include <fmt/format.h>

namespace game {

void PauseMenuUi::OnCreate() {
    if (pauseMenu) pauseMenu->SetActive(false);
}

void PauseMenuUi::Update() {
    // Done before the early returns below, so the button follows the turn even while something
    // else claims the pause key.
    if (engine::Button* b = resignButton.Get()) {
        const auto* m = Match::Get<TraditionalMatch>();
        const bool can = m && m->CanResign();
        if (b->Interactable() != can) b->SetInteractable(can);
    }
    // The checks from here on run in order of priority. Each returns, so a press that belongs to a
    // replay, the settings or a review does not also toggle the menu.
    if (RecordPlayer::TakesPauseKey()) return; // the press stops the replay
    if (const SettingsPanel* settings = SettingsPanel::Find(World()); settings && settings->TakesPauseKey())
        return; // the press closes the settings panel over the pause menu
    if (const auto* review = Owner().GetComponent<MatchReview>(); review && review->TakesPauseKey()) return;
    if (!TesselInput::InputCtrl::GetButtonDown(PauseKey)) return;
    // Tested before IsOpen, because the question is asked from the open menu and the same press
    // would otherwise close both.
    if (ConfirmPanel* question = confirm.Get(); question && question->IsOpen()) {
        question->Cancel();
        return;
    }
    if (IsOpen()) {
        ClosePauseMenu();
        return;
    }
    const Match* m = Match::Current();
    if (!m || (!m->Ended() && !m->Reviewing())) OpenPauseMenu();
}

bool PauseMenuUi::IsOpen() const { return pauseMenu && pauseMenu->ActiveSelf(); }

void PauseMenuUi::OpenPauseMenu() {
    if (pauseMenu) pauseMenu->SetActive(true);
    if (Match* m = Match::Current()) m->SuspendInput();
    if (GameManager* manager = GameManager::Instance()) manager->Pause();
    AdRequests::ShowWhiteAd();
}

void PauseMenuUi::ClosePauseMenu() {
    // Cancelled first, so no question stays open after the menu that asked it is hidden.
    if (ConfirmPanel* question = confirm.Get()) question->Cancel();
    if (pauseMenu) pauseMenu->SetActive(false);
    if (Match* m = Match::Current()) m->RestoreInput();
    if (GameManager* manager = GameManager::Instance()) manager->Resume();
}

void PauseMenuUi::EndMatch() {
    if (GameManager* manager = GameManager::Instance()) manager->EndMatch();
}

void PauseMenuUi::AskEndMatch() {
    ConfirmPanel* question = confirm.Get();
    if (!question) {
        EndMatch();
        return;
    }
    // The answer may come after this component is gone, so the callback checks a Ref.
    engine::Ref<PauseMenuUi> self(*this);
    question->Ask(engine::Words(EndMatchQuestion, EnglishEndMatchQuestion), [self] {
        if (self) self->EndMatch();
    });
}

void PauseMenuUi::AskResign() {
    auto* m = Match::Get<TraditionalMatch>();
    if (!m || !m->CanResign()) return;
    // Fixed when the question is asked, so the answer can resign only this player: asked for
    // player 0 and confirmed on player 1's turn, it does nothing.
    const int player = m->CurrentPlayerIndex();
    engine::Ref<PauseMenuUi> self(*this);
    auto resign = [self, player] {
        // Looked up again at answer time, since the match that was current when asking may have
        // gone.
        auto* match = Match::Get<TraditionalMatch>();
        // The turn may have moved on while the question was open (a computer's reply).
        if (!match || match->CurrentPlayerIndex() != player || !match->CanResign()) return;
        match->Resign();
        // Resigning does not depend on the menu; only closing it needs the component to be alive.
        if (self) self->ClosePauseMenu();
    };
    ConfirmPanel* question = confirm.Get();
    if (!question) {
        resign();
        return;
    }
    // An index past the end of the infos falls back to a default PlayerInfo instead of reading out
    // of range.
    const PlayerInfo info = player < int(m->PlayerInfos().size()) ? m->PlayerInfos()[std::size_t(player)] : PlayerInfo{};
    question->Ask(engine::Words(fmt::format(ResignQuestionFormat, info.name), fmt::format(EnglishResignQuestionFormat, info.englishName)),
                  resign);
}

} // namespace game
