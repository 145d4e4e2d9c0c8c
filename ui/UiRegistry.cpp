/*
 * Ties each template path to the function that builds it. The paths are constants of the match
 * classes and MatchScreens, so a changed path needs no edit here.
 */
#include "ui/UiRegistry.h"

#include "engine/resources/ObjectTemplate.h"
#include "match/TraditionalMatch.h"
#include "match/TrainingMatch.h"
#include "ui/MatchScreens.h"
#include "ui/MatchUiTemplates.h"

namespace game::UiRegistry {

void Register() {
    engine::ObjectTemplate::Register(TraditionalMatch::UiPrefabPath, MatchUiTemplates::BuildTraditionalMatchUi);
    engine::ObjectTemplate::Register(TrainingMatch::UiPrefabPath, MatchUiTemplates::BuildTrainingMatchUi);
    engine::ObjectTemplate::Register(MatchScreens::RowTemplatePath, MatchScreens::BuildPlayerStatusRow);
}

} // namespace game::UiRegistry
