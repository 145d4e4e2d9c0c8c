#pragma once
// Chooses the move of the player to move: a stone's position or a pass. It works on a BoardState
// and the CPU analysis only (no scene, no graphics device), through probes of its own
// (MoveProbe.h), so one chooser may run on any one thread at a time; a searching level runs
// helper threads of its own for the duration of Choose.
//
// Every candidate is tried through the rules, so a proposed position is always a legal move of
// that position, and the position after it is known exactly. A move is scored by the dominated
// cells it changes: own cells minus the strongest opponent's, after captures, plus a bonus per
// captured stone. Hard (up to DeepestLines lines) also charges every player HardChainPenalty
// for each chain of its own beyond the first: ground split in chains can be surrounded one chain
// at a time, while one chain keeps liberties all along it (without it hard took the most area in
// separate chains and lost them to captures late in the match). Levels:
//   Easy    the best of a few random free intersections;
//   Medium  every free intersection, then the best few moved off the grid by a quarter or half line;
//   Hard    medium's best moves, each searched six moves deep (four on the largest boards) with
//           the threats of both sides always examined (ThreatSearch.h, HardShape).
// The search is bounded by its shape (moves and scans per ply), not by the clock: the move depends
// only on the position, the player, the seed and the level, whatever the machine, its load or the
// number of threads. SafetyNetSeconds only guards against a runaway search and is never reached
// at the default shape on the boards the game offers.
//
// A chooser made with a MonteCarloBudget ranks like medium and picks by a Monte-Carlo tree search
// instead (MonteCarloSearch.h), bounded by its play-outs; the tools compare it with the levels.
//
// Passing: the chooser passes when no move gains at least MinGainUnits (logical units squared):
// on a settled board every seat passes and a traditional match ends. It also passes out of a
// capture cycle: when the last CycleMovesPerPlayer moves of every player captured CycleCaptures
// times or more, the mover's area is where it was before them, and the best move gains no more
// than the mover's area gave back in them (the rises that fell again). And it passes out of a
// churn of three or four players: when the board holds no more stones than ChurnWindows such
// windows ago (every stone placed was taken again, as on a full board) and the best move gains
// no more than the mover's area gave back over those moves.
//
// Repetition: a move whose resulting position is in `played` (the positions of the match) is
// not considered, so capture cycles cannot go round the same positions.
//
// Cancellation: `cancel` is read before every analysis; once it is set Choose returns a pass at
// once and Cancelled() is true.
#include "board/BoardState.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "match/ai/MatchPositions.h"
#include "match/ai/MonteCarloSearch.h"
#include "match/ai/MoveProbe.h"
#include "match/ai/Strength.h"
#include "match/ai/ThreatSearch.h"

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
    static constexpr float CaptureBonusUnits = 0.5f; // per captured stone, beyond the area it frees
    static constexpr int CycleMovesPerPlayer = 4;    // the window of the capture-cycle pass
    static constexpr int CycleCaptures = 2;          // captures in the window that make it a cycle
    static constexpr int ChurnWindows = 2;           // windows without a stone more on the board: a churn
    static constexpr int ChurnPlayers = 3;           // the least players of a match that can churn
    // The Monte-Carlo choice: a stone that gains nothing at once must beat the pass's mean
    // reward by PassMargin; between the moves with at least TieVisits of the most visited one's
    // visits and a mean within TieMargin of its, the one that gains most at once; the root moves
    // start with rewards PriorLow..PriorHigh by their score (the pass with 1, so it is weighed early).
    static constexpr double PassMargin = 0.02;
    static constexpr double TieVisits = 0.25, TieMargin = 0.01;
    static constexpr float PriorLow = 0.3f, PriorHigh = 0.7f;
    static constexpr double SafetyNetSeconds = 60.0; // a searching level starts no further root move after this

    // Hard weighs ground split in chains up to DeepestLines lines: each chain of a player beyond
    // its first (of at least MoveProbe::LeastChainUnits) costs it this much area (logical units
    // squared) in every score of its search (MoveProbe::SetChainPenalty), at most
    // ChainPenaltyMaxShare of the board's cells (on the smallest boards three units squared would
    // outweigh most moves): HardChainPenaltyUnits up to WidestLines, WideChainPenaltyUnits above
    // (a unit squared is a smaller share of a larger board). Above DeepestLines its four-ply
    // search played weaker with it (7 of 10 against medium on 19 lines, 10 of 10 without), so
    // there it has none.
    static constexpr float HardChainPenaltyUnits = 3.0f;
    static constexpr float WideChainPenaltyUnits = 5.0f;
    static constexpr float ChainPenaltyMaxShare = 0.05f;
    static float HardChainPenalty(int lines) {
        return lines <= WidestLines ? HardChainPenaltyUnits : lines <= DeepestLines ? WideChainPenaltyUnits : 0.0f;
    }

    // Hard's search on a board of `lines` lines, every ply but the last also with 2 threats and
    // 1 rescue. Up to DeepestLines: 6 own moves (8 up to WidestLines), 3 replies to each, 2
    // answers to each, 2 replies, 2 answers, then the next player's best reply (six moves deep).
    // Above it: 6 own moves, 3 replies, 2 answers, then the next player's best reply (four moves
    // deep: a scan there has up to 361 intersections, and a move stays within a second on 2 cores).
    static constexpr int WidestLines = 9;
    static constexpr int DeepestLines = 13;
    static SearchShape HardShape(int lines);

    MoveChooser(Strength strength, std::uint32_t seed);
    // A chooser that ranks like medium and searches its best moves with `shape` (tools compare shapes).
    MoveChooser(const SearchShape& shape, std::uint32_t seed);
    // A chooser that ranks like medium and picks by a Monte-Carlo search of that budget (the
    // tools' `mcts4000/2/12` measured best: 4 000 play-outs, 2 trees, the best 12 moves with the
    // threats and the rescue at the root).
    MoveChooser(const MonteCarloBudget& budget, std::uint32_t seed);
    ~MoveChooser();
    MoveChooser(const MoveChooser&) = delete;
    MoveChooser& operator=(const MoveChooser&) = delete;

    Strength GetStrength() const { return strength; }
    // The chain penalty of the scores, in logical units squared, instead of the level's (hard:
    // HardChainPenalty of the board, the others none).
    void SetChainPenalty(float units) { chainPenaltySet = units; }
    // Threads of a search (the calling one included); 0, the default, means DefaultThreads.
    void SetThreads(int count) { threads = count; }
    int Threads() const;
    // The threads of a search that sets none: the machine's cores unless set (0 restores that).
    static void SetDefaultThreads(int count);
    static int DefaultThreads();

    MoveChoice Choose(const BoardState& state, int player, const std::atomic<bool>* cancel = nullptr,
                      const MatchPositions* played = nullptr);
    bool Cancelled() const { return cancelled; }
    bool SafetyNetReached() const { return safetyNetReached; } // the last Choose ran into it
    long AnalysesRun() const; // analyses done by this chooser so far, helpers and play-outs included

    // A hash of the stones on the board, whatever their order and ids (equal positions, equal keys;
    // distinct positions may share one, MatchPositions compares them exactly).
    static std::uint64_t PositionKey(const BoardState& s);

    // The score of `player` in an analysed position: own dominated cells minus the strongest opponent's.
    static int Score(const Cells& cells, int player, int playerCount);

