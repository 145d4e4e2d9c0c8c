#pragma once
// What the ending panel shows, read back from its texts (screen tests).

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/TraditionalGameEndingUi.h"

#include <string>

namespace ui_testing {

// The shown lines put together as the Chinese result reads ("黑方：1.00 目　白方：0.00 目\n黑方胜"),
// from the player lines in view and the verdict; empty when the panel has no ending component.
inline std::string ShownResult(engine::SceneObject& endingPanel) {
    auto* ending = endingPanel.GetComponent<game::TraditionalGameEndingUi>();
    if (!ending) return {};
    std::string first;
    for (const auto& r : ending->rows) {
        if (!r.row || !r.row->ActiveSelf()) continue;
        if (!first.empty()) first += "　";
        first += r.name->GetText() + "：" + r.points->GetText();
    }
    return first + "\n" + (ending->resultText ? ending->resultText->GetText() : std::string());
}

// The English verdict line of the ending panel.
inline std::string ShownEnglishVerdict(engine::SceneObject& endingPanel) {
    auto* ending = endingPanel.GetComponent<game::TraditionalGameEndingUi>();
    return ending && ending->englishResultText ? ending->englishResultText->GetText() : std::string();
}

} // namespace ui_testing
