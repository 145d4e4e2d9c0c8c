#pragma once
// The ending panel of a traditional match: each time it becomes enabled (the panel is shown) it
// writes the result into resultText from the areas in the board's caches as they are, without a
// new analysis (the last pass cleared any preview, which re-rendered the shown state):
//
//   黑方：190.50 目　白方：170.25 目
//   黑方胜                               (or "平局" when every player has the largest area)

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class TraditionalGameEndingUi : public engine::Component {
public:
    engine::Ref<engine::Text> resultText;

    explicit TraditionalGameEndingUi(engine::Text* text = nullptr) : resultText(text) {}

    // The result of the current match on the current board; empty without either.
    static std::string CurrentResult();

    std::string ClassName() const override { return "TraditionalGameEndingUi"; }

protected:
    void OnEnable() override;
};

} // namespace game
