/*
 * Asks one shared source for a match input each frame and shows its state on a material parameter
 * and two labels, skipping whichever of these is not set.
 */
#include "matchinput/FreePlaceToggle.h"

#include "engine/text/Language.h"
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
    // An installed source replaces the default outright: if it returns null, the state is off and
    // the latest input is not tried.
    const MatchInput* input = Source() ? Source()() : LatestMatchInput();
    return input && input->FreePlace();
}

void FreePlaceToggle::SetColor() {
    if (mat) mat->SetInt(StateProperty, Provider() ? 1 : 0);
}

void FreePlaceToggle::Update() {
    SetColor();
    const bool on = Provider();
    // Each language on its own label, the one not shown left empty.
    const engine::Language language = engine::CurrentLanguage();
    // Both tests exclude a language, so a value that is neither fills both labels.
    if (text) text->SetText(language != engine::Language::English ? (on ? OnText : OffText) : "");
    if (englishText) englishText->SetText(language != engine::Language::Chinese ? (on ? OnEnglishText : OffEnglishText) : "");
}

} // namespace game
