#include "match/ai/ThreatSearch.h"

#include "match/ai/MoveChooser.h"

#include <algorithm>
#include <limits>

namespace game::ai {

std::vector<std::size_t> PickMoves(std::size_t count, const std::function<const Cells&(std::size_t)>& danger,
                                   const Cells& before, int mover, int other, const SearchShape& shape, int width) {
    std::vector<std::size_t> picked;
    for (std::size_t i = 0; i < count && int(i) < width; ++i) picked.push_back(i);
    const auto addBest = [&](int how, auto&& change) { // the `how` moves with the largest positive change
        std::vector<std::size_t> rest;
        for (std::size_t i = 0; i < count; ++i)
            if (change(i) > 0 && std::find(picked.begin(), picked.end(), i) == picked.end()) rest.push_back(i);
        std::stable_sort(rest.begin(), rest.end(), [&](std::size_t a, std::size_t b) { return change(a) > change(b); });
        for (int k = 0; k < how && k < int(rest.size()); ++k) picked.push_back(rest[std::size_t(k)]);
    };
    addBest(shape.threats, [&](std::size_t i) { return danger(i)[std::size_t(other)] - before[std::size_t(other)]; });
    addBest(shape.defences, [&](std::size_t i) { return before[std::size_t(mover)] - danger(i)[std::size_t(mover)]; });
    return picked;
}

ThreatSearch::ThreatSearch(MoveProbe& p, const SearchShape& s, int rootPlayer, float gain, float bonus)
    : probe(p), shape(s), root(rootPlayer), minGain(gain), captureBonus(bonus) {}

int ThreatSearch::Mover(int ply) const { return ply % 2 == 0 ? root : opponent; }

std::vector<ThreatSearch::Option> ThreatSearch::Scan(const BoardState& s, int player, Cells& cells, Cells* danger) {
    const int n = s.PlayerCount();
    cells = probe.SetPosition(s);
    if (danger) *danger = probe.ThreatenedCells();
    const float passRank = float(MoveChooser::Score(cells, player, n));
    std::vector<Option> found;
    const int lines = int(s.Size());
    for (int y = 0; y < lines; ++y)
        for (int x = 0; x < lines; ++x) {
            Option o;
            if (!probe.Try(player, {float(x), float(y)}, o.move)) continue;
            o.rank = float(MoveChooser::Score(o.move.cells, player, n)) + float(o.move.captured) * captureBonus;
            if (o.rank - passRank < minGain) continue; // not worth a stone
            if (danger) o.danger = probe.ThreatenedCells();
            found.push_back(std::move(o));
        }
    std::stable_sort(found.begin(), found.end(), [](const Option& a, const Option& b) { return a.rank > b.rank; });
    return found;
}

float ThreatSearch::LineValue(const Option& o, int ply, float alpha, float beta) {
    const float bonus = (Mover(ply) == root ? 1.0f : -1.0f) * float(o.move.captured) * captureBonus;
    return bonus + Value(*o.move.result, ply + 1, alpha - bonus, beta - bonus);
}

float ThreatSearch::Value(const BoardState& s, int ply, float alpha, float beta) {
    const int n = s.PlayerCount();
    const bool last = ply >= int(shape.widths.size());
    const bool rootMoves = Mover(ply) == root;
    const bool withDanger = !last && (shape.threats > 0 || shape.defences > 0);
    Cells dangerBefore{}, cells{};
    std::vector<Option> options = Scan(s, Mover(ply), cells, withDanger ? &dangerBefore : nullptr);
    if (probe.Stopped()) return 0.0f;
    if (last) {
        // The best move by the mover's own score, or the position as it stands when none gains.
        if (options.empty()) return float(MoveChooser::Score(cells, root, n));
        const Option& best = options.front();
        const float bonus = float(best.move.captured) * captureBonus;
        return float(MoveChooser::Score(best.move.cells, root, n)) + (rootMoves ? bonus : -bonus);
    }
    if (options.empty()) return Value(s, ply + 1, alpha, beta); // a pass

    std::vector<const Option*> searched;
    for (std::size_t i : PickMoves(options.size(), [&](std::size_t i) -> const Cells& { return options[i].danger; },
                                   dangerBefore, Mover(ply), Mover(ply + 1), shape, shape.widths[std::size_t(ply)]))
        searched.push_back(&options[i]);
    float value = rootMoves ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    for (const Option* o : searched) {
        const float v = rootMoves ? LineValue(*o, ply, std::max(alpha, value), beta) : LineValue(*o, ply, alpha, std::min(beta, value));
        if (probe.Stopped()) return 0.0f;
        value = rootMoves ? std::max(value, v) : std::min(value, v);
        if (rootMoves ? value >= beta : value <= alpha) break; // the other side avoids this line anyway
    }
    return value;
}

float ThreatSearch::ValueOfRootMove(const TriedMove& first) {
    opponent = (root + 1) % first.result->PlayerCount();
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    return float(first.captured) * captureBonus + Value(*first.result, 1, -Infinity, Infinity);
}

} // namespace game::ai
