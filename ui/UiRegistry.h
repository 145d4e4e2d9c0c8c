#pragma once
// What the ui layer registers by name, listed in one place: the object templates of the two match
// screens and of a status row. The composition root calls Register once before it builds a scene (app/Application.cpp);
// so do the test programs and benchmarks that show match screens. Without it a match starts with
// no screen (and logs that its template is missing).
//
//   "Prefabs/Traditional Match UI"  MatchUiTemplates::BuildTraditionalMatchUi
//   "Prefabs/Training Match UI"     MatchUiTemplates::BuildTrainingMatchUi
//   "Prefabs/Player Status Row"     MatchScreens::BuildPlayerStatusRow

namespace game::UiRegistry {

// Registers every entry above (again: a later registration under a path wins, so twice is harmless).
void Register();

} // namespace game::UiRegistry
