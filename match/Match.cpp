/*
 * Turns the input events of a running match into changes of the board, its line of play and its
 * undo history. A hover or a placement goes through TryPlace, whose rule check calls back into the
 * analysis functions here; these render the candidate into the board's caches and set
 * analysisDirty until the shown position is rendered again. An accepted placement stores its undo
 * step first, then extends the moves, then gives the board its new state. Undo, redo and review
 * compute no positions: they show stored ones again, with movesShown marking how much of the move
 * list counts.
 */
#include "match/Match.h"

#include "board/BoardUtility.h"
#include "engine/scene/World.h"
#include "match/AudioManager.h"
#include "match/GameManager.h"
#include "matchinput/MatchInput.h"
#include "presentation/Board.h"

#include <algorithm>

namespace game {
namespace {

// A function-local static is constructed on first use, so no order of static initialisation
// matters.
engine::Ref<Match>& CurrentRef() {
    static engine::Ref<Match> current;
    return current;
}

// The range is half open: with a size of 19, a coordinate of 0 is on the board and 19 is off it.
bool OnBoard(const BoardState& s, engine::Vec2 p) {
    return p.x >= 0.0f && p.x < s.Size() && p.y >= 0.0f && p.y < s.Size();
}

// Why a point where a new stone would overlap one is refused: it lies on a stone, or only near one
// (a stone set off the grid can block an intersection that looks free).
PlacementRefusal OverlapRefusal(const BoardState& s, engine::Vec2 p) {
    // Expects a point already known to overlap a stone; with none close enough, the answer falls
    // through to TooClose.
    for (int player = 0; player < s.PlayerCount(); ++player)
        for (const StonePlacement& stone : s.GetStones(player)) {
            const float dx = stone.position.x - p.x;
            const float dy = stone.position.y - p.y;
            // Compares squared distances, 0.25 being 0.5 squared. An offset of (0.3, 0.3) gives
            // 0.18, Occupied; (0.6, 0) gives 0.36, too far for that.
            if (dx * dx + dy * dy <= 0.25f) return PlacementRefusal::Occupied; // within the stone
        }
    return PlacementRefusal::TooClose;
}

} // namespace

Match::~Match() = default;

Match* Match::Current() { return CurrentRef().Get(); }

// ---- creation, start, destruction

void Match::OnCreate() {
    CurrentRef() = this;
    MatchInput& in = Owner().AddComponent<MatchInput>();
    // The manager is looked up at each call instead of being captured, so the source yields null
    // while there is none.
    in.SetCameraSource([] {
        GameManager* manager = GameManager::Instance();
        return manager ? manager->Camera() : nullptr;
    });
    input = in;
    // The order matters: OnDestroy removes these handles by index. Each handler checks the seat
    // when the event arrives, while Place, Pass and HoverAt skip that check, which lets a computer
    // seat move through them.
    inputHandles = {
        in.OnCursorEnter.Add([this](engine::Vec2 p) { if (!ComputerToMove()) OnCursorEnter(p); }),
        in.OnCursorMove.Add([this](engine::Vec2 p) { if (!ComputerToMove()) OnCursorMove(p); }),
        in.OnCursorExit.Add([this] { if (!ComputerToMove()) OnCursorExit(); }),
        in.OnPlace.Add([this](engine::Vec2 p) { if (!ComputerToMove()) OnPlace(p); }),
        in.OnRemove.Add([this](engine::Vec2 p) { if (!ComputerToMove()) OnRemove(p); }),
        in.OnPass.Add([this] { if (!ComputerToMove()) TakePass(); }),
    };
}

void Match::OnFirstRun() {
    // Taken before any move, so that PositionAfter(0) can return the real starting position.
    if (Board* board = Board::Current()) startState = board->State();
    ui = MakeUi();
    // Comes after MakeUi, so a screen that subscribes while it is made also hears about the first
    // turn.
    SetCurrentPlayerIndex(0);
}

void Match::OnDestroy() {
    // The board stays behind the menu: it must not keep this match's preview.
    if (preview.shown)
        if (Board* board = Board::Current()) board->ClearPreview();
    // Nor a position of a review: the match's own again.
    if (reviewing && reviewReturn)
        if (Board* board = Board::Current()) board->SetState(reviewReturn);
    // Cleared by hand instead of through EndReview, which would raise OnStateChanged and could
    // switch the input on during teardown.
    reviewing = false;
    reviewReturn = nullptr;
    preview = {};
    previewState = nullptr;
    // The handlers capture this match, so they are taken off before it goes away. The indices
    // follow the order of the list in OnCreate.
    if (MatchInput* in = input.Get()) {
        in->OnCursorEnter.Remove(inputHandles[0]);
        in->OnCursorMove.Remove(inputHandles[1]);
        in->OnCursorExit.Remove(inputHandles[2]);
        in->OnPlace.Remove(inputHandles[3]);
        in->OnRemove.Remove(inputHandles[4]);
        in->OnPass.Remove(inputHandles[5]);
        World().Destroy(*in);
        input = nullptr;
    }
    inputHandles.clear();
    if (engine::SceneObject* screen = ui.Get()) {
        World().Destroy(*screen);
        ui = nullptr;
    }
}

// ---- input switch

bool Match::InputEnabled() const { return input && input->Enabled(); }

void Match::SetInputEnabled(bool value) {
    if (!input) return;
    // Switching off always works; switching on is refused after the end of play and during a
    // review.
    input->SetEnabled(value && !ended && !reviewing);
}

void Match::SuspendInput() {
    // A second call would read the input as already off and lose the value to go back to.
    if (!inputSuspended) {
        inputBeforeSuspend = InputEnabled();
        inputSuspended = true;
    }
    SetInputEnabled(false);
}

void Match::RestoreInput() {
    // Without a suspension there is no remembered value, and a stray call must not switch the
    // input on.
    if (!inputSuspended) return;
    inputSuspended = false;
    SetInputEnabled(inputBeforeSuspend);
}

void Match::EndPlay() {
    if (ended) return;
    // Set before the input is cut and the listeners run, so nothing they call can enable the input
    // again or raise the event twice.
    ended = true;
    SetInputEnabled(false);
    onPlayEnded.Invoke();
}

// ---- turns

int Match::CurrentPlayerIndex() const {
    const int n = PlayerCount();
    // The stored index is wrapped again on reading because SetPlayerInfos can change the number of
    // players after it was set.
    return n > 0 ? currentPlayerIndex % n : currentPlayerIndex;
}

void Match::SetCurrentPlayerIndex(int value) {
    // At least 1, so the remainders below never divide by zero when no players are set.
    const int n = PlayerCount() > 1 ? PlayerCount() : 1;
    // Adding n brings a negative remainder back into range: with 3 players, -1 becomes (3 - 1) % 3
    // = 2, and 4 becomes (3 + 1) % 3 = 1.
    currentPlayerIndex = (n + value % n) % n;
    onCurrentPlayerChanged.Invoke(currentPlayerIndex);
}

void Match::TakePass() {
    // Read before OnPass, which may move the turn on.
    const int player = CurrentPlayerIndex();
    OnPass();
    onPassed.Invoke(player);
}

void Match::StepPlayerIndex() {
    const int n = PlayerCount();
    // The last player is followed by the first: with 4 players, 3 steps to 0.
    SetCurrentPlayerIndex(n > 0 ? (CurrentPlayerIndex() + 1) % n : 0);
}

// ---- cursor and preview

void Match::OnCursorEnter(engine::Vec2 position) { TryPreviewStone(position); }

void Match::OnCursorMove(engine::Vec2 position) { TryPreviewStone(position); }

void Match::OnCursorExit() {
    preview = {};
    previewState = nullptr;
    if (Board* board = Board::Current()) board->ClearPreview();
}

// Ends in one of three ways: no preview at all (false), a refused marker, or a preview stone with
// the stones it would capture marked (both true).
bool Match::TryPreviewStone(engine::Vec2 position) {
    Board* board = Board::Current();
    if (!board) return false;
    const BoardStatePtr shown = board->State();
    PreviewOutcome outcome;
    outcome.position = position;
    BoardStatePtr candidate;
    const bool occupied = shown->HasStoneOverlap(position, -1);
    // A point that overlaps a stone skips this test and goes on to be shown as refused. If there
    // is no overlap and still no candidate, nothing can be shown there.
    if (!occupied && !shown->PeekStonePlacement(currentPlayerIndex, position, candidate, 1.0f)) {
        preview = {};
        previewState = nullptr;
        board->ClearPreview();
        return false;
    }
    // The full rule check tells the player what the stone would do; it renders into the board's
    // caches, and the board then renders what it shows over it.
    outcome.shown = true;
    BoardStatePtr placed;
    if (occupied)
        outcome.refusal = OverlapRefusal(*shown, position);
    else
        outcome.legal = TryPlace(*shown, position, placed, outcome.refusal);
    if (!outcome.legal) {
        // A refused move changes nothing: the board keeps the shown position's territory and
        // marks the spot instead of showing a stone.
        preview = std::move(outcome);
        // With no preview state, RestoreShownAnalysis falls back to the shown position.
        previewState = nullptr;
        // Redraws only if a preview stood or a rule check wrote to the caches; a point that
        // overlaps a stone runs no check.
        if (board->HasPreview() || analysisDirty) board->ShowPreview(nullptr);
        analysisDirty = false;
        board->ShowRefusedMarker(position, currentPlayerIndex);
        return true;
    }
    // Finds captures by id: an opponent's stone that is on the shown position but missing from the
    // checked one was taken. Ids 4, 7, 9 before and 4, 9 after give 7.
    for (int p = 0; p < shown->PlayerCount(); ++p) {
        if (p == currentPlayerIndex) continue;
        for (const StonePlacement& s : shown->GetStones(p)) {
            const auto& after = placed->GetStones(p);
            const bool stays =
                std::any_of(after.begin(), after.end(), [&](const StonePlacement& a) { return a.id == s.id; });
            if (!stays) outcome.capturedStoneIds.push_back(s.id);
        }
    }
    preview = std::move(outcome);
    // The board shows the peeked candidate, not the checked position; the captured stones are
    // marked on it by id.
    previewState = candidate;
    board->ShowPreview(candidate);
    analysisDirty = false;
    // Reads the ids from preview, because outcome has been moved from.
    board->SetPreviewMarks(preview.capturedStoneIds);
    return true;
}

// ---- placement

void Match::OnPlace(engine::Vec2 position) {
    Board* board = Board::Current();
    if (!board) return;
    // Holding the pointer keeps the old position for the capture count and the undo step after the
    // board has moved on.
    const BoardStatePtr shown = board->State();
    lastAttemptPosition = position;
    BoardStatePtr newState;
    PlacementRefusal refusal = PlacementRefusal::None;
    lastPlacementSucceed = TryPlace(*shown, position, newState, refusal);
    lastRefusal = refusal;
    if (!lastPlacementSucceed) {
        // Done before the listeners are told, so they find the caches matching what is on screen.
        RestoreShownAnalysis(*board);
        ReportRefusal(position, refusal);
        return;
    }
    const int captured = CountCapturedStones(*shown, *newState, currentPlayerIndex);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayPlaceStoneSound(PlaceVolume, PlacePitchVariance);
        if (captured > 0) audio->PlayCaptureSound(CaptureVolume, CapturePitchVariance);
    }
    // Must come before AddMove, which raises movesShown: the step needs the length from before the
    // move, 0 for the first one.
    undoSteps.push_back({shown, currentPlayerIndex, PassCountForUndo(), movesShown});
    // Beyond 256 steps the oldest is dropped, so that move can no longer be taken back.
    if (undoSteps.size() > MaxUndoSteps) undoSteps.erase(undoSteps.begin());
    // Relies on the new stone being the last in its player's list.
    AddMove({currentPlayerIndex, false, newState->GetStones(currentPlayerIndex).back().position, newState, captured});
    board->SetState(newState);
    analysisDirty = false;
    board->ClearPreview();
    preview = {};
    previewState = nullptr;
    // Raised last, when board, moves and preview agree. The turn is still the placing player's:
    // this method does not step it.
    onStateChanged.Invoke();
}

