// "Prefabs/Traditional Match UI": the traditional match's screen.
//
//   Traditional Match UI   canvas + TraditionalGameUi, PauseMenuUi, MoveRecorder
//     Free Place Indicator the free-placement label
//     Player Status        the status rows
//     Undo                 takes the last move back
//     View                 the slanted view or the view from above
//     Pause Menu           the pause panel, hidden
//     Ending               the ending panel, hidden until the match ends
#include "ui/MatchUiTemplates.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/MatchScreens.h"
#include "ui/MoveRecorder.h"
#include "ui/TraditionalGameUi.h"

namespace game::MatchUiTemplates {

engine::SceneObject& BuildTraditionalMatchUi(engine::World& world, engine::SceneObject* parent) {
    engine::RectTransform& screen = MakeScreenCanvas(world, "Traditional Match UI", parent);
    AddFreePlaceIndicator(screen);
    MatchScreens::AddPlayerStatus(screen);
    screen.Owner().AddComponent<MoveRecorder>();
    MatchScreens::AddUndo(screen);
    MatchScreens::AddViewToggle(screen);
    MatchScreens::AddPauseMenu(screen, true);
    engine::SceneObject& ending = MatchScreens::AddEndingPanel(screen);
    screen.Owner().AddComponent<TraditionalGameUi>(&ending);
    return screen.Owner();
}

} // namespace game::MatchUiTemplates
