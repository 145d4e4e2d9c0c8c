// "Prefabs/Training Match UI": the training match's screen.
//
//   Training Match UI      canvas + PauseMenuUi
//     Free Place Indicator the free-placement label
//     Player Status        the status rows
//     Undo                 takes the last move back
//     View                 the slanted view or the view from above
//     Pause Menu           the pause panel, hidden
// (Taking a stone off by touch is the "Remove" button of the match controls.)
#include "ui/MatchUiTemplates.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/MatchScreens.h"

namespace game::MatchUiTemplates {

engine::SceneObject& BuildTrainingMatchUi(engine::World& world, engine::SceneObject* parent) {
    engine::RectTransform& screen = MakeScreenCanvas(world, "Training Match UI", parent);
    AddFreePlaceIndicator(screen);
    MatchScreens::AddPlayerStatus(screen);
    MatchScreens::AddUndo(screen);
    MatchScreens::AddViewToggle(screen);
    MatchScreens::AddPauseMenu(screen, false);
    return screen.Owner();
}

} // namespace game::MatchUiTemplates