// ---- review

BoardStatePtr Match::PositionAfter(std::size_t count) const {
    // Limited to the moves shown, so moves taken back by an undo cannot be reached. A count of 3
    // returns the position stored with moves[2].
    count = std::min(count, movesShown);
    if (count > 0) return moves[count - 1].after;
    if (startState) return startState;
    const Board* board = Board::Current();
    const BoardStatePtr shown = board ? board->State() : nullptr;
    // With no recorded start, an empty board of the same size and player count stands in.
    return shown ? std::make_shared<BoardState>(shown->PlayerCount(), int(shown->Size())) : nullptr;
}

bool Match::ReviewAt(std::size_t count) {
    Board* board = Board::Current();
    if (!board) return false;
    // Only the first call stores the return position and input flag; later calls just move within
    // the line, or they would store a reviewed position instead.
    if (!reviewing) {
        reviewReturn = board->State();
        inputBeforeReview = InputEnabled();
        if (input) input->SetEnabled(false);
        reviewing = true;
        if (preview.shown || board->HasPreview()) board->ClearPreview();
        preview = {};
        previewState = nullptr;
    }
    reviewed = std::min(count, movesShown);
    const BoardStatePtr shown = PositionAfter(reviewed);
    if (shown && shown != board->State()) board->SetState(shown);
    analysisDirty = false;
    onStateChanged.Invoke();
    return true;
}

