#include "match/ai/MoveChooser.h"

#include "board/CpuBoard.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace game::ai {

SearchShape MoveChooser::HardShape(int lines) {
    if (lines <= WidestLines) return SearchShape{{8, 3, 2, 2, 2}, 2, 1, true};
    if (lines <= DeepestLines) return SearchShape{{6, 3, 2, 2, 2}, 2, 1, true};
    return SearchShape{{6, 3, 2}, 2, 1, true};
}

MoveChooser::MoveChooser(Strength s, std::uint32_t seedValue) : strength(s), seed(seedValue), rng(seedValue) {
    if (s == Strength::Hard) {
        searching = true;
        shapeBySize = true;
    }
    probes.push_back(std::make_unique<MoveProbe>());
}

MoveChooser::MoveChooser(const SearchShape& searchShape, std::uint32_t seedValue)
    : strength(Strength::Hard), shape(searchShape), searching(true), seed(seedValue), rng(seedValue) {
    probes.push_back(std::make_unique<MoveProbe>());
}

MoveChooser::MoveChooser(const MonteCarloBudget& b, std::uint32_t seedValue)
    : strength(Strength::Hard), budget(b), searching(true), seed(seedValue), rng(seedValue) {
    probes.push_back(std::make_unique<MoveProbe>());
}

MoveChooser::~MoveChooser() = default;

namespace {
std::atomic<int> defaultThreads{0}; // set at start-up, read by the searches' threads
}

void MoveChooser::SetDefaultThreads(int count) { defaultThreads = count; }

int MoveChooser::DefaultThreads() {
    if (const int count = defaultThreads; count > 0) return count;
    return std::max(1, int(std::thread::hardware_concurrency()));
}

int MoveChooser::Threads() const { return threads > 0 ? threads : DefaultThreads(); }

long MoveChooser::AnalysesRun() const {
    long n = 0;
    for (const auto& p : probes) n += p->AnalysesRun();
    return n + playoutAnalyses;
}

MoveProbe& MoveChooser::Probe(std::size_t i) {
    while (probes.size() <= i) {
        probes.push_back(std::make_unique<MoveProbe>());
        probes.back()->SetChainPenalty(penaltyCells, leastChainCells);
    }
    return *probes[i];
}

int MoveChooser::Score(const Cells& cells, int player, int playerCount) {
    int best = 0;
    for (int i = 0; i < playerCount; ++i)
        if (i != player) best = std::max(best, cells[std::size_t(i)]);
    return cells[std::size_t(player)] - best;
}

std::uint64_t MoveChooser::PositionKey(const BoardState& s) {
    // Sum of a mixed hash per stone: independent of the order of the stones. Every field goes
    // through the mixer on its own, so no two fields can cancel each other before it.
    const auto mix = [](std::uint64_t h) {
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 33;
        return h;
    };
    std::uint64_t key = mix(std::uint64_t(s.PlayerCount()) + 0x9E3779B97F4A7C15ull);
    for (int p = 0; p < s.PlayerCount(); ++p)
        for (const StonePlacement& stone : s.GetStones(p)) {
            const std::uint64_t x = std::bit_cast<std::uint32_t>(stone.position.x);
            const std::uint64_t y = std::bit_cast<std::uint32_t>(stone.position.y);
            key += mix(mix(mix(std::uint64_t(p) + 1) ^ x) ^ (y << 1 | 1));
        }
    return key;
}

bool MoveChooser::Evaluate(const BoardState& state, int player, engine::Vec2 p, Candidate& out) {
    MoveProbe& probe = Probe(0);
    if (!probe.Try(player, p, out.move)) return false;
    if (playedPositions && playedPositions->Contains(*out.move.result)) return false; // a repetition
    if (searching) out.danger = probe.ThreatenedCells();
    out.score = float(Score(out.move.cells, player, state.PlayerCount())) +
                float(out.move.captured) * CaptureBonusUnits * cellsPerUnit;
    return true;
}

