#pragma once
// Chooses the move of the player to move: a stone's position or a pass. It works on a BoardState
// and the CPU analysis only (no scene, no graphics device), on caches of its own, so one chooser
// may run on any one thread at a time.
//
// Every candidate is tried with BoardState::TryPlaceStone over the chooser's caches, so a proposed
// position is always a legal move of that position, and the position after it is known exactly.
// A move is scored by the dominated cells it changes: own cells minus the strongest opponent's,
// after captures. Strengths:
//   Easy    the best of a few random free intersections;
//   Medium  every free intersection, then the best few moved off the grid by a quarter or half line;
//   Hard    medium's best moves searched three moves deep: the next player's best few replies
//           to each, then the mover's best answer; the move whose worst line is best wins. The
//           search stops taking further moves after HardBudgetMs (only on big, slow boards).
// The chooser passes when no move gains at least MinGainUnits (logical units squared) for itself:
// on a settled board every seat passes and a traditional match ends.
//
// Cancellation: `cancel` is read before every analysis; once it is set Choose returns a pass at
// once and Cancelled() is true. Results depend only on the position, the player and the seed.
#include "board/BoardState.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "match/ai/Strength.h"

namespace game {
class CpuBoardCaches;
}

namespace game::ai {

struct MoveChoice {
    bool pass = true;
    engine::Vec2 position;
    BoardStatePtr result;  // the position after the stone (null for a pass)
    float gain = 0.0f;     // the mover's score change in cells (after captures)
};

class MoveChooser {
public:
    static constexpr float MinGainUnits = 0.25f; // least gain worth a stone, in logical units squared
    static constexpr int EasyCandidates = 10;
    static constexpr int RefinedCandidates = 3;  // medium and hard: moved off the grid
    static constexpr int HardMoves = 10;         // hard: own moves searched
    static constexpr int HardReplies = 6;        // hard: the next player's best replies to each
    static constexpr int HardBudgetMs = 700;     // hard: no further own move is searched after this
    static constexpr float CaptureBonusUnits = 0.5f; // per captured stone, beyond the area it frees

    MoveChooser(Strength strength, std::uint32_t seed);
    ~MoveChooser();
    MoveChooser(const MoveChooser&) = delete;
    MoveChooser& operator=(const MoveChooser&) = delete;

    Strength GetStrength() const { return strength; }
    MoveChoice Choose(const BoardState& state, int player, const std::atomic<bool>* cancel = nullptr);
    bool Cancelled() const { return cancelled; }
    long AnalysesRun() const; // analyses done by this chooser so far

    // The score of `player` in the analysed position: own dominated cells minus the strongest
    // opponent's (exposed for tests and tools).
    static int Score(const std::vector<std::int32_t>& cellCounts, int player, int playerCount);

private:
    struct Candidate {
        engine::Vec2 position;
        BoardStatePtr result;
        float score = 0.0f; // the mover's score after the move, with the capture bonus
    };
    bool Stop();
    void Analyse(const BoardState& s);
    // The move tried through the rules; false when refused (or cancelled).
    bool Evaluate(const BoardState& state, int player, engine::Vec2 p, Candidate& out);
    float ScoreOf(const BoardState& s, int player); // analyses s
    std::vector<Candidate> RankIntersections(const BoardState& state, int player);
    void Refine(const BoardState& state, int player, std::vector<Candidate>& ranked);
    // The player's moves that gain, best first; passScore is its score without a move.
    std::vector<Candidate> Replies(const BoardState& state, int player, float& passScore);
    float BestFollowUp(const BoardState& state, int me);
    float ValueAfter(const BoardState& after, int me);
    bool PastDeadline() const;

    Strength strength;
    std::mt19937 rng;
    std::unique_ptr<CpuBoardCaches> caches;
    const std::atomic<bool>* cancelFlag = nullptr;
    bool cancelled = false;
    float cellsPerUnit = 1.0f;
    std::chrono::steady_clock::time_point deadline;
};

} // namespace game::ai
