#pragma once
// The screen component of a traditional match (on "Prefabs/Traditional Match UI"): it shows the
// ending panel when the match ends and offers the rematch and the return to the menu (the
// operations of the screen's buttons).
//
// `ending` is the ending panel's object, set by the template; it is hidden when the screen is
// made and shown by ShowEnding, which runs on the OnPlayEnded event of the match the screen
// belongs to (the Match on the screen's object or a parent). The panel's own components (the
// result text) react to becoming enabled.
//
// Viewing the board: after the ending, SetBoardView(true) hides the panel so the final position
// shows with its status rows, and shows `boardViewBar` (a small bar that brings the panel back);
// SetBoardView(false) shows the panel again. A review hides both (HideEnding) and, when it ends,
// ShowEnding puts the panel back.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class Match;

class TraditionalGameUi : public engine::Component {
public:
    // The ending panel (null: the screen has none, ShowEnding only records the ending).
    engine::Ref<engine::SceneObject> ending;
    // The bar shown while the board is viewed in the panel's place (may be null).
    engine::Ref<engine::SceneObject> boardViewBar;

    explicit TraditionalGameUi(engine::SceneObject* endingPanel = nullptr, engine::SceneObject* viewBar = nullptr)
        : ending(endingPanel), boardViewBar(viewBar) {}

    // Shows the ending panel (when the match ends, and after a review or a look at the board).
    void ShowEnding();
    // Hides the panel and the bar (a review is shown instead).
    void HideEnding();
    // A new match with the same configuration: GameManager::StartMatch.
    void Rematch();
    // Back to the menu: GameManager::EndMatch.
    void ReturnToMenu();

    // The board in the panel's place (true) or the panel again (false); false before the ending.
    // Logged each time the view changes.
    static constexpr const char* BoardViewMessage = "The board is shown without the ending panel.";
    static constexpr const char* PanelBackMessage = "The ending panel is shown again.";
    bool SetBoardView(bool on);
    bool ToggleBoardView() { return SetBoardView(!BoardViewOn()); }
    bool BoardViewOn() const { return boardViewOn; }

    // True once ShowEnding ran.
    bool EndingShown() const { return endingShown; }

    std::string ClassName() const override { return "TraditionalGameUi"; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool endingShown = false;
    bool boardViewOn = false;
    engine::Ref<Match> match;
    engine::EventHandle playEnded = 0;
};

} // namespace game
