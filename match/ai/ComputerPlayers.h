#pragma once
// Plays the computer's seats of one match. Added by the game manager next to the match when a seat
// is the computer's; it plays through the match's own operations, as the input does for a person.
//
// Each frame, while a computer seat is to move and the match takes moves (not ended, input not cut
// by the pause menu), it searches that seat's move on a worker thread over a snapshot of the
// shown position (the frame loop keeps running). When the search is done it hovers the chosen
// point (the preview shows where it is about to play) for PreviewSeconds, then places or passes.
// The search is cancelled, and the worker joined, when the match ends, is paused or is left, when
// the shown position or the turn changes under it, and when this component goes. The search never
// repeats a position of the match's line of play (Match::Moves): a move taken back leaves the line,
// so after an undo the computer is free to play the same reply again.
//
// Seats for the next match are static, like the match configuration: SetNextSeats before a start.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/ai/BackgroundSearch.h"
#include "match/ai/MoveChooser.h"
#include "match/ai/Strength.h"

#include <array>
#include <memory>
#include <vector>

namespace game {
class Match;
}

namespace game::ai {

class ComputerPlayers : public engine::Component {
public:
    static constexpr float PreviewSeconds = 0.35f;

    ComputerPlayers(Match& match, std::vector<Seat> seats, std::uint32_t seed = 1);
    ~ComputerPlayers() override;

    // The seats of the next match, index = player (Person where not set).
    static const std::array<Seat, 4>& NextSeats() { return nextSeats; }
    static void SetNextSeats(std::array<Seat, 4> value) { nextSeats = value; }
    static bool AnyComputer(const std::array<Seat, 4>& seats, int playerCount);

    const std::vector<Seat>& Seats() const { return seats; }
    bool Searching() const { return search.Running(); }
    int SearchesStarted() const { return search.Started(); }
    int SearchesCancelled() const { return search.Cancelled(); }

    // Replaces the chooser's search in every seat (tests that need a search of known length);
    // an empty function restores the chooser.
    using SearchFn = BackgroundSearch::SearchFn;
    static void SetSearchOverride(SearchFn fn) { searchOverride = std::move(fn); }

    std::string ClassName() const override { return "ComputerPlayers"; }

protected:
    void LateUpdate() override; // after the frame's updates: a pause in this frame is seen at once
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Start(const BoardStatePtr& state, int player);
    void Cancel();
    // Brings the line of play up to date with the match's; its positions in order, from the
    // empty board the line starts from.
    void FollowLine(const Match& m, const BoardState& shown);
    MatchPositions Played() const;

    static inline SearchFn searchOverride;
    static inline std::array<Seat, 4> nextSeats{Seat::Person, Seat::Person, Seat::Person, Seat::Person};

    engine::Ref<Match> match;
    std::vector<Seat> seats;
    std::vector<std::unique_ptr<MoveChooser>> choosers; // per seat, null for a person
    BackgroundSearch search;
    BoardStatePtr searchedState;
    std::vector<BoardStatePtr> line; // the positions of the line of play when last seen (null: a pass)
    BoardStatePtr start;             // the empty board the line starts from
    int searchedPlayer = -1;
    bool hovering = false;
    float hoverLeft = 0.0f;
};

} // namespace game::ai
