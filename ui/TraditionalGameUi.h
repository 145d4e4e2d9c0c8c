#pragma once
// The screen component of a traditional match (on "Prefabs/Traditional Match UI"): it shows the
// ending panel when the match ends and offers the rematch and the return to the menu (the
// operations of the screen's buttons).
//
// `ending` is the ending panel's object, set by the template; it is hidden when the screen is
// made and shown by ShowEnding, which runs on the OnPlayEnded event of the match the screen
// belongs to (the Match on the screen's object or a parent). The panel's own components (the
// result text) react to becoming enabled.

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

    explicit TraditionalGameUi(engine::SceneObject* endingPanel = nullptr) : ending(endingPanel) {}

    // Shows the ending panel (when the match ends).
    void ShowEnding();
    // A new match with the same configuration: GameManager::StartMatch.
    void Rematch();
    // Back to the menu: GameManager::EndMatch.
    void ReturnToMenu();

    // True once ShowEnding ran.
    bool EndingShown() const { return endingShown; }

    std::string ClassName() const override { return "TraditionalGameUi"; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool endingShown = false;
    engine::Ref<Match> match;
    engine::EventHandle playEnded = 0;
};

} // namespace game
