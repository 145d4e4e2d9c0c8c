#include "ui/TraditionalGameEndingUi.h"

#include "board/BoardUtility.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "match/Match.h"
#include "presentation/Board.h"
#include "ui/MatchResultText.h"

#include <vector>

namespace game {

std::string TraditionalGameEndingUi::CurrentResult() {
    Match* m = Match::Current();
    Board* board = Board::Current();
    if (!m || !board) return {};
    const std::vector<float> areas =
        BoardUtility::GetPlayerAreasByDominance(board->Caches(), board->State()->Size(), m->PlayerCount());
    std::vector<std::string> names;
    for (const PlayerInfo& p : m->PlayerInfos()) names.push_back(p.name);
    return MatchResultText::Format(names, areas);
}

void TraditionalGameEndingUi::OnEnable() {
    const std::string result = CurrentResult();
    if (result.empty()) return;
    if (resultText) resultText->SetText(result);
    engine::Log::Info("Match result: " + result, this);
}

} // namespace game
