/*
 * Switches a match screen between its ending panel, its board view bar and neither. The match's
 * play-ended event leads to ShowEnding, which sets endingShown and so unlocks SetBoardView;
 * Rematch and ReturnToMenu pass on to the GameManager if there is one.
 */
#include "ui/TraditionalGameUi.h"

#include "engine/core/Log.h"
#include "match/GameManager.h"
#include "match/Match.h"

namespace game {

void TraditionalGameUi::OnCreate() {
    if (engine::SceneObject* panel = ending.Get()) panel->SetActive(false);
    if (engine::SceneObject* bar = boardViewBar.Get()) bar->SetActive(false);
    match = Owner().GetComponentInParent<Match>();
    if (Match* m = match.Get()) playEnded = m->AddOnPlayEnded([this] { ShowEnding(); });
}

// The callback captures `this`, so it must be removed before the screen goes away.
void TraditionalGameUi::OnDestroy() {
    if (Match* m = match.Get()) m->RemoveOnPlayEnded(playEnded);
}

void TraditionalGameUi::ShowEnding() {
    endingShown = true;
    boardViewOn = false;
    if (engine::SceneObject* bar = boardViewBar.Get()) bar->SetActive(false);
    if (engine::SceneObject* panel = ending.Get()) panel->SetActive(true);
}

// Leaves endingShown set, so SetBoardView still works afterwards.
void TraditionalGameUi::HideEnding() {
    boardViewOn = false;
    if (engine::SceneObject* bar = boardViewBar.Get()) bar->SetActive(false);
    if (engine::SceneObject* panel = ending.Get()) panel->SetActive(false);
}

bool TraditionalGameUi::SetBoardView(bool on) {
    if (!endingShown) return false;
    // Logs real changes alone, but the objects below are set on each call, which also restores
    // them after HideEnding.
    if (on != boardViewOn) engine::Log::Info(on ? BoardViewMessage : PanelBackMessage, this);
    boardViewOn = on;
    if (engine::SceneObject* panel = ending.Get()) panel->SetActive(!on);
    if (engine::SceneObject* bar = boardViewBar.Get()) bar->SetActive(on);
    return true;
}

void TraditionalGameUi::Rematch() {
    if (GameManager* manager = GameManager::Instance()) manager->StartMatch();
}

void TraditionalGameUi::ReturnToMenu() {
    if (GameManager* manager = GameManager::Instance()) manager->EndMatch();
}

} // namespace game
