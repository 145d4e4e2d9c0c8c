#pragma once
// The controller of one running match: the players and whose turn it is, the preview stone under
// the cursor, placements through the rules with analysis callbacks over the board's caches, the
// sounds of a move, and two events for the status display. What a pass or a removal does, and
// which screen the match shows, the two kinds decide (TraditionalMatch, TrainingMatch).
//
// Life: the game manager adds the match to its anchor object and sets PlayerInfos before the
// match's first frame.
//   created   OnCreate: becomes Current, adds its MatchInput to its own object and subscribes the
//             six input events to the virtual handlers;
//   started   OnFirstRun: MakeUi() makes the screen, then CurrentPlayerIndex = 0;
//   running   events from the input; a kind may end play by disabling the input (Ended());
//   destroyed OnDestroy: unsubscribes, destroys the input and the screen.
//
// It works on Board::Current() and AudioManager::Instance(); without a board every event is
// ignored, without a sound player the match is silent.
//
// Two things beyond the plain rules:
// - After a refused placement the board shows again (and its caches hold) the analysis of what is
//   on screen: the preview if one is shown, else the shown state. The rule check itself renders
//   the candidate into the same caches and would otherwise leave it there.
// - The pause menu cuts the input with SuspendInput and gives it back with RestoreInput, which
//   restores it as it was: a match that ended before the pause stays ended.
//
// Sections of Match below: Current and the events - input and the end of play - players and the
// turn - feedback for the screens - taking moves back and again - looking back over the line of
// play - hints taken - the line of play, seats and direct moves - for the match kinds (protected).
//
// Review: ReviewAt(k) shows on the board the position after the first k moves of the line of play
// (board, analysis, status rows and last-move ring follow) with the input off; EndReview shows the
// match's own position again. Neither changes the line of play, the turn or the undo steps.

#include "board/BoardState.h"
#include "board/ChainStat.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "match/PlayerInfo.h"
#include "match/ai/Strength.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace game {

class Board;
class MatchInput;

// Why a placement was refused, for the player's feedback.
enum class PlacementRefusal : std::int32_t {
    None = 0,      // accepted, or no attempt yet
    Occupied = 1,  // the point lies on a stone
    TooClose = 4,  // no stone stands on the point, but the new stone would overlap one beside it
    NoLiberty = 2, // the stone's chain would have no liberty and it captures nothing
    OffBoard = 3,  // outside the board
};

// What a placement at the hovered point would do, worked out with the full rule check.
struct PreviewOutcome {
    bool shown = false;              // a preview stone, or the refused-move marker, is shown
    bool legal = false;              // the rules would accept the stone
    engine::Vec2 position;           // the hovered point
    PlacementRefusal refusal = PlacementRefusal::None;
    std::vector<std::int32_t> capturedStoneIds; // stones the move would take off, by id
};

// One move of the line of play: a placement, a pass or a resignation, by any seat.
struct MatchMove {
    int player = 0;
    bool pass = false;
    engine::Vec2 position;    // where the stone went; unused for a pass or a resignation
    BoardStatePtr after;      // the position the move left on the board
    int captured = 0;         // the other players' stones the placement took off
    bool resign = false;      // the player gave up (a traditional match); no stone, no pass
};

class Match : public engine::Component {
public:
    Match() = default;
    ~Match() override;

    // ---- Current and the events
    // The match made last, or null once it has been destroyed.
    static Match* Current();
    // Current() if it is a T, else null.
    template <typename T>
    static T* Get() {
        return dynamic_cast<T*>(Current());
    }

