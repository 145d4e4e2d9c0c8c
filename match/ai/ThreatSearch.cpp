#include "match/ai/ThreatSearch.h"

#include "match/ai/MoveChooser.h"

#include <algorithm>
#include <limits>

namespace game::ai {

ThreatSearch::ThreatSearch(MoveProbe& p, const SearchShape& s, int rootPlayer, float gain, float bonus)
    : probe(p), shape(s), root(rootPlayer), minGain(gain), captureBonus(bonus) {}

int ThreatSearch::Mover(int ply) const { return ply % 2 == 0 ? root : opponent; }

std::vector<ThreatSearch::Option> ThreatSearch::Scan(const BoardState& s, int player, bool withDanger) {
    const int n = s.PlayerCount();
    const float passRank = float(MoveChooser::Score(probe.Analyse(s), player, n));
    std::vector<Option> found;
    const int lines = int(s.Size());
    for (int y = 0; y < lines; ++y)
        for (int x = 0; x < lines; ++x) {
            Option o;
            if (!probe.Try(s, player, {float(x), float(y)}, o.move)) continue;
            o.rank = float(MoveChooser::Score(o.move.cells, player, n)) + float(o.move.captured) * captureBonus;
            if (o.rank - passRank < minGain) continue; // not worth a stone
            if (withDanger) o.danger = probe.ThreatenedCells(root, s.Size());
            found.push_back(std::move(o));
        }
    std::stable_sort(found.begin(), found.end(), [](const Option& a, const Option& b) { return a.rank > b.rank; });
    return found;
}

float ThreatSearch::LineValue(const Option& o, int ply) {
    const float bonus = float(o.move.captured) * captureBonus;
    return (Mover(ply) == root ? bonus : -bonus) + Value(*o.move.result, ply + 1);
}

float ThreatSearch::Value(const BoardState& s, int ply) {
    const int n = s.PlayerCount();
    const bool last = ply >= int(shape.widths.size());
    const bool rootMoves = Mover(ply) == root;
    const int extra = rootMoves ? shape.defences : shape.threats;
    const bool withDanger = !last && extra > 0;
    int dangerBefore = 0;
    if (withDanger) {
        probe.Analyse(s);
        dangerBefore = probe.ThreatenedCells(root, s.Size());
    }
    std::vector<Option> options = Scan(s, Mover(ply), withDanger);
    if (probe.Stopped()) return 0.0f;
    if (last) {
        // The best move by the mover's own score, or the position as it stands when none gains.
        if (options.empty()) return float(MoveChooser::Score(probe.Analyse(s), root, n));
        const Option& best = options.front();
        const float bonus = float(best.move.captured) * captureBonus;
        return float(MoveChooser::Score(best.move.cells, root, n)) + (rootMoves ? bonus : -bonus);
    }
    if (options.empty()) return Value(s, ply + 1); // a pass

    // The best few, then the ones that change the root's danger most (threats raise it, defences lower it).
    const int width = std::min<int>(shape.widths[std::size_t(ply)], int(options.size()));
    std::vector<const Option*> searched;
    for (int i = 0; i < width; ++i) searched.push_back(&options[std::size_t(i)]);
    if (extra > 0) {
        std::vector<const Option*> rest;
        for (std::size_t i = std::size_t(width); i < options.size(); ++i) {
            const int change = options[i].danger - dangerBefore;
            if (rootMoves ? change < 0 : change > 0) rest.push_back(&options[i]);
        }
        std::stable_sort(rest.begin(), rest.end(), [&](const Option* a, const Option* b) {
            return rootMoves ? a->danger < b->danger : a->danger > b->danger;
        });
        for (int i = 0; i < extra && i < int(rest.size()); ++i) searched.push_back(rest[std::size_t(i)]);
    }
    float value = rootMoves ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    for (const Option* o : searched) {
        const float v = LineValue(*o, ply);
        if (probe.Stopped()) return 0.0f;
        value = rootMoves ? std::max(value, v) : std::min(value, v);
    }
    return value;
}

float ThreatSearch::ValueOfRootMove(const TriedMove& first) {
    opponent = (root + 1) % first.result->PlayerCount();
    return float(first.captured) * captureBonus + Value(*first.result, 1);
}

} // namespace game::ai