int Match::PlayerToMoveShown() const {
    // With 5 moves shown and 2 reviewed, this is moves[2].player, who made the third move. At the
    // end of the line the live turn applies.
    if (reviewing && reviewed < movesShown) return moves[reviewed].player;
    return Ended() ? -1 : CurrentPlayerIndex();
}

void Match::EndReview() {
    if (!reviewing) return;
    // Must be cleared before SetInputEnabled below, which refuses to enable during a review.
    reviewing = false;
    reviewed = 0;
    Board* board = Board::Current();
    if (board && reviewReturn && reviewReturn != board->State()) board->SetState(reviewReturn);
    reviewReturn = nullptr;
    analysisDirty = false;
    // While the input is suspended it stays off; RestoreInput decides about it later.
    if (!inputSuspended) SetInputEnabled(inputBeforeReview);
    onStateChanged.Invoke();
}

// ---- hints

void Match::CountHint(int player) {
    if (player < 0 || player >= PlayerCount()) return;
    // Sized on first use; existing counts are kept and new places start at 0.
    hintsTaken.resize(std::size_t(PlayerCount()), 0);
    ++hintsTaken[std::size_t(player)];
}

std::vector<int> Match::HintsTaken() const {
    std::vector<int> out = hintsTaken;
    // Pads the copy, so two players without hints give {0, 0} and not an empty list.
    out.resize(std::size_t(PlayerCount()), 0);
    return out;
}

