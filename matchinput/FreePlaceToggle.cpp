#include "matchinput/FreePlaceToggle.h"

#include "engine/scene/World.h"
#include "matchinput/MatchInput.h"

namespace game {
namespace {

FreePlaceToggle::InputSource& Source() {
    static FreePlaceToggle::InputSource source;
    return source;
}

} // namespace

void FreePlaceToggle::SetInputSource(InputSource source) { Source() = std::move(source); }

const MatchInput* FreePlaceToggle::LatestMatchInput() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    const auto inputs = world->FindComponents<MatchInput>(true);
    for (auto it = inputs.rbegin(); it != inputs.rend(); ++it)
        if (!(*it)->Destroyed()) return *it;
    return nullptr;
}

bool FreePlaceToggle::Provider() {
    const MatchInput* input = Source() ? Source()() : LatestMatchInput();
    return input && input->FreePlace();
}

void FreePlaceToggle::SetColor() {
    if (mat) mat->SetInt(StateProperty, Provider() ? 1 : 0);
}

void FreePlaceToggle::Update() {
    SetColor();
    if (text) text->SetText(Provider() ? OnText : OffText);
}

} // namespace game
