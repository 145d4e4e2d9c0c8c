#pragma once
// What the influence planes of a caches object hold: the inputs of the stamps (size, variance,
// players, every stone's position and strength) as exact bits.
//
// A state that adds one stone at the end of one player's list to the held stones needs only that
// stone stamped on top: each cell of that player's plane receives the new stone's additions last,
// exactly as in a full stamping, so the bits are the same.

#include "board/BoardState.h"

#include <cstdint>
#include <vector>

namespace game {

class StampedStones {
public:
    enum class Relation {
        Same,    // the planes are those of the state
        OneMore, // the state adds one stone to the end of one player's list, nothing else
        Other,
    };

    // Reserves room for a full 19-line board, so that ordinary play never grows it.
    void Reserve();
    void Release();
    void Forget() { held = false; }
    bool Held() const { return held; }
    // How `state` relates to what is held; with OneMore, `player` is the player of the new stone.
    Relation Compare(const BoardState& state, int& player) const;
    void Store(const BoardState& state);
    // Takes the other's contents (keeping this one's capacity).
    void CopyFrom(const StampedStones& other);

private:
    std::vector<std::uint32_t> words; // size, variance, players, then per player: count, stones
    bool held = false;
};

} // namespace game
