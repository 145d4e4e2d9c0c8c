#pragma once
// A small yes/no question over a match screen, asked before a step that cannot be taken back
// (ending a match that is then lost, resigning). Ask shows the question; the "yes" button runs
// the action once and closes the panel, the "no" button closes it and nothing else happens. The
// keyboard starts on "no" (Tab and the arrows move, Enter presses); Escape is the screen's pause
// key, and the pause menu answers it with Cancel while the question is open.
//
// Made by MatchScreens::AddConfirmPanel: `panel` is the overlay (hidden until asked), `question`
// its text.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

namespace game {

class ConfirmPanel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Text> question;

    explicit ConfirmPanel(engine::SceneObject* overlay = nullptr, engine::Text* questionText = nullptr);

    // Shows the question (made in the current language, and again when it changes) and keeps
    // `onYes` for the answer (a question still open is replaced).
    void Ask(std::function<std::string()> text, std::function<void()> onYes);
    // The "yes" answer: closes the panel, then runs the action.
    void Confirm();
    // The "no" answer: closes the panel.
    void Cancel();
    bool IsOpen() const;

    std::string ClassName() const override { return "ConfirmPanel"; }

protected:
    void OnCreate() override;

private:
    std::function<void()> action;
};

} // namespace game