    // Raised after each accepted placement, undo and training removal (not for previews), so the
    // status display always shows the areas of the position on the board.
    engine::EventHandle AddOnStateChanged(std::function<void()> handler) { return onStateChanged.Add(std::move(handler)); }
    bool RemoveOnStateChanged(engine::EventHandle h) { return onStateChanged.Remove(h); }
    // Raised with the stored index every time the index is set, also when it does not change.
    engine::EventHandle AddOnCurrentPlayerChanged(std::function<void(int)> handler) {
        return onCurrentPlayerChanged.Add(std::move(handler));
    }
    bool RemoveOnCurrentPlayerChanged(engine::EventHandle h) { return onCurrentPlayerChanged.Remove(h); }
    // Raised after a pass has been taken, with the player who passed (the turn has moved on, or
    // play has ended).
    engine::EventHandle AddOnPassed(std::function<void(int)> handler) { return onPassed.Add(std::move(handler)); }
    bool RemoveOnPassed(engine::EventHandle h) { return onPassed.Remove(h); }

    // ---- input and the end of play
    // The enabled flag of the match input; while off the input raises no events. An ended match
    // keeps it off, and so does a review: enabling it again does nothing.
    bool InputEnabled() const;
    void SetInputEnabled(bool value);
    // For the pause menu: cut the input, remembering how it was (repeated calls keep the first
    // memory), and give it back as it was remembered.
    void SuspendInput();
    void RestoreInput();
    bool InputSuspended() const { return inputSuspended; }
    // True once the match has ended play for good (a traditional match after the last pass).
    bool Ended() const { return ended; }
    // Raised once when play ends, after Ended() turned true and the input went off (the ending
    // screen shows itself on it).
    engine::EventHandle AddOnPlayEnded(std::function<void()> handler) { return onPlayEnded.Add(std::move(handler)); }
    bool RemoveOnPlayEnded(engine::EventHandle h) { return onPlayEnded.Remove(h); }

    // ---- players and the turn
    const std::vector<PlayerInfo>& PlayerInfos() const { return playerInfos; }
    void SetPlayerInfos(std::vector<PlayerInfo> value) { playerInfos = std::move(value); }
    int PlayerCount() const { return int(playerInfos.size()); }
    // Whose turn it is, 0..PlayerCount - 1.
    int CurrentPlayerIndex() const;

    // The match input on the match's own object (null after destruction).
    MatchInput* Input() const { return input.Get(); }
    // The match's screen object (null before the start and after destruction).
    engine::SceneObject* Ui() const { return ui.Get(); }

    // ---- feedback for the screens
    // Result of the most recent placement attempt.
    bool LastPlacementSucceed() const { return lastPlacementSucceed; }
    // Why the most recent attempt was refused (None after an accepted one).
    PlacementRefusal LastRefusal() const { return lastRefusal; }
    // Where the most recent attempt was made.
    engine::Vec2 LastAttemptPosition() const { return lastAttemptPosition; }
    // Raised after a refused placement with the position and the reason.
    engine::EventHandle AddOnPlacementRefused(std::function<void(engine::Vec2, PlacementRefusal)> handler) {
        return onPlacementRefused.Add(std::move(handler));
    }
    bool RemoveOnPlacementRefused(engine::EventHandle h) { return onPlacementRefused.Remove(h); }
    // What the shown preview would do (shown is false when no preview stands).
    const PreviewOutcome& Preview() const { return preview; }

    // ---- taking moves back and playing them again (the screens' undo and redo)
    // True when a move can be taken back: a training match keeps its placements and removals; a
    // traditional match keeps the last person's placement and the computer's moves after it, until
    // a person moves again (a person's pass is never taken back). Never once the match has ended
    // or while its input is cut.
    bool CanUndo() const;
    // Shows the position and the turn from before the last such move again and raises
    // OnStateChanged; a move by a computer seat goes back together with the moves before it, back
    // to the last person's move, which goes too: the turn is then a person's. False when there is
    // nothing to take back.
    bool Undo();
    // True when the last undo can be played again: any new move forgets it.
    bool CanRedo() const;
    // Shows the position from before the last undo again (the moves it took back come back).
    bool Redo();

