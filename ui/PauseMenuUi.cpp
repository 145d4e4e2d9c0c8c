#include "ui/PauseMenuUi.h"

#include "engine/scene/SceneObject.h"
#include "match/GameManager.h"
#include "match/Match.h"
#include "tesselinput/InputCtrl.h"
#include "ui/AdRequests.h"
#include "ui/RecordPlayer.h"
#include "ui/SettingsPanel.h"

namespace game {

void PauseMenuUi::OnCreate() {
    if (pauseMenu) pauseMenu->SetActive(false);
}

void PauseMenuUi::Update() {
    if (RecordPlayer::TakesPauseKey()) return; // the press stops the replay
    if (const SettingsPanel* settings = SettingsPanel::Find(World()); settings && settings->TakesPauseKey())
        return; // the press closes the settings panel over the pause menu
    if (!TesselInput::InputCtrl::GetButtonDown(PauseKey)) return;
    if (IsOpen()) {
        ClosePauseMenu();
        return;
    }
    const Match* m = Match::Current();
    if (!m || !m->Ended()) OpenPauseMenu();
}

bool PauseMenuUi::IsOpen() const { return pauseMenu && pauseMenu->ActiveSelf(); }

void PauseMenuUi::OpenPauseMenu() {
    if (pauseMenu) pauseMenu->SetActive(true);
    if (Match* m = Match::Current()) m->SuspendInput();
    if (GameManager* manager = GameManager::Instance()) manager->Pause();
    AdRequests::ShowWhiteAd();
}

void PauseMenuUi::ClosePauseMenu() {
    if (pauseMenu) pauseMenu->SetActive(false);
    if (Match* m = Match::Current()) m->RestoreInput();
    if (GameManager* manager = GameManager::Instance()) manager->Resume();
}

void PauseMenuUi::EndMatch() {
    if (GameManager* manager = GameManager::Instance()) manager->EndMatch();
}

} // namespace game
