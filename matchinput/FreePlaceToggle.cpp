#include "matchinput/FreePlaceToggle.h"

#include "matchinput/MatchInput.h"

namespace game {
namespace {

FreePlaceToggle::InputSource& Source() {
    static FreePlaceToggle::InputSource source;
    return source;
}

} // namespace

void FreePlaceToggle::SetInputSource(InputSource source) { Source() = std::move(source); }

const MatchInput* FreePlaceToggle::LatestMatchInput() { return MatchInput::Latest(); }

bool FreePlaceToggle::Provider() {
    const MatchInput* input = Source() ? Source()() : LatestMatchInput();
    return input && input->FreePlace();
}

void FreePlaceToggle::SetColor() {
    if (mat) mat->SetInt(StateProperty, Provider() ? 1 : 0);
}

void FreePlaceToggle::Update() {
    SetColor();
    const bool on = Provider();
    if (text) text->SetText(on ? OnText : OffText);
    if (englishText) englishText->SetText(on ? OnEnglishText : OffEnglishText);
}

} // namespace game
