// "Prefabs/Traditional Match UI": the traditional match's screen.
//
//   Traditional Match UI   canvas + TraditionalGameUi, PauseMenuUi, MoveRecorder
//     Free Place Indicator the free-placement label
//     Player Status        the status rows
//     Undo                 takes the last move back
//     View                 the slanted view or the view from above
//     Hint, Hint Note      what the medium computer would play, once per move
//     Review               the review's bar and move list, hidden
//     Pause Menu           the pause panel, hidden
//     Confirm              the yes/no question of the pause menu, hidden
//     Ending               the ending panel, hidden until the match ends
//     Board View Bar       back to the ending from a look at the board, hidden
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
    MatchScreens::AddHint(screen);
    MatchScreens::AddReview(screen);
    MatchScreens::AddPauseMenu(screen, true);
    engine::SceneObject& ending = MatchScreens::AddEndingPanel(screen);
    engine::SceneObject& bar = MatchScreens::AddBoardViewBar(screen);
    screen.Owner().AddComponent<TraditionalGameUi>(&ending, &bar);
    return screen.Owner();
}

} // namespace game::MatchUiTemplates
