#include "match/ai/MoveChooser.h"

#include "board/CpuBoard.h"
#include "engine/core/Rgba.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>

namespace game::ai {
namespace {

// The search's own back end object: CpuBoard keeps no state of its own, every buffer is in caches.
CpuBoard& SearchBoard() {
    static CpuBoard board;
    return board;
}

// Territory colours do not matter to the search; fixed ones keep the caches' state key stable.
constexpr std::array<engine::Rgba, 4> Colours{engine::Rgba{0, 0, 0, 1}, engine::Rgba{1, 1, 1, 1},
                                               engine::Rgba{1, 0, 0, 1}, engine::Rgba{0, 0, 1, 1}};

int StoneCount(const BoardState& s, int excludedPlayer) {
    int n = 0;
    for (int i = 0; i < s.PlayerCount(); ++i)
        if (i != excludedPlayer) n += int(s.GetStones(i).size());
    return n;
}

} // namespace

MoveChooser::MoveChooser(Strength s, std::uint32_t seed) : strength(s), rng(seed) {
    caches = std::make_unique<CpuBoardCaches>();
    caches->deviceTextures = false;
    SearchBoard().Initialize(caches.get());
}

MoveChooser::~MoveChooser() { SearchBoard().Dispose(caches.get()); }

long MoveChooser::AnalysesRun() const { return caches->analysisCount; }

int MoveChooser::Score(const std::vector<std::int32_t>& cellCounts, int player, int playerCount) {
    int best = 0;
    for (int i = 0; i < playerCount; ++i)
        if (i != player) best = std::max(best, cellCounts[std::size_t(i)]);
    return cellCounts[std::size_t(player)] - best;
}

bool MoveChooser::Stop() {
    if (!cancelled && cancelFlag && cancelFlag->load(std::memory_order_relaxed)) cancelled = true;
    return cancelled;
}

void MoveChooser::Analyse(const BoardState& s) { SearchBoard().RenderAnalysis(caches.get(), &s, Colours); }

float MoveChooser::ScoreOf(const BoardState& s, int player) {
    Analyse(s);
    return float(Score(caches->areaPixelCountBuffer, player, s.PlayerCount()));
}

bool MoveChooser::Evaluate(const BoardState& state, int player, engine::Vec2 p, Candidate& out) {
    if (Stop()) return false;
    if (state.HasStoneOverlap(p, -1)) return false; // refused by the rules anyway; saves an analysis
    CpuBoard& board = SearchBoard();
    CpuBoardCaches* c = caches.get();
    const auto chainStats = [&](const BoardState& s) {
        Analyse(s);
        return board.GetChainStats(c);
    };
    const auto labelAt = [&](const BoardState& s, engine::Vec2 q) {
        Analyse(s);
        return board.GetChainLabelAtLogicalPosition(c, &s, q);
    };
    const auto stoneLabels = [&](const BoardState& s) {
        Analyse(s);
        return board.GetStoneChainLabels(c, &s);
    };
    BoardStatePtr next;
    if (!state.TryPlaceStone(player, p, chainStats, labelAt, stoneLabels, next)) return false;
    const int captured = StoneCount(state, player) - StoneCount(*next, player);
    out.position = p;
    out.result = next;
    out.score = ScoreOf(*next, player) + float(captured) * CaptureBonusUnits * cellsPerUnit;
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
        const engine::Vec2 centre = ranked[std::size_t(i)].position;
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

std::vector<MoveChooser::Candidate> MoveChooser::Replies(const BoardState& state, int player, float& passScore) {
    passScore = ScoreOf(state, player);
    std::vector<Candidate> ranked = RankIntersections(state, player);
    const float minGain = MinGainUnits * cellsPerUnit;
    while (!ranked.empty() && ranked.back().score - passScore < minGain) ranked.pop_back(); // not worth a stone
    return ranked;
}

float MoveChooser::BestFollowUp(const BoardState& state, int me) {
    float passScore = 0.0f;
    std::vector<Candidate> mine = Replies(state, me, passScore);
    return mine.empty() ? passScore : std::max(passScore, mine.front().score);
}

float MoveChooser::ValueAfter(const BoardState& after, int me) {
    // The next player answers with one of its best replies (or passes when none gains); then the
    // mover's best follow-up. The reply that leaves the mover worst off is assumed.
    const int n = after.PlayerCount();
    const int opp = (me + 1) % n;
    float oppPass = 0.0f;
    std::vector<Candidate> replies = Replies(after, opp, oppPass);
    if (replies.empty()) return BestFollowUp(after, me);
    float worst = std::numeric_limits<float>::infinity();
    const int count = std::min<int>(HardReplies, int(replies.size()));
    for (int i = 0; i < count && !Stop() && !PastDeadline(); ++i)
        worst = std::min(worst, BestFollowUp(*replies[std::size_t(i)].result, me));
    return worst;
}

bool MoveChooser::PastDeadline() const { return std::chrono::steady_clock::now() > deadline; }

MoveChoice MoveChooser::Choose(const BoardState& state, int player, const std::atomic<bool>* cancel) {
    cancelFlag = cancel;
    cancelled = false;
    MoveChoice pass;
    if (Stop()) return pass;
    if (player < 0 || player >= state.PlayerCount() || state.Size() < 2.0f) return pass;
    const float span = state.Size() - 1.0f;
    cellsPerUnit = float(CpuBoard::CellCount) / (span * span);
    const float minGain = MinGainUnits * cellsPerUnit;
    const float base = ScoreOf(state, player);

    std::vector<Candidate> ranked;
    if (strength == Strength::Easy) {
        std::vector<engine::Vec2> free;
        const int lines = int(state.Size());
        for (int y = 0; y < lines; ++y)
            for (int x = 0; x < lines; ++x)
                if (!state.HasStoneOverlap({float(x), float(y)}, -1)) free.push_back({float(x), float(y)});
        std::shuffle(free.begin(), free.end(), rng);
        for (engine::Vec2 p : free) {
            if (int(ranked.size()) >= EasyCandidates || Stop()) break;
            Candidate c;
            if (Evaluate(state, player, p, c)) ranked.push_back(std::move(c));
        }
        std::stable_sort(ranked.begin(), ranked.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    } else {
        ranked = RankIntersections(state, player);
        Refine(state, player, ranked);
    }
    if (Stop() || ranked.empty() || ranked.front().score - base < minGain) return pass;

    const Candidate* chosen = &ranked.front();
    if (strength == Strength::Hard && state.PlayerCount() > 1) {
        deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(HardBudgetMs);
        float bestValue = -std::numeric_limits<float>::infinity();
        const int moves = std::min<int>(HardMoves, int(ranked.size()));
        for (int i = 0; i < moves && !PastDeadline(); ++i) {
            const Candidate& c = ranked[std::size_t(i)];
            if (c.score - base < minGain) break;
            const float value = ValueAfter(*c.result, player);
            if (Stop()) return pass;
            if (PastDeadline() && i > 0) break; // this value is incomplete
            if (value > bestValue) {
                bestValue = value;
                chosen = &c;
            }
        }
    }
    if (Stop()) return pass;
    MoveChoice choice;
    choice.pass = false;
    choice.position = chosen->position;
    choice.result = chosen->result;
    choice.gain = chosen->score - base;
    return choice;
}

} // namespace game::ai