// ---- undo and redo

bool Match::CanUndo() const {
    // The input is also off during a pause or a review, so neither allows an undo.
    if (ended || !InputEnabled()) return false;
    // Only back to a person's turn: the computer's own moves alone are never taken back.
    return std::any_of(undoSteps.begin(), undoSteps.end(), [this](const UndoStep& s) { return !IsComputerSeat(s.player); });
}

bool Match::Undo() {
    if (!CanUndo() || !Board::Current()) return false;
    // Taken before any step is popped, as this is the position Redo returns to.
    RedoStep redo{Snapshot(), {}};
    // CanUndo has found a person's step, so the loop stops before the list runs empty. Steps of
    // person, computer, computer are popped from the back, and the person's step is the one shown.
    do {
        redo.undone.push_back(undoSteps.back());
        undoSteps.pop_back();
    } while (IsComputerSeat(redo.undone.back().player));
    Show(redo.undone.back());
    redoSteps.push_back(std::move(redo));
    onStateChanged.Invoke();
    return true;
}

bool Match::CanRedo() const { return !redoSteps.empty() && !ended && InputEnabled(); }

bool Match::Redo() {
    if (!CanRedo() || !Board::Current()) return false;
    RedoStep redo = std::move(redoSteps.back());
    redoSteps.pop_back();
    // The steps were stored last first, so walking them backwards restores their original order.
    for (auto it = redo.undone.rbegin(); it != redo.undone.rend(); ++it) undoSteps.push_back(*it);
    Show(redo.shown);
    onStateChanged.Invoke();
    return true;
}

