#pragma once
// The two match screens, scene data written as code and registered under their resource paths by
// the match kinds that load them:
//
//   "Prefabs/Traditional Match UI"  (TraditionalMatchUiTemplate.cpp): a screen-space canvas with
//       the TraditionalGameUi, its ending panel (hidden) and the free-placement indicator;
//   "Prefabs/Training Match UI"     (TrainingMatchUiTemplate.cpp): a screen-space canvas with the
//       free-placement indicator and the on-screen way to take a stone off.
//
// Each builder makes the screen's root object under `parent` and returns it.

namespace engine {
class SceneObject;
class World;
} // namespace engine

namespace game::MatchUiTemplates {

engine::SceneObject& BuildTraditionalMatchUi(engine::World& world, engine::SceneObject* parent);
engine::SceneObject& BuildTrainingMatchUi(engine::World& world, engine::SceneObject* parent);

} // namespace game::MatchUiTemplates