private:
    struct Candidate {
        TriedMove move;
        float score = 0.0f; // the mover's score after the move, with the capture bonus
        Cells danger{};     // threatened cells after the move (searching levels only)
    };
    bool Evaluate(const BoardState& state, int player, engine::Vec2 p, Candidate& out);
    std::vector<Candidate> RankIntersections(const BoardState& state, int player);
    void Refine(const BoardState& state, int player, std::vector<Candidate>& ranked);
    // The index in `ranked` of the move the shape's search finds best, or ranked.size() for a pass.
    std::size_t Search(const BoardState& state, int player, const std::vector<Candidate>& ranked, float base);
    // The same by the Monte-Carlo search of `budget` over the ranked intersections and the pass.
    std::size_t SearchByPlayouts(const BoardState& state, int player, const std::vector<Candidate>& ranked, float base);
    bool CycleGivesBack(const BoardState& state, int player, float gain);
    // The player's area over the last `window` moves of the match: the rises that fell again
    // (all rises less the net change, which `net` receives).
    float AreaGivenBack(int player, std::size_t window, float& net);
    MoveProbe& Probe(std::size_t i);

    Strength strength;
    SearchShape shape;
    MonteCarloBudget budget;  // play-outs > 0: the Monte-Carlo search instead of the shape's
    bool searching = false;
    bool shapeBySize = false; // hard: HardShape of the board searched
    std::uint32_t seed;
    std::mt19937 rng;
    std::vector<std::unique_ptr<MoveProbe>> probes; // probes[0] ranks; one per helper thread
    const std::atomic<bool>* cancelFlag = nullptr;
    const MatchPositions* playedPositions = nullptr;
    int threads = 0;
    long playoutAnalyses = 0; // of the Monte-Carlo searches
    bool cancelled = false;
    bool safetyNetReached = false;
    float cellsPerUnit = 1.0f;
    float chainPenaltySet = -1.0f; // SetChainPenalty's, when given
    int penaltyCells = 0;          // the chain penalty of the board searched, and its least chain
    int leastChainCells = 0;
    Cells rootDanger{}; // threatened cells of the position searched
};

} // namespace game::ai
