// "Prefabs/Training Match UI": the training match's screen.
//
//   Training Match UI      canvas
//     Free Place Indicator the free-placement label
// (Taking a stone off by touch is the "Remove" button of the match controls.)
#include "match/MatchUiTemplates.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace game::MatchUiTemplates {

engine::SceneObject& BuildTrainingMatchUi(engine::World& world, engine::SceneObject* parent) {
    engine::RectTransform& screen = MakeScreenCanvas(world, "Training Match UI", parent);
    AddFreePlaceIndicator(screen);
    return screen.Owner();
}

} // namespace game::MatchUiTemplates
