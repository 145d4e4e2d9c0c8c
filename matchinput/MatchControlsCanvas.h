#pragma once
// The on-screen controls a touch player needs during a match, on their own canvas:
//
//   "Board Pad"      a position pad over the whole screen, behind the buttons, posting the
//                    finger's screen position under "Mouse" while it is held (invisible)
//   "Place"          button posting "Left"       "Pass"    button posting "P"
//   "Free Place"     button posting "CapsLock" (the match screen's indicator shows the state)
//   "Remove"         button posting "Remove" (takes off the stone under the cursor; shown only
//                    when asked, for training)
//   "Pause"          button posting "Pause", at the top right
// The buttons stand in one column at the right edge, beside the board.
//
// The game scene builds it once; ShowRemove follows the kind of match. The canvas sorts below every
// canvas of the default order 0 (SortingOrder -10): the match screens, the ending and the menus
// take the pointer before its full-screen pad. Like every canvas it draws over the 3D board.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Canvas;
class SceneObject;
class World;
} // namespace engine

namespace TesselInput {
class InputButton;
class InputPositionPad;
} // namespace TesselInput

namespace game {

class MatchControlsCanvas : public engine::Component {
public:
    static constexpr int SortingOrder = -10;
    static constexpr const char* PauseKey = "Pause";

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<TesselInput::InputPositionPad> pad;
    engine::Ref<TesselInput::InputButton> place;
    engine::Ref<TesselInput::InputButton> pass;
    engine::Ref<TesselInput::InputButton> freePlace;
    engine::Ref<TesselInput::InputButton> pause;
    engine::Ref<TesselInput::InputButton> remove;

    // Shows or hides the remove button (training matches take stones off).
    void ShowRemove(bool shown);
    bool RemoveShown() const;
    // Shows or hides every control (hidden in the menus, shown during a match).
    void Show(bool shown);

    std::string ClassName() const override { return "MatchControlsCanvas"; }
};

// Builds the canvas ("Match Controls") with its controls under `parent` (a root when null) and
// returns its component. Needs a started world (the input library's root) and an EventSystem in
// the scene for the controls to take pointers.
MatchControlsCanvas& BuildMatchControlsCanvas(engine::World& world, engine::SceneObject* parent = nullptr);

} // namespace game
