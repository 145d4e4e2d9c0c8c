#pragma once
// The pause menu of a match screen. The "Pause" key (Escape, or the on-screen pause button)
// opens it and, pressed again, closes it (while a record is being replayed the key stops the
// replay instead). Once play has ended the key does nothing: the ending panel is the screen's one
// panel then. Its buttons close it or end the match.
//
//   open    show the panel; cut the current match's input (remembering whether it was on, so a
//           match that had ended stays ended); hide the on-screen controls; request an ad.
//   close   hide the panel; give the match its input back as it was; show the controls.
//   end     the game manager ends the match (its screens go with it).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class PauseMenuUi : public engine::Component {
public:
    static constexpr const char* PauseKey = "Pause";

    engine::Ref<engine::SceneObject> pauseMenu;

    explicit PauseMenuUi(engine::SceneObject* panel = nullptr) : pauseMenu(panel) {}

    void OpenPauseMenu();
    void ClosePauseMenu();
    void EndMatch();
    bool IsOpen() const;

    std::string ClassName() const override { return "PauseMenuUi"; }

protected:
    void OnCreate() override;
    void Update() override;
};

} // namespace game
