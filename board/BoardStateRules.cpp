// The rule operations of BoardState: previews, placement with capture, removal.
#include "board/BoardState.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <iterator>

namespace game {

std::shared_ptr<BoardState> BoardState::MakeCandidate(int player, engine::Vec2 position, float strength) const {
    if (player < 0 || player >= PlayerCount()) return nullptr;
    if (!(strength > 0.0f)) return nullptr;
    // Written so that NaN coordinates fail too.
    if (!(position.x >= 0.0f && position.x < size && position.y >= 0.0f && position.y < size)) return nullptr;
    auto candidate = std::make_shared<BoardState>(*this);
    StonePlacement stone = candidate->CreateStone(position, strength);
    candidate->AddStone(player, stone);
    return candidate;
}

bool BoardState::PeekStonePlacement(int player, engine::Vec2 position, BoardStatePtr& newState,
                                    float strength) const {
    newState = MakeCandidate(player, position, strength);
    return newState != nullptr;
}

bool BoardState::TryPlaceStone(int player, engine::Vec2 position, const ChainStatsFn& getChainStats,
                               const ChainLabelAtFn& getChainLabelAtLogicalPosition,
                               const StoneChainLabelsFn& getStoneChainLabels, BoardStatePtr& newState,
                               float strength) const {
    newState = nullptr;
    if (!getChainStats || !getChainLabelAtLogicalPosition || !getStoneChainLabels)
        throw engine::ArgumentNullError("BoardState.TryPlaceStone analysis callbacks must not be null.");

    std::shared_ptr<BoardState> candidate = MakeCandidate(player, position, strength);
    if (!candidate) return false;
    const StonePlacement stone = candidate->stones[std::size_t(player)].back();

    // Captures and liberties are those of the position with the new stone and every old stone.
    // The analysis lists the chains by increasing root label, so lookups are binary searches
    // (a callback that does not keep that order gets its list sorted).
    std::vector<ChainStat> stats = getChainStats(*candidate);
    const auto byRoot = [](const ChainStat& a, const ChainStat& b) { return a.rootLabel < b.rootLabel; };
    if (!std::is_sorted(stats.begin(), stats.end(), byRoot)) std::stable_sort(stats.begin(), stats.end(), byRoot);
    std::vector<std::int32_t> capturedRoots; // increasing
    for (const ChainStat& chain : stats) {
        // Every liberty-less chain of another player counts, however far from the new stone.
        if (chain.hasLiberty == 0 && chain.owner != player) capturedRoots.push_back(chain.rootLabel);
    }

    const std::int32_t label = getChainLabelAtLogicalPosition(*candidate, position);
    if (capturedRoots.empty()) {
        // No suicide: without a capture, the chain under the new stone needs a liberty. With
        // several entries of one root label, the last one counts.
        const auto it = std::upper_bound(stats.begin(), stats.end(), ChainStat{label, 0, 0, 0}, byRoot);
        if (it == stats.begin() || std::prev(it)->rootLabel != label || std::prev(it)->hasLiberty == 0) return false;
    } else {
        RemoveCapturedStones(*candidate, capturedRoots, player, getStoneChainLabels);
    }

    // After removal: a stone may land on stones it captures, never on one that stays.
    if (candidate->HasStoneOverlap(stone.position, stone.id)) return false;

    newState = std::move(candidate);
    return true;
}

void BoardState::RemoveCapturedStones(BoardState& renderState, const std::vector<std::int32_t>& capturedRoots,
                                      int currentPlayerIndex, const StoneChainLabelsFn& getStoneChainLabels) {
    const std::vector<std::vector<std::int32_t>> labels = getStoneChainLabels(renderState);
    const int players = std::min(renderState.PlayerCount(), int(labels.size()));
    for (int i = 0; i < players; ++i) {
        if (i == currentPlayerIndex) continue;
        const std::vector<std::int32_t>& playerLabels = labels[std::size_t(i)];
        // Walk backwards so the indices still to be removed stay valid.
        for (int j = int(playerLabels.size()) - 1; j >= 0; --j) {
            if (std::binary_search(capturedRoots.begin(), capturedRoots.end(), playerLabels[std::size_t(j)]))
                renderState.RemoveStoneAt(i, j);
        }
    }
}

bool BoardState::TryRemoveStoneAtLogicalPosition(engine::Vec2 position, BoardStatePtr& newState) const {
    newState = nullptr;
    if (!(position.x >= 0.0f && position.y < size && position.y >= 0.0f && position.x < size)) return false;
    for (int p = 0; p < PlayerCount(); ++p) {
        const auto& list = stones[std::size_t(p)];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const float dx = list[i].position.x - position.x;
            const float dy = list[i].position.y - position.y;
            if (dx * dx + dy * dy < 9.9999994e-11f) {
                auto copy = std::make_shared<BoardState>(*this);
                copy->RemoveStoneAt(p, int(i));
                newState = std::move(copy);
                return true;
            }
        }
    }
    return false;
}

} // namespace game
