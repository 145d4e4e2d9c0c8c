/*
 * Keeps one stone list per player and lets the number of lists stand for the player count, so the
 * two cannot disagree. Player indices are checked before a list is touched. Ids come from a
 * counter that copies carry on, so a stone keeps its id from copy to copy.
 */
#include "board/BoardState.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>

namespace game {

BoardState::BoardState(int playerCount, int boardSize) {
    SetPlayerCount(playerCount);
    size = float(boardSize);
}

// Fields are copied by name: one added to the class but not here would silently fall back to its
// default in every copy.
BoardState::BoardState(const BoardState& original)
    : stones(original.stones),
      nextStoneId(original.nextStoneId),
      size(original.size),
      stoneVariance(original.stoneVariance),
      threshold(original.threshold) {}

void BoardState::SetPlayerCount(int value) {
    // Both limits are tested before the resize, so a rejected count leaves the lists as they were.
    if (value < 2) throw engine::ArgumentOutOfRangeError("A board must have at least 2 players.");
    if (value > 4) throw engine::ArgumentOutOfRangeError("A board can have at most 4 players.");
    stones.resize(std::size_t(value));
}

void BoardState::CheckPlayer(int player) const {
    if (player < 0 || player >= PlayerCount()) throw engine::IndexOutOfRangeError("Player index our of range.");
}

StonePlacement BoardState::CreateStone(engine::Vec2 position, float strength) {
    return StonePlacement{nextStoneId++, position, strength};
}

void BoardState::AddStone(int player, engine::Vec2 position, float strength) {
    StonePlacement stone = CreateStone(position, strength);
    AddStone(player, stone);
}

void BoardState::AddStone(int player, const StonePlacement& stone) {
    CheckPlayer(player);
    stones[std::size_t(player)].push_back(stone);
}

void BoardState::RemoveStoneAt(int player, int stoneIndex) {
    CheckPlayer(player);
    auto& list = stones[std::size_t(player)];
    if (stoneIndex < 0 || std::size_t(stoneIndex) >= list.size())
        throw engine::IndexOutOfRangeError(fmt::format("Player {} has no stone at index {} (it has {}).", player,
                                                       stoneIndex, list.size()));
    list.erase(list.begin() + stoneIndex);
}

const std::vector<StonePlacement>& BoardState::GetStones(int player) const {
    CheckPlayer(player);
    return stones[std::size_t(player)];
}

bool BoardState::HasStoneOverlap(engine::Vec2 position, std::int32_t ignoredStoneId) const {
    for (const auto& list : stones) {
        for (const StonePlacement& s : list) {
            // TryPlaceStone passes the new stone's own id, since that stone is already listed and
            // would overlap itself at distance 0.
            if (s.id == ignoredStoneId) continue;
            const float dx = s.position.x - position.x;
            const float dy = s.position.y - position.y;
            // Strictly less, on squared distances: centres one grid line apart give 1.0 and may
            // stand, while an offset of 0.5 on both axes gives 0.5 and overlaps.
            if (dx * dx + dy * dy < StoneCollisionDiameterSquared) return true;
        }
    }
    return false;
}

} // namespace game