    // ---- looking back over the line of play
    // Shows the position after the first `count` moves of Moves() (all of them at most), raises
    // OnStateChanged and keeps the input off until EndReview; the first call remembers what the
    // board showed. False without a board.
    bool ReviewAt(std::size_t count);
    // Shows the position from before the review again and gives the input back as it was.
    void EndReview();
    bool Reviewing() const { return reviewing; }
    // Who is to move in the position the board shows: in a review, the player of the move after
    // the reviewed ones; otherwise the current player, or -1 once play has ended.
    int PlayerToMoveShown() const;
    // How many moves of the line the reviewed position is after (while Reviewing()).
    std::size_t ReviewedMoves() const { return reviewed; }
    // The position after the first `count` moves of the line (the match's empty start for none).
    BoardStatePtr PositionAfter(std::size_t count) const;

    // ---- hints taken (the screens' hint button counts them; the ending shows them)
    void CountHint(int player);
    // Hints taken by each player so far (index = player).
    std::vector<int> HintsTaken() const;

    // ---- the line of play, seats and direct moves
    // The line of play: the moves that led to the shown position, in order. An undo takes moves
    // off its end, a redo puts them back. A traditional match writes placements and passes; a
    // training match its placements only.
    std::span<const MatchMove> Moves() const { return {moves.data(), movesShown}; }
    // The stones `player` has captured in the line of play shown (so an undo takes its captures
    // back with it, a redo gives them again), or in its first ReviewedMoves() during a review; 0
    // for an index outside the players.
    int CapturedBy(int player) const;

    // Who plays each seat (index = player; Person where not set) and the seed the computer's seats
    // draw from, for the move record. The game manager sets them before the match's first frame.
    void SetSeats(std::vector<ai::Seat> value) { seats = std::move(value); }
    const std::vector<ai::Seat>& Seats() const { return seats; }
    void SetSeed(std::uint32_t value) { seed = value; }
    std::uint32_t Seed() const { return seed; }
    // While a computer seat is to move the input's events are ignored, and the computer moves
    // through Place, Pass and HoverAt below.
    bool IsComputerSeat(int player) const {
        return player >= 0 && player < int(seats.size()) && ai::IsComputer(seats[std::size_t(player)]);
    }

    // One placement attempt without going through the input (tests, tools): the same as the place
    // event at `position`.
    void Place(engine::Vec2 position) { OnPlace(position); }
    void Pass() { TakePass(); }
    void Remove(engine::Vec2 position) { OnRemove(position); }
    void HoverAt(engine::Vec2 position) { OnCursorMove(position); }

    std::string ClassName() const override { return "Match"; }

    static constexpr float PlaceVolume = 1.0f;
    static constexpr float PlacePitchVariance = 0.05f;
    static constexpr float CaptureVolume = 1.0f;
    static constexpr float CapturePitchVariance = 0.1f;
    static constexpr float RefusedVolume = 1.0f;

protected:
    // What an undo puts back: the shown position, the turn, the pass count and the length of the
    // line of play from before a move, and who made the move.
    struct UndoStep {
        BoardStatePtr state;
        int player = 0;
        int passCount = 0;
        std::size_t moves = 0;
    };
    static constexpr std::size_t MaxUndoSteps = 256;
    // The kinds keep the shown position and the turn before a move (placements are kept by the
    // base OnPlace), forget what may no longer be taken back (forgetting also forgets the redo),
    // and restore their own part of a step that an undo or a redo shows again.
    void RememberForUndo();
    void KeepOnlyLastUndo();
    void ForgetUndo();
    virtual int PassCountForUndo() const { return 0; }
    virtual void OnUndo(const UndoStep& step) { (void)step; }
    // Writes a move at the end of the line of play (after the moves shown; a new move forgets
    // what a redo would have played) and gives the board the move number of every stone
    // (Board::SetMoveNumbering).
    void AddMove(MatchMove move);