Match::UndoStep Match::Snapshot() const {
    const Board* board = Board::Current();
    return {board ? board->State() : nullptr, currentPlayerIndex, PassCountForUndo(), movesShown};
}

void Match::Show(const UndoStep& step) {
    // Callers have checked that there is a board; it is used here without a test.
    Board* board = Board::Current();
    board->ClearPreview();
    preview = {};
    previewState = nullptr;
    board->SetState(step.state);
    analysisDirty = false;
    // Only the count changes. Moves past it stay in the list for a redo, until AddMove cuts them
    // off.
    movesShown = std::min(step.moves, moves.size());
    SetCurrentPlayerIndex(step.player);
    // Called last, so a match kind restores its own part on top of the restored position and turn.
    OnUndo(step);
}

// Call it before changing the board or the turn, since it stores both as they are now.
void Match::RememberForUndo() {
    if (Board* board = Board::Current()) {
        undoSteps.push_back({board->State(), currentPlayerIndex, PassCountForUndo(), movesShown});
        if (undoSteps.size() > MaxUndoSteps) undoSteps.erase(undoSteps.begin());
    }
    redoSteps.clear();
}

void Match::KeepOnlyLastUndo() {
    if (undoSteps.size() > 1) undoSteps.erase(undoSteps.begin(), undoSteps.end() - 1);
}

void Match::ForgetUndo() {
    undoSteps.clear();
    redoSteps.clear();
}

int Match::CapturedBy(int player) const {
    // The minimum keeps the count within the span, as first() requires.
    const std::span<const MatchMove> line = Moves().first(reviewing ? std::min(reviewed, movesShown) : movesShown);
    int total = 0;
    for (const MatchMove& move : line)
        if (move.player == player && !move.pass) total += move.captured;
    return total;
}

void Match::AddMove(MatchMove move) {
    // Drops moves that were undone: with 10 stored and 8 shown, two go and the new move becomes
    // the ninth. The redo steps pointing at them are cleared below.
    moves.resize(movesShown);
    moves.push_back(std::move(move));
    movesShown = moves.size();
    redoSteps.clear();
    // The stone a placement added is the last id its position handed out.
    std::unordered_map<std::int32_t, int> numbers;
    // Maps stone ids to move numbers counted from 1. A pass adds no stone, so counting it here
    // would overwrite the last stone's number with its own; it still uses up a number.
    for (std::size_t i = 0; i < moves.size(); ++i)
        if (!moves[i].pass && !moves[i].resign && moves[i].after) numbers[moves[i].after->NextStoneId() - 1] = int(i + 1);
    if (Board* board = Board::Current()) board->SetMoveNumbering(std::move(numbers));
}

