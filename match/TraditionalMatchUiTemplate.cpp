// "Prefabs/Traditional Match UI": the traditional match's screen.
//
//   Traditional Match UI   canvas + TraditionalGameUi
//     Free Place Indicator the free-placement label
//     Ending               the ending panel, hidden until the match ends
//       Result             the result text
#include "match/MatchUiTemplates.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/TraditionalGameUi.h"

namespace game::MatchUiTemplates {

engine::SceneObject& BuildTraditionalMatchUi(engine::World& world, engine::SceneObject* parent) {
    engine::RectTransform& screen = MakeScreenCanvas(world, "Traditional Match UI", parent);
    AddFreePlaceIndicator(screen);

    engine::RectTransform& ending = engine::RectTransform::CreateObject("Ending", screen);
    ending.Place({0.5f, 0.5f}, {0, 0}, {760, 200});
    ending.Owner().AddComponent<engine::UiImage>().SetColor({0.08f, 0.09f, 0.11f, 0.86f});
    engine::RectTransform& result = engine::RectTransform::CreateObject("Result", ending);
    result.Stretch(24, 24, 24, 24);
    auto& text = result.Owner().AddComponent<engine::Text>();
    text.SetFontSize(28);
    text.SetColor({0.95f, 0.95f, 0.95f, 1});
    text.SetAlignment(engine::HorizontalAlignment::Centre, engine::VerticalAlignment::Middle);

    screen.Owner().AddComponent<TraditionalGameUi>(&ending.Owner());
    return screen.Owner();
}

} // namespace game::MatchUiTemplates
