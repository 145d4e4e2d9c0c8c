/*
 * Values a root move by a depth-limited alpha-beta search in which the root player and the next
 * seat alternate, scored from the root player's side. Value scans a position through the shared
 * probe, PickMoves narrows the result to gaining moves, threats and rescues, and LineValue adds
 * the capture bonus and goes one ply deeper. ValueOfRootMove and ValueOfPass are the entries, as
 * they set the opponent. A value returned after the probe has stopped means nothing, so the caller
 * must check for that.
 */
#include "match/ai/ThreatSearch.h"

#include "match/ai/MoveChooser.h"

#include <algorithm>
#include <limits>

namespace game::ai {

// Expects the moves sorted best first, so that the first `gaining` indices are the gaining ones.
// Width 3 with 2 threats and 1 defence gives at most 3 + 2 + 1 = 6 moves.
std::vector<std::size_t> PickMoves(std::size_t count, std::size_t gaining,
                                   const std::function<const Cells&(std::size_t)>& danger, const Cells& before,
                                   int mover, int other, const SearchShape& shape, int width) {
    std::vector<std::size_t> picked;
    for (std::size_t i = 0; i < gaining && int(i) < width; ++i) picked.push_back(i);
    const auto addBest = [&](int how, auto&& change) { // the `how` moves with the largest positive change
        std::vector<std::size_t> rest;
        for (std::size_t i = 0; i < count; ++i)
            if (change(i) > 0 && std::find(picked.begin(), picked.end(), i) == picked.end()) rest.push_back(i);
        std::stable_sort(rest.begin(), rest.end(), [&](std::size_t a, std::size_t b) { return change(a) > change(b); });
        for (int k = 0; k < how && k < int(rest.size()); ++k) picked.push_back(rest[std::size_t(k)]);
    };
    // If `other` had 40 cells in danger and has 100 after the move, the change is 60. Moves
    // already picked are skipped, so a threat that also rescues does not use up a defence.
    addBest(shape.threats, [&](std::size_t i) { return danger(i)[std::size_t(other)] - before[std::size_t(other)]; });
    addBest(shape.defences, [&](std::size_t i) { return before[std::size_t(mover)] - danger(i)[std::size_t(mover)]; });
    return picked;
}

ThreatSearch::ThreatSearch(MoveProbe& p, const SearchShape& s, int rootPlayer, float gain, float bonus)
    : probe(p), shape(s), root(rootPlayer), minGain(gain), captureBonus(bonus) {}

// With three players and root 2 the opponent is 0; player 1 places no stone in the search, though
// Score can still take it as the strongest opponent.
int ThreatSearch::Mover(int ply) const { return ply % 2 == 0 ? root : opponent; }

std::vector<ThreatSearch::Option> ThreatSearch::Scan(const BoardState& s, int player, Cells& cells, Cells* danger,
                                                     std::size_t& gaining) {
    const int n = s.PlayerCount();
    cells = probe.SetPosition(s);
    // Read before the first Try, which replaces this analysis with that of its result.
    if (danger) *danger = probe.ThreatenedCells();
    const float passRank = float(MoveChooser::Score(cells, player, n));
    std::vector<Option> found;
    gaining = 0;
    const int lines = int(s.Size());
    for (int y = 0; y < lines; ++y)
        for (int x = 0; x < lines; ++x) {
            Option o;
            if (!probe.Try(player, {float(x), float(y)}, o.move)) continue;
            o.rank = float(MoveChooser::Score(o.move.cells, player, n)) + float(o.move.captured) * captureBonus;
            const bool gains = o.rank - passRank >= minGain;
            // Without `danger` the list therefore holds gaining moves only, which the last ply of
            // Value relies on.
            if (!gains && !danger) continue; // not worth a stone, and no danger to weigh
            if (danger) o.danger = probe.ThreatenedCells();
            gaining += gains;
            found.push_back(std::move(o));
        }
    std::stable_sort(found.begin(), found.end(), [](const Option& a, const Option& b) { return a.rank > b.rank; });
    return found;
}

float ThreatSearch::LineValue(const Option& o, int ply, float alpha, float beta) {
    // The window moves by the bonus because the deeper value lacks it: with a bonus of 20 and beta
    // 100, a deeper value of 80 already reaches beta.
    const float bonus = (Mover(ply) == root ? 1.0f : -1.0f) * float(o.move.captured) * captureBonus;
    return bonus + Value(*o.move.result, ply + 1, alpha - bonus, beta - bonus);
}

float ThreatSearch::Value(const BoardState& s, int ply, float alpha, float beta) {
    const int n = s.PlayerCount();
    // Three widths make a search four moves deep: the root move, plies 1 and 2 with several moves
    // each, and ply 3 as the last.
    const bool last = ply >= int(shape.widths.size());
    const bool rootMoves = Mover(ply) == root;
    const bool withDanger = !last && (shape.threats > 0 || shape.defences > 0);
    Cells dangerBefore{}, cells{};
    std::size_t gaining = 0;
    std::vector<Option> options = Scan(s, Mover(ply), cells, withDanger ? &dangerBefore : nullptr, gaining);
    if (probe.Stopped()) return 0.0f;
    if (last) {
        // The best move by the mover's own score, or the position as it stands when none gains.
        if (gaining == 0) return float(MoveChooser::Score(cells, root, n));
        // Chosen by the mover's own rank but returned as the root player's score, so with more
        // than two players it need not be the worst reply for the root.
        const Option& best = options.front();
        const float bonus = float(best.move.captured) * captureBonus;
        return float(MoveChooser::Score(best.move.cells, root, n)) + (rootMoves ? bonus : -bonus);
    }
    std::vector<const Option*> searched;
    for (std::size_t i : PickMoves(options.size(), gaining, [&](std::size_t i) -> const Cells& { return options[i].danger; },
                                   dangerBefore, Mover(ply), Mover(ply + 1), shape, shape.widths[std::size_t(ply)]))
        searched.push_back(&options[i]);
    // A pass when nothing gains: the only move, or one beside the threats and rescues.
    const bool passes = gaining == 0;
    // The pass uses up a ply, so a run of passes still ends at the last one.
    if (searched.empty()) return Value(s, ply + 1, alpha, beta);
    float value = rootMoves ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    const auto take = [&](float v) {
        value = rootMoves ? std::max(value, v) : std::min(value, v);
        return rootMoves ? value >= beta : value <= alpha; // the other side avoids this line anyway
    };
    for (const Option* o : searched) {
        const float v = rootMoves ? LineValue(*o, ply, std::max(alpha, value), beta) : LineValue(*o, ply, alpha, std::min(beta, value));
        // Leaves before `take`, so the 0 of a stopped line is not mistaken for a score.
        if (probe.Stopped()) return 0.0f;
        if (take(v)) return value;
    }
    // Tried last, with the window already narrowed by the threats and rescues.
    if (passes) take(rootMoves ? Value(s, ply + 1, std::max(alpha, value), beta) : Value(s, ply + 1, alpha, std::min(beta, value)));
    return value;
}

float ThreatSearch::ValueOfRootMove(const TriedMove& first) {
    opponent = (root + 1) % first.result->PlayerCount();
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The full window gives an exact value instead of a bound, so root moves can be compared with
    // each other and with the pass.
    return float(first.captured) * captureBonus + Value(*first.result, 1, -Infinity, Infinity);
}

float ThreatSearch::ValueOfPass(const BoardState& state) {
    opponent = (root + 1) % state.PlayerCount();
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    return Value(state, 1, -Infinity, Infinity);
}

} // namespace game::ai
