#include "ui/TraditionalGameUi.h"

#include "match/GameManager.h"

namespace game {

void TraditionalGameUi::OnCreate() {
    if (engine::SceneObject* panel = ending.Get()) panel->SetActive(false);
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
