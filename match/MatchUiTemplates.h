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
class RectTransform;
class SceneObject;
class World;
} // namespace engine

namespace game {
class FreePlaceToggle;
}

namespace game::MatchUiTemplates {

// Both screens draw above the on-screen controls.
inline constexpr int SortingOrder = 20;
// The look of the free-placement switch (an integer "_State": 0 off, 1 on).
inline constexpr const char* IndicatorMaterialPath = "Materials/FreePlaceIndicator";


engine::SceneObject& BuildTraditionalMatchUi(engine::World& world, engine::SceneObject* parent);
engine::SceneObject& BuildTrainingMatchUi(engine::World& world, engine::SceneObject* parent);

// The parts both screens share (MatchUiTemplates.cpp).
// A screen-space canvas object named `name` under `parent`, sorted above the controls.
engine::RectTransform& MakeScreenCanvas(engine::World& world, const char* name, engine::SceneObject* parent);
// The free-placement indicator at the top centre of the screen.
FreePlaceToggle& AddFreePlaceIndicator(engine::RectTransform& screen);

} // namespace game::MatchUiTemplates