bool Match::TryPlace(const BoardState& shown, engine::Vec2 position, BoardStatePtr& newState,
                     PlacementRefusal& refusal) {
    // Each callback renders the state it is given before reading from the caches, so this call
    // leaves analysisDirty set whenever an analysis ran.
    const bool accepted = shown.TryPlaceStone(
        currentPlayerIndex, position, [this](const BoardState& s) { return GetChainStats(s); },
        [this](const BoardState& s, engine::Vec2 p) { return GetChainLabelAtLogicalPosition(s, p); },
        [this](const BoardState& s) { return GetStoneChainLabels(s); }, newState, 1.0f);
    // The check returns only yes or no, so the reason is worked out afterwards by elimination: off
    // the board, then overlap, and whatever remains counts as NoLiberty.
    if (accepted)
        refusal = PlacementRefusal::None;
    else if (!OnBoard(shown, position))
        refusal = PlacementRefusal::OffBoard;
    else if (shown.HasStoneOverlap(position, -1))
        refusal = OverlapRefusal(shown, position);
    else
        refusal = PlacementRefusal::NoLiberty;
    return accepted;
}

void Match::RestoreShownAnalysis(Board& board) {
    if (!analysisDirty) return;
    if (board.HasPreview() && previewState)
        board.RefreshRendering(previewState);
    else
        board.RefreshRendering();
    analysisDirty = false;
}

void Match::ReportRefusal(engine::Vec2 position, PlacementRefusal reason) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayRefusedSound(RefusedVolume, 0.0f);
    onPlacementRefused.Invoke(position, reason);
}

// ---- analysis callbacks

std::vector<ChainStat> Match::GetChainStats(const BoardState& renderState) {
    // Rendered first, because the caches may still hold another position.
    AnalyzeState(&renderState);
    Board* board = Board::Current();
    if (!board || !board->Caches()) return {};
    return BoardUtility::GetChainStats(board->Caches());
}

std::int32_t Match::GetChainLabelAtLogicalPosition(const BoardState& renderState, engine::Vec2 position) {
    AnalyzeState(&renderState);
    Board* board = Board::Current();
    if (!board || !board->Caches()) return -1;
    return BoardUtility::GetChainLabelAtLogicalPosition(board->Caches(), &renderState, position);
}

std::vector<std::vector<std::int32_t>> Match::GetStoneChainLabels(const BoardState& renderState) {
    AnalyzeState(&renderState);
    Board* board = Board::Current();
    if (!board || !board->Caches()) return {};
    return BoardUtility::GetStoneChainLabels(board->Caches(), &renderState);
}

void Match::AnalyzeState(const BoardState* renderState) {
    Board* board = Board::Current();
    // Leaves before setting analysisDirty, as nothing has been written to the caches.
    if (!renderState || !board || !board->Caches() || !board->Caches()->isInitialized) return;
    std::vector<engine::Rgba> colors;
    const int n = std::min(PlayerCount(), BoardUtility::MaxPlayers);
    colors.reserve(std::size_t(n));
    // A colour's place in the list is its player's index, as with the stones.
    for (int i = 0; i < n; ++i) colors.push_back(playerInfos[std::size_t(i)].color);
    BoardUtility::RenderAnalysis(board->Caches(), renderState, colors);
    analysisDirty = true;
}

int Match::CountOpponentStones(const BoardState& state, int excludedPlayer) {
    int total = 0;
    for (int p = 0; p < state.PlayerCount(); ++p)
        if (p != excludedPlayer) total += int(state.GetStones(p).size());
    return total;
}

int Match::CountCapturedStones(const BoardState& oldState, const BoardState& newState, int placedPlayer) {
    // With three players, opponents' stones going from 8 + 6 to 8 + 3 give 14 - 11 = 3 captured.
    // The lower bound of 0 rules out a negative count.
    return std::max(0, CountOpponentStones(oldState, placedPlayer) - CountOpponentStones(newState, placedPlayer));
}

} // namespace game
