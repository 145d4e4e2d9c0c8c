/*
 * Holds one pending action between Ask and the answer; Confirm or Cancel clears it.
 */
#include "ui/ConfirmPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

ConfirmPanel::ConfirmPanel(engine::SceneObject* overlay, engine::Text* questionText) : panel(overlay), question(questionText) {}

void ConfirmPanel::OnCreate() {
    if (panel) panel->SetActive(false);
}

void ConfirmPanel::Ask(std::function<std::string()> text, std::function<void()> onYes) {
    action = std::move(onYes);
    if (question) question->SetText(std::move(text));
    if (panel) panel->SetActive(true);
}

void ConfirmPanel::Confirm() {
    // A repeated "yes" on a closed panel does nothing.
    if (!IsOpen()) return;
    // The action is moved out and the panel closed before it runs, so an action that calls Ask
    // again leaves its new question open.
    std::function<void()> run = std::move(action);
    action = nullptr;
    if (panel) panel->SetActive(false);
    if (run) run();
}

void ConfirmPanel::Cancel() {
    action = nullptr;
    if (panel) panel->SetActive(false);
}

bool ConfirmPanel::IsOpen() const { return panel && panel->ActiveSelf(); }

} // namespace game
