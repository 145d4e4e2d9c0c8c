#pragma once
// The two match screens, scene data written as code and registered under the resource paths the
// match kinds load (ui/UiRegistry.h):
//
//   "Prefabs/Traditional Match UI"  (TraditionalMatchUiTemplate.cpp): the TraditionalGameUi and
//       its ending panel (hidden until the match ends);
//   "Prefabs/Training Match UI"     (TrainingMatchUiTemplate.cpp).
// Both are screen-space canvases with the free-placement indicator and the refused-move mark.
//
// Each builder makes the screen's root object under `parent` and returns it.

namespace engine {
class RectTransform;
class SceneObject;
class World;
} // namespace engine

namespace game {
class FreePlaceToggle;
class RefusedMoveMark;
} // namespace game

namespace game::MatchUiTemplates {

// Both screens draw above the on-screen controls.
inline constexpr int SortingOrder = 20;
// The look of the free-placement switch (an integer "_State": 0 off, 1 on).
inline constexpr const char* IndicatorMaterialPath = "Materials/FreePlaceIndicator";


engine::SceneObject& BuildTraditionalMatchUi(engine::World& world, engine::SceneObject* parent);
engine::SceneObject& BuildTrainingMatchUi(engine::World& world, engine::SceneObject* parent);

// The parts both screens share (MatchUiTemplates.cpp).
// A screen-space canvas object named `name` under `parent`, sorted above the controls, with the
// refused-move mark.
engine::RectTransform& MakeScreenCanvas(engine::World& world, const char* name, engine::SceneObject* parent);
// The brief mark, with its reason, where a placement was refused ("Refused Mark").
RefusedMoveMark& AddRefusedMoveMark(engine::RectTransform& screen);
// The free-placement indicator at the top centre of the screen.
FreePlaceToggle& AddFreePlaceIndicator(engine::RectTransform& screen);

} // namespace game::MatchUiTemplates
