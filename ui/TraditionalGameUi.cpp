#include "ui/TraditionalGameUi.h"

#include "match/GameManager.h"
#include "match/Match.h"

namespace game {

void TraditionalGameUi::OnCreate() {
    if (engine::SceneObject* panel = ending.Get()) panel->SetActive(false);
    match = Owner().GetComponentInParent<Match>();
    if (Match* m = match.Get()) playEnded = m->AddOnPlayEnded([this] { ShowEnding(); });
}

void TraditionalGameUi::OnDestroy() {
    if (Match* m = match.Get()) m->RemoveOnPlayEnded(playEnded);
}

void TraditionalGameUi::ShowEnding() {
    endingShown = true;
    if (engine::SceneObject* panel = ending.Get()) panel->SetActive(true);
}

void TraditionalGameUi::Rematch() {
    if (GameManager* manager = GameManager::Instance()) manager->StartMatch();
}

void TraditionalGameUi::ReturnToMenu() {
    if (GameManager* manager = GameManager::Instance()) manager->EndMatch();
}

} // namespace game
