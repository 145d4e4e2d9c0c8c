/*
 * Gathers the current match's names, areas and resignations into one Figures value and writes it
 * to the ending panel when that becomes enabled. CurrentFigures is the shared source:
 * CurrentResult formats its data as one string, while OnEnable spreads it over the player rows,
 * the verdict lines and the log. Most texts are set as functions that pick the language when
 * called, so they capture copies of the figures and not the local value.
 */
#include "ui/TraditionalGameEndingUi.h"

#include "board/BoardUtility.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Language.h"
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

// The lists are indexed by player. `resigned` stays empty for a match that is not a
// TraditionalMatch, so check its size before indexing.
struct Figures {
    std::vector<std::string> names;
    std::vector<std::string> englishNames;
    std::vector<float> areas;
    std::vector<bool> resigned;
    float boardArea = 0;
};

// Returns false and leaves `out` untouched without a match or a board. Names are appended, so pass
// a fresh Figures or the players would be listed twice.
bool CurrentFigures(Figures& out) {
    Match* m = Match::Current();
    Board* board = Board::Current();
    if (!m || !board) return false;
    const int size = board->State()->Size();
    out.areas = BoardUtility::GetPlayerAreasByDominance(board->Caches(), size, m->PlayerCount());
    // The whole board in the areas' unit: 13 lines give 169.
    out.boardArea = float(size) * float(size);
    for (const PlayerInfo& p : m->PlayerInfos()) {
        out.names.push_back(p.name);
        out.englishNames.push_back(p.englishName);
    }
    if (const auto* traditional = dynamic_cast<const TraditionalMatch*>(m)) out.resigned = traditional->ResignedPlayers();
    return true;
}

// The English line under the Chinese one: only while both languages are shown (alone, the
// language takes the first line).
std::string BothOnly(const std::string& english) {
    return engine::CurrentLanguage() == engine::Language::Both ? english : std::string();
}

} // namespace

std::string TraditionalGameEndingUi::CurrentResult() {
    Figures f;
    return CurrentFigures(f) ? MatchResultText::Format(f.names, f.areas, f.resigned) : std::string();
}

// Up to two lines, the resignation first. A player who resigned after one hint gets "认输" and below
// it "提示 1 次" in Chinese; the English form uses "hint" for 1 and "hints" above that.
std::string TraditionalGameEndingUi::Note(bool resigned, int hints) {
    std::string note = resigned ? engine::Tr("认输", "resigned") : "";
    if (hints > 0) {
        if (!note.empty()) note += "\n";
        const std::string english = fmt::format("{} {}", hints, hints == 1 ? "hint" : "hints");
        note += engine::Pick(fmt::format("提示 {} 次", hints), english, fmt::format("提示 {}", english));
    }
    return note;
}

void TraditionalGameEndingUi::OnEnable() {
    Figures f;
    if (!CurrentFigures(f)) return;
    const Match* m = Match::Current();
    // Runs before any row is written, so the panel has its size for this number of players.
    if (arrange) arrange(m->PlayerCount());
    const std::vector<int> hints = m->HintsTaken();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ResultRow& r = rows[i];
        // Rows beyond the players are hidden and skipped; this test also guards the unchecked
        // indexing of names and areas below.
        const bool used = i < f.names.size() && i < f.areas.size();
        if (r.row) r.row->SetActive(used);
        if (!used) continue;
        if (r.swatch) r.swatch->SetColor(m->PlayerInfos()[i].color);
        const std::string name = f.names[i];
        const std::string english = f.englishNames[i];
        const float area = f.areas[i];
        // Each name in its own column, the one of a language not shown left empty.
        if (r.name) r.name->SetText([name] { return engine::Pick(name, "", name); });
        if (r.englishName) r.englishName->SetText([english] { return engine::Pick("", english, english); });
        if (r.points)
            r.points->SetText([area] {
                const std::string points = MatchResultText::Points(area);
                return engine::Pick(points, fmt::format("{:.2f}", area), points);
            });
        // Share of the whole board, not of the areas added together, so the rows need not reach
        // 100%. An area of 42.25 on 13 lines is 42.25 / 169 = 0.25.
        const float share = f.boardArea > 0 ? f.areas[i] / f.boardArea : 0.0f;
        if (r.share) r.share->SetText(std::to_string(PlayerStatusRow::WholePercent(share)) + "%");
        // A missing entry counts as not resigned, and a missing hint count as 0.
        const bool out = i < f.resigned.size() && f.resigned[i];
        if (r.note) r.note->SetText([out, taken = i < hints.size() ? hints[i] : 0] { return Note(out, taken); });
    }
    const std::string verdict = MatchResultText::Verdict(f.names, f.areas, f.resigned);
    const std::string englishVerdict = MatchResultText::EnglishVerdict(f.englishNames, f.areas, f.resigned);
    // In English alone this line carries the English verdict and BothOnly empties the second, so
    // it is not shown twice.
    if (resultText) resultText->SetText([verdict, englishVerdict] { return engine::Pick(verdict, englishVerdict, verdict); });
    if (englishResultText) englishResultText->SetText([englishVerdict] { return BothOnly(englishVerdict); });
    engine::Log::Info("Match result: " + MatchResultText::Format(f.names, f.areas, f.resigned), this);
    engine::Log::Info("Match result (English): " + MatchResultText::EnglishSummary(f.englishNames, f.areas, f.resigned),
                      this);
}

} // namespace game
