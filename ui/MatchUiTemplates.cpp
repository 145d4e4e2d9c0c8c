#include "ui/MatchUiTemplates.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderLoaders.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "matchinput/FreePlaceToggle.h"
#include "ui/RefusedMoveMark.h"

namespace game::MatchUiTemplates {

engine::RectTransform& MakeScreenCanvas(engine::World& world, const char* name, engine::SceneObject* parent) {
    auto& object = world.CreateObject(name, parent);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(SortingOrder);
    AddRefusedMoveMark(canvas.Rect());
    return canvas.Rect();
}

RefusedMoveMark& AddRefusedMoveMark(engine::RectTransform& screen) {
    engine::RectTransform& holder = engine::RectTransform::CreateObject("Refused Mark", screen);
    holder.Stretch();
    engine::RectTransform& label = engine::RectTransform::CreateObject("Label", holder);
    label.Place({0.0f, 0.0f}, {0, 0}, {330, 36});
    auto& background = label.Owner().AddComponent<engine::UiImage>();
    background.SetColor({0.12f, 0.12f, 0.14f, 0.92f}); // neutral: every player colour stays the players'
    background.SetRaycastTarget(false); // the board under it still takes the pointer
    engine::RectTransform& line = engine::RectTransform::CreateObject("Text", label);
    line.Stretch(8, 0, 8, 0);
    auto& text = line.Owner().AddComponent<engine::Text>();
    text.SetFontSize(20);
    text.SetColor({1, 1, 1, 1});
    text.SetAlignment(engine::HorizontalAlignment::Centre, engine::VerticalAlignment::Middle);
    text.SetRaycastTarget(false);
    return holder.Owner().AddComponent<RefusedMoveMark>(&label, &text);
}

FreePlaceToggle& AddFreePlaceIndicator(engine::RectTransform& screen) {
    engine::RectTransform& box = engine::RectTransform::CreateObject("Free Place Indicator", screen);
    box.Place({0.5f, 1.0f}, {0, -30}, {300, 36});

    // The switch: a pill whose look follows "_State" of the screen's own copy of the material.
    engine::RectTransform& pill = engine::RectTransform::CreateObject("Switch", box);
    pill.Place({0.0f, 0.5f}, {30, 0}, {56, 28});
    auto& pillImage = pill.Owner().AddComponent<engine::UiImage>();
    std::shared_ptr<engine::Material> material;
    if (auto loaded = engine::Resources::Load<engine::Material>(IndicatorMaterialPath))
        material = std::make_shared<engine::Material>(*loaded);
    pillImage.SetMaterial(material);

    engine::RectTransform& text = engine::RectTransform::CreateObject("Label", box);
    text.Stretch(68, 0, 0, 0);
    auto& label = text.Owner().AddComponent<engine::Text>();
    label.SetFontSize(22);
    label.SetColor({0.95f, 0.95f, 0.95f, 1});
    label.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);

    auto& toggle = box.Owner().AddComponent<FreePlaceToggle>();
    toggle.text = &label;
    toggle.mat = material;
    return toggle;
}

} // namespace game::MatchUiTemplates
