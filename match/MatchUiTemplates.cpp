/*
 * Builds the two pieces that both match screens start from: a canvas object, and under it a label
 * box with its FreePlaceToggle. A screen builder makes the canvas first, because the indicator
 * takes that canvas's RectTransform as its parent.
 */
#include "match/MatchUiTemplates.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "matchinput/FreePlaceToggle.h"

namespace game::MatchUiTemplates {

engine::RectTransform& MakeScreenCanvas(engine::World& world, const char* name, engine::SceneObject* parent) {
    auto& object = world.CreateObject(name, parent);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(SortingOrder);
    return canvas.Rect();
}

FreePlaceToggle& AddFreePlaceIndicator(engine::RectTransform& screen) {
    engine::RectTransform& box = engine::RectTransform::CreateObject("Free Place Indicator", screen);
    box.Place({0.5f, 1.0f}, {0, -28}, {360, 36});
    auto& label = box.Owner().AddComponent<engine::Text>();
    label.SetFontSize(22);
    label.SetColor({0.95f, 0.95f, 0.95f, 1});
    label.SetAlignment(engine::HorizontalAlignment::Centre, engine::VerticalAlignment::Middle);
    auto& toggle = box.Owner().AddComponent<FreePlaceToggle>();
    // Label and toggle sit on the same object, and the toggle is handed the label here.
    toggle.text = &label;
    return toggle;
}

} // namespace game::MatchUiTemplates
