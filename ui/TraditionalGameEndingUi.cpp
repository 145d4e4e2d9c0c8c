#include "ui/TraditionalGameEndingUi.h"

#include "board/BoardUtility.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "match/Match.h"
#include "match/TraditionalMatch.h"
#include "presentation/Board.h"
#include "ui/MatchResultText.h"
#include "ui/PlayerStatusRow.h"

#include <fmt/format.h>

#include <vector>

namespace game {
namespace {

struct Figures {
    std::vector<std::string> names;
    std::vector<std::string> englishNames;
    std::vector<float> areas;
    std::vector<bool> resigned;
    float boardArea = 0;
};

bool CurrentFigures(Figures& out) {
    Match* m = Match::Current();
    Board* board = Board::Current();
    if (!m || !board) return false;
    const int size = board->State()->Size();
    out.areas = BoardUtility::GetPlayerAreasByDominance(board->Caches(), size, m->PlayerCount());
    out.boardArea = float(size) * float(size);
    for (const PlayerInfo& p : m->PlayerInfos()) {
        out.names.push_back(p.name);
        out.englishNames.push_back(p.englishName);
    }
    if (const auto* traditional = dynamic_cast<const TraditionalMatch*>(m)) out.resigned = traditional->ResignedPlayers();
    return true;
}

} // namespace

std::string TraditionalGameEndingUi::CurrentResult() {
    Figures f;
    return CurrentFigures(f) ? MatchResultText::Format(f.names, f.areas, f.resigned) : std::string();
}

std::string TraditionalGameEndingUi::Note(bool resigned, int hints) {
    std::string note = resigned ? "认输 resigned" : "";
    if (hints > 0) {
        if (!note.empty()) note += "\n";
        note += fmt::format("提示 {} {}", hints, hints == 1 ? "hint" : "hints");
    }
    return note;
}

void TraditionalGameEndingUi::OnEnable() {
    Figures f;
    if (!CurrentFigures(f)) return;
    const Match* m = Match::Current();
    if (arrange) arrange(m->PlayerCount());
    const std::vector<int> hints = m->HintsTaken();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ResultRow& r = rows[i];
        const bool used = i < f.names.size() && i < f.areas.size();
        if (r.row) r.row->SetActive(used);
        if (!used) continue;
        if (r.swatch) r.swatch->SetColor(m->PlayerInfos()[i].color);
        if (r.name) r.name->SetText(f.names[i]);
        if (r.englishName) r.englishName->SetText(f.englishNames[i]);
        if (r.points) r.points->SetText(MatchResultText::Points(f.areas[i]));
        const float share = f.boardArea > 0 ? f.areas[i] / f.boardArea : 0.0f;
        if (r.share) r.share->SetText(std::to_string(PlayerStatusRow::WholePercent(share)) + "%");
        const bool out = i < f.resigned.size() && f.resigned[i];
        if (r.note) r.note->SetText(Note(out, i < hints.size() ? hints[i] : 0));
    }
    if (resultText) resultText->SetText(MatchResultText::Verdict(f.names, f.areas, f.resigned));
    if (englishResultText) englishResultText->SetText(MatchResultText::EnglishVerdict(f.englishNames, f.areas, f.resigned));
    engine::Log::Info("Match result: " + MatchResultText::Format(f.names, f.areas, f.resigned), this);
    engine::Log::Info("Match result (English): " + MatchResultText::EnglishSummary(f.englishNames, f.areas, f.resigned),
                      this);
}

} // namespace game