std::vector<MoveChooser::Candidate> MoveChooser::RankIntersections(const BoardState& state, int player) {
    std::vector<Candidate> ranked;
    const int lines = int(state.Size());
    for (int y = 0; y < lines; ++y)
        for (int x = 0; x < lines; ++x) {
            Candidate c;
            if (Evaluate(state, player, {float(x), float(y)}, c)) ranked.push_back(std::move(c));
        }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    return ranked;
}

void MoveChooser::Refine(const BoardState& state, int player, std::vector<Candidate>& ranked) {
    const int count = std::min<int>(RefinedCandidates, int(ranked.size()));
    std::vector<Candidate> found;
    static constexpr float Steps[] = {0.25f, 0.5f};
    for (int i = 0; i < count; ++i) {
        const engine::Vec2 centre = ranked[std::size_t(i)].move.position;
        for (float step : Steps)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    const engine::Vec2 p{centre.x + step * float(dx), centre.y + step * float(dy)};
                    if (p.x < 0.0f || p.y < 0.0f || p.x > state.Size() - 1.0f || p.y > state.Size() - 1.0f) continue;
                    Candidate c;
                    if (Evaluate(state, player, p, c)) found.push_back(std::move(c));
                }
    }
    ranked.insert(ranked.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    std::stable_sort(ranked.begin(), ranked.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
}

std::size_t MoveChooser::Search(const BoardState& state, int player, const std::vector<Candidate>& ranked, float base) {
    const float minGain = MinGainUnits * cellsPerUnit;
    const std::size_t passIndex = ranked.size();
    std::size_t gaining = 0;
    while (gaining < ranked.size() && ranked[gaining].score - base >= minGain) ++gaining;
    if (shape.widths.empty()) return gaining ? 0 : passIndex;
    MoveProbe& probe = Probe(0);
    std::vector<std::size_t> picked =
        PickMoves(ranked.size(), gaining, [&](std::size_t i) -> const Cells& { return ranked[i].danger; }, rootDanger,
                  player, (player + 1) % state.PlayerCount(), shape, shape.widths.front());
    // The pass is weighed like a move when the shape says so or nothing gains (beside threats and rescues).
    if (shape.weighPass || gaining == 0) picked.push_back(passIndex);
    const int roots = int(picked.size());
    if (roots <= 1 || probe.Stopped()) return picked.front();

    // Root moves are handed out in turn to the threads; each value depends only on its move, so the
    // order in which they finish does not matter.
    std::vector<float> values(std::size_t(roots), -std::numeric_limits<float>::infinity());
    std::vector<char> done(std::size_t(roots), 0);
    std::atomic<int> next{0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(SafetyNetSeconds);
    std::atomic<bool> overdue{false};
    const auto work = [&](MoveProbe& probe) {
        ThreatSearch search(probe, shape, player, minGain, CaptureBonusUnits * cellsPerUnit);
        for (int i; (i = next++) < roots;) {
            if (std::chrono::steady_clock::now() > deadline) {
                overdue = true;
                break;
            }
            const std::size_t at = picked[std::size_t(i)];
            const float v = at == passIndex ? search.ValueOfPass(state) : search.ValueOfRootMove(ranked[at].move);
            if (probe.Stopped()) break;
            values[std::size_t(i)] = v;
            done[std::size_t(i)] = 1;
        }
    };
    const int helpers = std::min(Threads(), roots) - 1;
    for (int t = 0; t <= helpers; ++t) {
        Probe(std::size_t(t)).SetCancel(cancelFlag);
        Probe(std::size_t(t)).Reset();
    }
    std::vector<std::thread> pool;
    for (int t = 1; t <= helpers; ++t) pool.emplace_back([&, t] { work(*probes[std::size_t(t)]); });
    work(*probes[0]);
    for (auto& t : pool) t.join();
    safetyNetReached = overdue;

    std::size_t chosen = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (done[i] && values[i] > values[chosen]) chosen = i;
    return picked[chosen];
}

std::size_t MoveChooser::SearchByPlayouts(const BoardState& state, int player, const std::vector<Candidate>& ranked,
                                          float base) {
    // The root's moves: the ranked ones (all, or the best by score with the threats and the
    // rescue), which are legal and bring no position back, and the pass last.
    std::vector<std::size_t> picked;
    if (budget.rootMoves > 0)
        picked = PickMoves(ranked.size(), ranked.size(), [&](std::size_t i) -> const Cells& { return ranked[i].danger; },
                           rootDanger, player, (player + 1) % state.PlayerCount(), HardShape(int(state.Size())),
                           budget.rootMoves);
    else
        for (std::size_t i = 0; i < ranked.size(); ++i) picked.push_back(i);
    const std::size_t passAt = picked.size();
    const auto score = [&](std::size_t i) { return i == passAt ? base : ranked[picked[i]].score; };
    // A root move's prior: its score, from the least to the best of them (the pass scored as the
    // position stands), mapped to PriorLow..PriorHigh.
    float low = base, high = base;
    for (std::size_t i = 0; i < passAt; ++i) {
        low = std::min(low, score(i));
        high = std::max(high, score(i));
    }
    std::vector<MonteCarloSearch::RootMove> moves(passAt + 1);
    for (std::size_t i = 0; i <= passAt; ++i) {
        moves[i].pass = i == passAt;
        if (i < passAt) moves[i].position = ranked[picked[i]].move.position;
        moves[i].prior = high > low ? PriorLow + (PriorHigh - PriorLow) * (score(i) - low) / (high - low)
                                    : 0.5f * (PriorLow + PriorHigh);
    }
    moves[passAt].prior = 1.0f; // searched early: a stone that gains nothing is weighed against it
    // The same seed for the same position, player and chooser seed, whatever was asked before.
    const std::uint64_t searchSeed = PositionKey(state) ^ (std::uint64_t(seed) << 32 | std::uint64_t(player) << 8);
    const MonteCarloSearch::RootCounts counts =
        MonteCarloSearch::Search(state, player, moves, budget, searchSeed, Threads(), cancelFlag);
    playoutAnalyses += counts.analyses;
    const auto mean = [&](std::size_t i) { return counts.visits[i] > 0 ? counts.wins[i] / counts.visits[i] : 0.0; };
    std::size_t most = passAt;
    for (std::size_t i = 0; i <= passAt; ++i)
        if (counts.visits[i] > counts.visits[most]) most = i;
    // Between moves the play-outs cannot tell apart (as when the match is won whatever is played),
    // the one that gains most at once.
    std::size_t best = most;
    for (std::size_t i = 0; i <= passAt; ++i)
        if (counts.visits[i] >= TieVisits * counts.visits[most] && mean(i) >= mean(most) - TieMargin && score(i) > score(best))
            best = i;
    if (best == passAt) return ranked.size();
    // A stone that gains nothing at once is played only when it does better than the pass.
    if (score(best) - base < MinGainUnits * cellsPerUnit && mean(best) <= mean(passAt) + PassMargin) return ranked.size();
    return picked[best];
}

float MoveChooser::AreaGivenBack(int player, std::size_t window, float& net) {
    const auto& line = playedPositions->Line();
    MoveProbe& probe = Probe(0);
    Cells first{}, previous{};
    float rises = 0.0f;
    for (std::size_t k = line.size() - 1 - window; k < line.size(); ++k) {
        const Cells cells = probe.SetPosition(*line[k]);
        if (k == line.size() - 1 - window) first = cells;
        else rises += float(std::max(0, cells[std::size_t(player)] - previous[std::size_t(player)]));
        previous = cells;
    }
    net = float(previous[std::size_t(player)] - first[std::size_t(player)]);
    return rises - net;
}

bool MoveChooser::CycleGivesBack(const BoardState& state, int player, float gain) {
    if (!playedPositions) return false;
    const auto& line = playedPositions->Line();
    const int n = state.PlayerCount();
    const std::size_t window = std::size_t(CycleMovesPerPlayer * n);
    if (line.size() <= window || !MatchPositions::SamePosition(*line.back(), state)) return false;
    const float minGain = MinGainUnits * cellsPerUnit;
    const auto stones = [&](const BoardState& s) {
        int count = 0;
        for (int p = 0; p < n; ++p) count += int(s.GetStones(p).size());
        return count;
    };
    float net = 0.0f;
    // Churn: over ChurnWindows windows the board has not gained a stone (three or four players).
    const std::size_t churn = std::size_t(ChurnWindows) * window;
    if (n >= ChurnPlayers && line.size() > churn && stones(state) <= stones(*line[line.size() - 1 - churn])) {
        const float givenBack = AreaGivenBack(player, churn, net);
        if (givenBack >= minGain && gain <= givenBack) return true;
    }
    int captures = 0;
    for (std::size_t k = line.size() - window; k < line.size(); ++k)
        if (stones(*line[k]) <= stones(*line[k - 1])) ++captures;
    if (captures < CycleCaptures) return false; // no capturing back and forth
    const float givenBack = AreaGivenBack(player, window, net);
    if (std::abs(net) >= minGain) return false; // the mover's area moved on (or is being taken: it fights)
    return givenBack >= minGain && gain <= givenBack;
}

MoveChoice MoveChooser::Choose(const BoardState& state, int player, const std::atomic<bool>* cancel,
                               const MatchPositions* played) {
    cancelFlag = cancel;
    playedPositions = played;
    cancelled = false;
    safetyNetReached = false;
    MoveProbe& probe = Probe(0);
    probe.SetCancel(cancel);
    probe.Reset();
    MoveChoice pass;
    const auto stop = [&] { return cancelled = cancelled || probe.Stopped(); };
    if (stop()) return pass;
    if (player < 0 || player >= state.PlayerCount() || state.Size() < 2.0f) return pass;
    if (shapeBySize) shape = HardShape(int(state.Size()));
    const float span = state.Size() - 1.0f;
    cellsPerUnit = float(CpuBoard::CellCount) / (span * span);
    // The chain penalty of this board, for every probe (and those the search adds).
    const float units = chainPenaltySet >= 0.0f ? chainPenaltySet : shapeBySize ? HardChainPenalty(int(state.Size())) : 0.0f;
    penaltyCells = int(std::lround(std::min(units * cellsPerUnit, ChainPenaltyMaxShare * float(CpuBoard::CellCount))));
    leastChainCells = int(std::lround(MoveProbe::LeastChainUnits * cellsPerUnit));
    for (const auto& p : probes) p->SetChainPenalty(penaltyCells, leastChainCells);
    const float minGain = MinGainUnits * cellsPerUnit;
    const float base = float(Score(probe.SetPosition(state), player, state.PlayerCount()));
    if (searching) rootDanger = probe.ThreatenedCells();

    std::vector<Candidate> ranked;
    if (strength == Strength::Easy) {
        std::vector<engine::Vec2> free;
        const int lines = int(state.Size());
        for (int y = 0; y < lines; ++y)
            for (int x = 0; x < lines; ++x)
                if (!state.HasStoneOverlap({float(x), float(y)}, -1)) free.push_back({float(x), float(y)});
        std::shuffle(free.begin(), free.end(), rng);
        for (engine::Vec2 p : free) {
            if (int(ranked.size()) >= EasyCandidates || stop()) break;
            Candidate c;
            if (Evaluate(state, player, p, c)) ranked.push_back(std::move(c));
        }
        std::stable_sort(ranked.begin(), ranked.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    } else {
        ranked = RankIntersections(state, player);
        Refine(state, player, ranked);
    }
    const bool searches = searching && state.PlayerCount() > 1;
    if (stop() || ranked.empty() || (!searches && ranked.front().score - base < minGain)) return pass;

    // The search may also play a move that gains nothing at once (a rescue) or pass.
    const std::size_t chosen = !searches              ? 0
                               : budget.playouts > 0 ? SearchByPlayouts(state, player, ranked, base)
                                                     : Search(state, player, ranked, base);
    if (stop() || chosen >= ranked.size()) return pass;
    const Candidate& c = ranked[chosen];
    if (CycleGivesBack(state, player, c.score - base) || stop()) return pass;
    MoveChoice choice;
    choice.pass = false;
    choice.position = c.move.position;
    choice.result = c.move.result;
    choice.gain = c.score - base;
    return choice;
}

} // namespace game::ai