    // ---- for the match kinds
    void SetCurrentPlayerIndex(int value);
    void StepPlayerIndex();
    // Tells the listeners that the board shows a new position (the kinds' own moves).
    void RaiseStateChanged() { onStateChanged.Invoke(); }
    // Marks the match as ended, turns its input off for good and raises OnPlayEnded.
    void EndPlay();

    virtual void OnCursorEnter(engine::Vec2 position);
    virtual void OnCursorMove(engine::Vec2 position);
    virtual void OnCursorExit();
    virtual void OnPlace(engine::Vec2 position);
    virtual void OnRemove(engine::Vec2 position) { (void)position; }
    virtual void OnPass() {}
    // Makes the match's screen (a child of the match's own object) and returns it.
    virtual engine::SceneObject* MakeUi() = 0;

    void OnCreate() override;
    void OnFirstRun() override;
    void OnDestroy() override;

    // Plays a refused-move cue and tells the listeners; used by OnPlace and the kinds.
    void ReportRefusal(engine::Vec2 position, PlacementRefusal reason);

private:
    bool ComputerToMove() const { return IsComputerSeat(CurrentPlayerIndex()); }
    // The kind's OnPass, then OnPassed with the player who passed.
    void TakePass();
    UndoStep Snapshot() const;
    void Show(const UndoStep& step);
    bool TryPreviewStone(engine::Vec2 position);
    std::vector<ChainStat> GetChainStats(const BoardState& renderState);
    std::int32_t GetChainLabelAtLogicalPosition(const BoardState& renderState, engine::Vec2 position);
    std::vector<std::vector<std::int32_t>> GetStoneChainLabels(const BoardState& renderState);
    void AnalyzeState(const BoardState* renderState);
    // The rule check of one placement; fills `refusal` when it is refused.
    bool TryPlace(const BoardState& shown, engine::Vec2 position, BoardStatePtr& newState, PlacementRefusal& refusal);
    // Renders what the board shows again after a rule check left a candidate in the caches.
    void RestoreShownAnalysis(Board& board);
    static int CountCapturedStones(const BoardState& oldState, const BoardState& newState, int placedPlayer);
    static int CountOpponentStones(const BoardState& state, int excludedPlayer);

    engine::Event<> onStateChanged;
    bool lastPlacementSucceed = false;
    engine::Ref<MatchInput> input;
    engine::Ref<engine::SceneObject> ui;
    std::vector<PlayerInfo> playerInfos;
    int currentPlayerIndex = 0;
    engine::Event<int> onCurrentPlayerChanged;
    engine::Event<int> onPassed;

    engine::Event<engine::Vec2, PlacementRefusal> onPlacementRefused;
    PlacementRefusal lastRefusal = PlacementRefusal::None;
    engine::Vec2 lastAttemptPosition;
    PreviewOutcome preview;
    BoardStatePtr previewState; // the state the board shows as its preview, or null
    bool analysisDirty = false; // the caches hold a rule check's candidate, not what is shown
    bool ended = false;
    engine::Event<> onPlayEnded;
    std::vector<UndoStep> undoSteps;
    // One undo: the position it left, and the steps it took off (last first) to put back.
    struct RedoStep {
        UndoStep shown;
        std::vector<UndoStep> undone;
    };
    std::vector<RedoStep> redoSteps;
    std::vector<MatchMove> moves; // the line of play; past movesShown, what a redo plays again
    std::size_t movesShown = 0;
    std::vector<ai::Seat> seats;
    std::uint32_t seed = 1;
    BoardStatePtr startState;   // the board the match began on
    bool reviewing = false;
    std::size_t reviewed = 0;
    BoardStatePtr reviewReturn; // what the board showed when the review began
    bool inputBeforeReview = true;
    std::vector<int> hintsTaken;
    bool inputSuspended = false;
    bool inputBeforeSuspend = true;
    std::vector<engine::EventHandle> inputHandles;
};

// The screen component type of a match; no screen needs to derive from it.
class MatchUi : public engine::Component {
protected:
    MatchUi() = default;
};

} // namespace game
