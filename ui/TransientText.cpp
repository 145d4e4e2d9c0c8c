/*
 * Shows a line until a deadline in world time. A second Show replaces words and deadline, so
 * notices never queue.
 */
#include "ui/TransientText.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace game {

TransientText::TransientText(engine::Text* line) : text(line) {}

void TransientText::OnCreate() {
    if (text) text->SetText("");
    Owner().SetActive(false);
}

void TransientText::Show(const std::string& words, float seconds) {
    if (text) text->SetText(words);
    // Set before activation: OnEnable checks the deadline, and an old one would hide the line at
    // once.
    hideAt = World().Time() + seconds;
    Owner().SetActive(true);
}

void TransientText::Hide() {
    if (text) text->SetText("");
    Owner().SetActive(false);
}

bool TransientText::Showing() const { return Owner().ActiveInHierarchy() && World().Time() < hideAt; }

void TransientText::HideIfExpired() {
    if (World().Time() >= hideAt) Hide();
}

} // namespace game
