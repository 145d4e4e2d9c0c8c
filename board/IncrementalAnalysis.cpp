#include "board/IncrementalAnalysis.h"

#include "board/CpuBoard.h"

#include <algorithm>

namespace game {
namespace {

// The territory colours play no part in what this class answers.
constexpr std::array<engine::Rgba, 4> Colours{engine::Rgba{0, 0, 0, 1}, engine::Rgba{1, 1, 1, 1},
                                               engine::Rgba{1, 0, 0, 1}, engine::Rgba{0, 0, 1, 1}};

CpuBoard& Board() {
    static CpuBoard board; // keeps no state of its own
    return board;
}

int StonesOfOthers(const BoardState& s, int player) {
    int n = 0;
    for (int p = 0; p < s.PlayerCount(); ++p)
        if (p != player) n += int(s.GetStones(p).size());
    return n;
}

} // namespace

struct IncrementalAnalysis::Engine {
    CpuBoardCaches caches;
    std::vector<BoardStatePtr> line; // the position of Reset, then after every move
    std::vector<Move> moves;
    Move none;
    std::array<std::int32_t, MaxPlayers> counts{};

    Engine() {
        caches.deviceTextures = false;
        Board().Initialize(&caches);
    }
    Engine(const Engine&) = delete;
    ~Engine() { Board().Dispose(&caches); }

    const BoardState& Held() const { return *line.back(); }
    void Analyse() {
        Board().RenderAnalysis(&caches, line.back().get(), Colours);
        std::copy_n(caches.areaPixelCountBuffer.begin(), MaxPlayers, counts.begin());
    }
};

IncrementalAnalysis::IncrementalAnalysis() : IncrementalAnalysis(BoardState(2, 19)) {}

IncrementalAnalysis::IncrementalAnalysis(const BoardState& state) : engine(std::make_unique<Engine>()) { Reset(state); }

IncrementalAnalysis::~IncrementalAnalysis() = default;

IncrementalAnalysis::IncrementalAnalysis(const IncrementalAnalysis& other) : IncrementalAnalysis(other.engine->Held()) {}

IncrementalAnalysis& IncrementalAnalysis::operator=(const IncrementalAnalysis& other) {
    if (this != &other) Reset(other.engine->Held());
    return *this;
}

void IncrementalAnalysis::Reset(const BoardState& state) {
    engine->line.clear();
    engine->moves.clear();
    engine->line.push_back(std::make_shared<const BoardState>(state));
    engine->Analyse();
}

bool IncrementalAnalysis::TryPlay(int player, engine::Vec2 position, float strength) {
    Engine& e = *engine;
    const BoardState& held = e.Held();
    const auto analyse = [&e](const BoardState& s) { Board().RenderAnalysis(&e.caches, &s, Colours); };
    const BoardState::ChainStatsFn stats = [&](const BoardState& s) {
        analyse(s);
        return Board().GetChainStats(&e.caches);
    };
    const BoardState::ChainLabelAtFn labelAt = [&](const BoardState& s, engine::Vec2 p) {
        analyse(s);
        return Board().GetChainLabelAtLogicalPosition(&e.caches, &s, p);
    };
    const BoardState::StoneChainLabelsFn stoneLabels = [&](const BoardState& s) {
        analyse(s);
        return Board().GetStoneChainLabels(&e.caches, &s);
    };
    BoardStatePtr next;
    int capturedChains = 0;
    const BoardState::ChainStatsFn countingStats = [&](const BoardState& s) {
        std::vector<ChainStat> list = stats(s);
        capturedChains = int(std::count_if(list.begin(), list.end(), [player](const ChainStat& c) {
            return c.hasLiberty == 0 && c.owner != player;
        }));
        return list;
    };
    const bool placed = held.TryPlaceStone(player, position, countingStats, labelAt, stoneLabels, next, strength);
    if (!placed) {
        e.Analyse();
        return false;
    }
    Move move;
    move.player = player;
    move.position = position;
    move.capturedStones = StonesOfOthers(held, player) - StonesOfOthers(*next, player);
    move.capturedChains = capturedChains;
    e.line.push_back(std::move(next));
    e.moves.push_back(move);
    e.Analyse();
    return true;
}

bool IncrementalAnalysis::Undo() {
    Engine& e = *engine;
    if (e.moves.empty()) return false;
    e.moves.pop_back();
    e.line.pop_back();
    e.Analyse();
    return true;
}

int IncrementalAnalysis::MovesPlayed() const { return int(engine->moves.size()); }

const IncrementalAnalysis::Move& IncrementalAnalysis::LastMove() const {
    return engine->moves.empty() ? engine->none : engine->moves.back();
}

int IncrementalAnalysis::PlayerCount() const { return engine->Held().PlayerCount(); }

float IncrementalAnalysis::Size() const { return engine->Held().Size(); }

const std::vector<StonePlacement>& IncrementalAnalysis::Stones(int player) const { return engine->Held().GetStones(player); }

BoardStatePtr IncrementalAnalysis::ToState() const {
    const BoardState& held = engine->Held();
    auto s = std::make_shared<BoardState>(held.PlayerCount(), int(held.Size()));
    s->SetStoneVariance(held.StoneVariance());
    s->SetThreshold(held.Threshold());
    for (int p = 0; p < held.PlayerCount(); ++p)
        for (const StonePlacement& stone : held.GetStones(p)) s->AddStone(p, stone.position, stone.strength);
    return s;
}

std::span<const float> IncrementalAnalysis::Influence(int player) const {
    return {engine->caches.influencePlanes.data() + std::size_t(player) * CellCount, std::size_t(CellCount)};
}

std::span<const std::int32_t> IncrementalAnalysis::Owners() const { return engine->caches.ownerBuffer; }

std::span<const std::int32_t> IncrementalAnalysis::Labels() const { return *engine->caches.activeLabelBuffer; }

const std::array<std::int32_t, IncrementalAnalysis::MaxPlayers>& IncrementalAnalysis::AreaCounts() const {
    return engine->counts;
}

std::vector<ChainStat> IncrementalAnalysis::ChainStats() const { return engine->caches.chainStats; }

int IncrementalAnalysis::ChainCount() const { return int(engine->caches.chainStats.size()); }

bool IncrementalAnalysis::TryGetChain(std::int32_t rootLabel, ChainStat& chain) const {
    const auto& list = engine->caches.chainStats;
    const auto it = std::lower_bound(list.begin(), list.end(), rootLabel,
                                     [](const ChainStat& c, std::int32_t r) { return c.rootLabel < r; });
    if (it == list.end() || it->rootLabel != rootLabel) return false;
    chain = *it;
    return true;
}

std::int32_t IncrementalAnalysis::ChainLabelAt(engine::Vec2 p) const {
    const int cell = CpuBoard::LogicalPositionToPixelIndex(engine->Held(), p);
    return cell < 0 ? -1 : Labels()[std::size_t(cell)];
}

bool IncrementalAnalysis::IsOccupiedAt(engine::Vec2 p) const {
    const int cell = CpuBoard::LogicalPositionToPixelIndex(engine->Held(), p);
    return cell >= 0 && Owners()[std::size_t(cell)] >= 0;
}

} // namespace game
