/*
 * Derives the warning from the match's pass count each frame, and writes to the text or its object
 * only when something differs.
 */
#include "ui/PassWarning.h"

#include "engine/scene/SceneObject.h"
#include "engine/text/Language.h"
#include "engine/ui/Text.h"
#include "match/TraditionalMatch.h"

#include <fmt/format.h>

namespace game {

PassWarning::PassWarning(engine::SceneObject* line, engine::Text* text) : lineObject(line), lineText(text) {}

std::string PassWarning::Text(int passes, int players) {
    // With four players, 1 gives "1/4", 2 gives "2/4" and 3 the ending warning; 0 or 4 gives
    // nothing. With two players the first pass already warns.
    if (passes <= 0 || passes >= players) return {};
    if (passes == players - 1) return engine::Tr("再停一手结束", "Next pass ends the match");
    const std::string count = fmt::format("{}/{}", passes, players);
    return engine::Pick("连续停手 " + count, count + " passes in a row", "连续停手 " + count + " Passes in a row");
}

void PassWarning::Refresh() {
    const TraditionalMatch* m = Match::Get<TraditionalMatch>();
    const std::string words = m && !m->Ended() ? Text(m->PassCount(), m->PlayerCount()) : std::string();
    if (lineText && lineText->GetText() != words) lineText->SetText(words);
    // The two sides are equal only when visibility is wrong: active without words, or inactive
    // with them.
    if (lineObject && lineObject->ActiveSelf() == words.empty()) lineObject->SetActive(!words.empty());
}

} // namespace game
