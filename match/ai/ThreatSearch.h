#pragma once
// The search of the strong levels: a selective search a few moves deep, with the opponent's
// threats always examined.
//
// Plies alternate between the mover (the root's player) and the next player. At every ply but
// the last, the player to move scans every intersection of its position and goes on with its
// best few moves by its own score (`widths`), and also with the moves that put most of the other
// side's cells in danger (`threats`: afterwards a chain of theirs has its liberties within one
// stone's reach, MoveProbe::ThreatenedCells) and those that take most of its own cells out of
// danger (`defences`). The last ply is the best move of a full scan. A line
// is worth the mover's score at its end (own cells minus the strongest opponent's) plus the
// capture bonus of the stones taken on it, each side's; the next player is assumed to choose
// what is worst for the mover.
//
// The work is fixed by the shape (scans and moves per ply), never by a clock: a root move's value
// depends only on its position (each is searched with a full window, the cuts inside it are its
// own), so the root moves may be searched on any number of threads in any order and the result
// is the same.
#include "match/ai/MoveProbe.h"

#include <functional>
#include <vector>

namespace game::ai {

struct SearchShape {
    std::vector<int> widths; // per ply before the last, root first: moves the player to move goes on with
    int threats = 0;         // every ply but the last: extra moves that endanger the other side most
    int defences = 0;        // every ply but the last: extra moves that take most of the mover's cells out of danger
    bool weighPass = false;  // the root's pass is searched like its moves (else only taken when nothing gains)
};

// The moves a ply goes on with, as indices into `count` moves ranked best first of which the
// first `gaining` are worth a stone: the first `width` of those, then (among all) the `threats`
// that raise the other player's threatened cells most, then the `defences` that lower the mover's
// most (each only where it changes them). `danger(i)` is the threatened cells after move i,
// `before` those before any.
std::vector<std::size_t> PickMoves(std::size_t count, std::size_t gaining,
                                   const std::function<const Cells&(std::size_t)>& danger, const Cells& before,
                                   int mover, int other, const SearchShape& shape, int width);

class ThreatSearch {
public:
    // `minGain` and `captureBonus` in cells: a move that gains less is not worth a stone; the
    // bonus per stone taken.
    ThreatSearch(MoveProbe& probe, const SearchShape& shape, int root, float minGain, float captureBonus);

    // The value of the line that starts with the root's move `first` (already tried).
    float ValueOfRootMove(const TriedMove& first);
    // The value of the root's pass in `state`.
    float ValueOfPass(const BoardState& state);

private:
    struct Option {
        TriedMove move;
        float rank = 0.0f;  // the mover's score after it, with the capture bonus
        Cells danger{};     // threatened cells after it (only where threats or defences count)
    };
    int Mover(int ply) const;
    // The player's moves, best first, and how many of them are worth a stone; `cells` receives the
    // cells as they stand. Moves that are not worth a stone are kept only when `danger` is given
    // (it receives the threatened cells as they stand, each option those after it).
    std::vector<Option> Scan(const BoardState& s, int player, Cells& cells, Cells* danger, std::size_t& gaining);
    // The value of the position at a ply, exact inside (alpha, beta); outside it only a bound on
    // the side of the window it falls (the lines that cannot matter are cut).
    float Value(const BoardState& s, int ply, float alpha, float beta);
    float LineValue(const Option& o, int ply, float alpha, float beta); // the option's bonus plus the value after it

    MoveProbe& probe;
    const SearchShape& shape;
    int root;
    int opponent;
    float minGain;
    float captureBonus;
};

} // namespace game::ai
