#pragma once
// The pause menu of a match screen. The "Pause" key (Escape, or the on-screen pause button)
// opens it and, pressed again, closes it (while a record is being replayed the key stops the
// replay instead, and during a review it belongs to the review). Once play has ended the key does
// nothing: the ending panel is the screen's one panel then. Its buttons close it, end the match
// or (a traditional match) resign.
//
//   open    show the panel; cut the current match's input (remembering whether it was on, so a
//           match that had ended stays ended); hide the on-screen controls; request an ad.
//   close   hide the panel; give the match its input back as it was; show the controls.
//   end     the game manager ends the match (its screens go with it).
//
// Ending the match throws it away and resigning cannot be taken back, so the buttons ask first
// (AskEndMatch, AskResign) on the screen's ConfirmPanel; while the question is open the pause key
// answers "no" and leaves the menu open.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/ConfirmPanel.h"

namespace engine {
class Button;
class SceneObject;
} // namespace engine

namespace game {

class PauseMenuUi : public engine::Component {
public:
    static constexpr const char* PauseKey = "Pause";
    static constexpr const char* EndMatchQuestion = "结束对局？这一局将不再保留";
    static constexpr const char* EnglishEndMatchQuestion = "End the match? It will be lost.";
    // The resigning player's name goes in.
    static constexpr const char* ResignQuestionFormat = "{}认输？";
    static constexpr const char* EnglishResignQuestionFormat = "{} resigns?";

    engine::Ref<engine::SceneObject> pauseMenu;
    engine::Ref<ConfirmPanel> confirm;      // null: the buttons act at once
    engine::Ref<engine::Button> resignButton; // greyed out while nobody may resign

    explicit PauseMenuUi(engine::SceneObject* panel = nullptr, ConfirmPanel* question = nullptr)
        : pauseMenu(panel), confirm(question) {}

    void OpenPauseMenu();
    void ClosePauseMenu();
    void EndMatch();
    bool IsOpen() const;

    // The question before EndMatch.
    void AskEndMatch();
    // The question before the player to move resigns (TraditionalMatch::Resign), then the menu
    // closes; nothing when that player may not resign now.
    void AskResign();

    std::string ClassName() const override { return "PauseMenuUi"; }

protected:
    void OnCreate() override;
    void Update() override;
};

} // namespace game
