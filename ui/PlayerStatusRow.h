#pragma once
// One row of the player status column: a colour swatch, the player's name (and its English
// beside it), the share of the board the player holds in whole percent, the stones the player has
// captured ("提子 Captures 3", under the share), the player's stone mark on the swatch (with the
// colour-blind palette), a marker shown while it is the player's turn, and a badge on a seat the
// computer plays ("电脑·难 Hard").
// The references are set by whoever builds the row (the row template).

#include "engine/core/Rgba.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Graphic;
class SceneObject;
class Text;
} // namespace engine

namespace game {

class PlayerStatusRow : public engine::Component {
public:
    engine::Ref<engine::Graphic> colorGraphic;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> areaValueText;
    engine::Ref<engine::SceneObject> currentTurnIndicator;
    engine::Ref<engine::SceneObject> computerMarker; // shown on a seat the computer plays
    engine::Ref<engine::Text> englishNameText;       // may be null
    engine::Ref<engine::Text> computerText;          // the badge's words; may be null
    engine::Ref<engine::Text> capturesText;          // may be null
    engine::Ref<engine::Text> markText;              // over the swatch; may be null

    // A share of the board (0..1) in whole percent, halves to the even neighbour: 0.125 -> 12.
    static int WholePercent(float share);

    engine::Rgba Color() const;
    void SetColor(engine::Rgba value);
    std::string Name() const;
    void SetName(const std::string& value);
    float AreaValue() const { return areaValue; }
    // Stores the share and writes "{0}%" with its whole percent.
    void SetAreaValue(float value);
    int Captures() const { return captures; }
    // Stores the count and writes CapturesText(count), following the language.
    void SetCaptures(int count);
    // "提子 Captures 3" (or one language of it, engine/text/Language.h).
    static std::string CapturesText(int count);
    // The stone mark drawn on the swatch (empty: none), in an ink that stands off the swatch.
    std::string Mark() const;
    void SetMark(std::string_view symbol);
    bool IsCurrent() const;
    void SetIsCurrent(bool value);
    std::string EnglishName() const;
    void SetEnglishName(const std::string& value);
    // The player's names as the language asks: both on two lines, or the one language alone;
    // they follow a later change of language.
    void SetNames(const std::string& chinese, const std::string& english);
    bool IsComputer() const;
    void SetIsComputer(bool value);
    // Shows the badge with `words` (the seat's name, e.g. "电脑·难 Hard").
    void SetComputer(const std::string& words);
    // The same with words that follow the language.
    void SetComputer(std::function<std::string()> words);

    std::string ClassName() const override { return "PlayerStatusRow"; }

private:
    float areaValue = 0.0f;
    int captures = 0;
};

} // namespace game
