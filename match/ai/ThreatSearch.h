#pragma once
// The search of the strong levels: a selective search a few moves deep, with the opponent's
// threats always examined.
//
// Plies alternate between the mover (the root's player) and the next player. At every ply but
// the last, the player to move scans every intersection of its position and goes on with its
// best few moves by its own score (`widths`); the next player's ply also goes on with the replies
// that put most of the mover's cells in danger (`threats`: afterwards a chain of the mover's has
// its liberties within one stone's reach), and the mover's own later plies with the answers that
// take most cells out of danger (`defences`). The last ply is the best move of a full scan. A line
// is worth the mover's score at its end (own cells minus the strongest opponent's) plus the
// capture bonus of the stones taken on it, each side's; the next player is assumed to choose
// what is worst for the mover.
//
// The work is fixed by the shape (scans and moves per ply), never by a clock: a line's value
// depends only on its position, so the root moves may be searched on any number of threads in
// any order and the result is the same.
#include "match/ai/MoveProbe.h"

#include <vector>

namespace game::ai {

struct SearchShape {
    std::vector<int> widths; // per ply before the last, root first: moves the player to move goes on with
    int threats = 0;         // the next player's plies: extra replies that endanger the mover most
    int defences = 0;        // the mover's plies after the root: extra answers that rescue most
};

class ThreatSearch {
public:
    // `minGain` and `captureBonus` in cells: a move that gains less is not worth a stone; the
    // bonus per stone taken.
    ThreatSearch(MoveProbe& probe, const SearchShape& shape, int root, float minGain, float captureBonus);

    // The value of the line that starts with the root's move `first` (already tried).
    float ValueOfRootMove(const TriedMove& first);

private:
    struct Option {
        TriedMove move;
        float rank = 0.0f;  // the mover's score after it, with the capture bonus
        int danger = 0;     // the root's threatened cells after it (only where threats or defences count)
    };
    int Mover(int ply) const;
    // The player's moves worth a stone, best first; `withDanger` measures the root's danger after each.
    std::vector<Option> Scan(const BoardState& s, int player, bool withDanger);
    float Value(const BoardState& s, int ply);
    float LineValue(const Option& o, int ply); // the option's own bonus plus the value after it

    MoveProbe& probe;
    const SearchShape& shape;
    int root;
    int opponent;
    float minGain;
    float captureBonus;
};

} // namespace game::ai
