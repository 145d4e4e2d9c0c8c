#pragma once
// The ending panel of a traditional match. Each time it becomes enabled (the panel is shown) it
// writes the result from the areas in the board's caches as they are, without a new analysis (the
// last pass cleared any preview, which re-rendered the shown state): one line per player, so no
// name is ever broken across lines, then who won in Chinese and in English:
//
//   ● 黑方 Black     190.50 目   24%
//   ● 白方 White     170.25 目   21%
//   黑方胜                               (or "平局" when every player has the largest area)
//   Black wins                           ("Draw")
//
// A player's note beside the name says "认输 resigned" for a player who gave up (who cannot win,
// MatchResultText) and "提示 N hints" for the hints that player took.
//
// The whole Chinese result (MatchResultText::Format) and the English one are logged.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Graphic;
class SceneObject;
class Text;
} // namespace engine

namespace game {

class TraditionalGameEndingUi : public engine::Component {
public:
    // One player's line; the panel has as many as a match can have players, the extra ones hidden.
    struct ResultRow {
        engine::Ref<engine::SceneObject> row;
        engine::Ref<engine::Graphic> swatch;
        engine::Ref<engine::Text> name;        // "黑方"
        engine::Ref<engine::Text> englishName; // "Black"
        engine::Ref<engine::Text> points;      // "190.50 目"
        engine::Ref<engine::Text> share;       // "24%"
        engine::Ref<engine::Text> note;        // "认输 resigned", "提示 2 hints"
    };

    // The note of a player's line: resigned, hints taken (empty for neither).
    static std::string Note(bool resigned, int hints);

    explicit TraditionalGameEndingUi(engine::Text* verdict = nullptr, engine::Text* englishVerdict = nullptr)
        : resultText(verdict), englishResultText(englishVerdict) {}

    engine::Ref<engine::Text> resultText;        // "黑方胜" / "平局"
    engine::Ref<engine::Text> englishResultText; // "Black wins" / "Draw"
    std::vector<ResultRow> rows;
    // Sizes the panel for this many players before the result is written (set by the template).
    std::function<void(int)> arrange;

    // The Chinese result of the current match on the current board; empty without either.
    static std::string CurrentResult();

    std::string ClassName() const override { return "TraditionalGameEndingUi"; }

protected:
    void OnEnable() override;
};

} // namespace game
