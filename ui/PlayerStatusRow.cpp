/*
 * Puts one player's data into the widgets of a status row. Colour, mark, names and the two markers
 * are read back from the widgets themselves; only the share and the capture count are kept as
 * fields, because their texts are rounded or worded. Each reference is tested before use, so a row
 * may lack parts. Setters that must follow the language hand the text a function instead of a
 * finished string.
 */
#include "ui/PlayerStatusRow.h"

#include "engine/scene/SceneObject.h"
#include "engine/text/Language.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "presentation/FlatText.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

// nearbyint follows the current rounding mode, by default ties to even: 0.125 becomes 12.5 and
// then 12, while 0.375 becomes 37.5 and then 38. Rows are rounded separately and need not add up
// to 100: three equal thirds show 33% each.
int PlayerStatusRow::WholePercent(float share) { return int(std::nearbyint(share * 100.0f)); }

engine::Rgba PlayerStatusRow::Color() const { return colorGraphic ? colorGraphic->Color() : engine::Rgba{}; }

void PlayerStatusRow::SetColor(engine::Rgba value) {
    if (colorGraphic) colorGraphic->SetColor(value);
    // The mark's ink is derived from the swatch colour, so it has to change along with it.
    if (markText) markText->SetColor(InkOn(value));
}

std::string PlayerStatusRow::Mark() const { return markText ? markText->GetText() : std::string(); }

void PlayerStatusRow::SetMark(std::string_view symbol) {
    // The status column calls this every frame, so an unchanged symbol leaves the text alone.
    if (!markText || markText->GetText() == symbol) return;
    markText->SetText(std::string(symbol));
    markText->SetColor(InkOn(Color()));
}

std::string PlayerStatusRow::Name() const { return nameText ? nameText->GetText() : std::string(); }

void PlayerStatusRow::SetName(const std::string& value) {
    if (nameText) nameText->SetText(value);
}

void PlayerStatusRow::SetAreaValue(float value) {
    areaValue = value;
    if (areaValueText) areaValueText->SetText(fmt::format("{}%", WholePercent(value)));
}

std::string PlayerStatusRow::CapturesText(int count) { return fmt::format("{} {}", engine::Tr("提子", "Captures"), count); }

void PlayerStatusRow::SetCaptures(int count) {
    captures = count;
    // The count is captured by value, so the words can be made again in another language without
    // the row.
    if (capturesText) capturesText->SetText([count] { return CapturesText(count); });
}

bool PlayerStatusRow::IsCurrent() const { return currentTurnIndicator && currentTurnIndicator->ActiveSelf(); }

void PlayerStatusRow::SetIsCurrent(bool value) {
    if (currentTurnIndicator) currentTurnIndicator->SetActive(value);
}

std::string PlayerStatusRow::EnglishName() const { return englishNameText ? englishNameText->GetText() : std::string(); }

void PlayerStatusRow::SetEnglishName(const std::string& value) {
    if (englishNameText) englishNameText->SetText(value);
}

void PlayerStatusRow::SetNames(const std::string& chinese, const std::string& english) {
    // The third choice, for both languages, is the Chinese name alone, because the English one
    // then has its own text.
    if (nameText) nameText->SetText([chinese, english] { return engine::Pick(chinese, english, chinese); });
    if (englishNameText)
        englishNameText->SetText([english] { return engine::CurrentLanguage() == engine::Language::Both ? english : std::string(); });
}

void PlayerStatusRow::SetComputer(std::function<std::string()> words) {
    // The words go in before the badge is shown, so it does not appear with old ones.
    if (computerText) computerText->SetText(std::move(words));
    SetIsComputer(true);
}

void PlayerStatusRow::SetComputer(const std::string& words) {
    if (computerText) computerText->SetText(words);
    SetIsComputer(true);
}

bool PlayerStatusRow::IsComputer() const { return computerMarker && computerMarker->ActiveSelf(); }

void PlayerStatusRow::SetIsComputer(bool value) {
    // Only the badge's visibility changes here; its words stay as they were.
    if (computerMarker) computerMarker->SetActive(value);
}

} // namespace game
