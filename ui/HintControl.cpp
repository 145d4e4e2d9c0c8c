/*
 * Gives the player a suggested move for the current position, or the advice to pass. Request
 * starts a search and remembers the position and player it is for; Update checks each frame that
 * both still hold, then joins the finished search and lets ShowResult mark the move. Two pairs of
 * fields carry the state: the searched pair belongs to the running search, the given pair to the
 * last hint shown.
 */
#include "ui/HintControl.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Language.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/TraditionalMatch.h"
#include "match/ai/MatchPositions.h"
#include "presentation/Board.h"
#include "presentation/HintMarker.h"
#include "tesselinput/InputCtrl.h"
#include "ui/TransientText.h"

#include <fmt/format.h>

namespace game {
namespace {

// The marker is looked up on the board's own object at each call, so callers must expect null when
// there is no board or it carries no marker.
HintMarker* Marker() {
    Board* board = Board::Current();
    return board ? board->Owner().GetComponent<HintMarker>() : nullptr;
}

bool AnyComputerSeat(const Match& m) {
    for (int p = 0; p < m.PlayerCount(); ++p)
        if (m.IsComputerSeat(p)) return true;
    return false;
}

// The positions of the match's line of play, from its start, so the hint repeats none of them.
ai::MatchPositions Played(const Match& m) {
    // The start position is added apart from the moves, since each move brings only the position
    // after it: three moves give four entries.
    ai::MatchPositions played;
    played.Add(m.PositionAfter(0));
    for (const MatchMove& move : m.Moves()) played.Add(move.after);
    return played;
}

} // namespace

HintControl::HintControl(engine::Button* hintButton, engine::Text* noteText) : button(hintButton), note(noteText) {}

HintControl::~HintControl() { Cancel(); }

void HintControl::OnDisable() { Cancel(); }

void HintControl::OnDestroy() { Cancel(); }

// One hint is given per position and turn: the last line refuses a repeat until the board's state
// or the player changes. With hintsVsComputer off, a single computer seat rules hints out for
// every player.
bool HintControl::Available() const {
    const auto* m = Match::Get<TraditionalMatch>();
    const Board* board = Board::Current();
    if (!m || !board || m->Ended() || m->Reviewing() || !m->InputEnabled()) return false;
    const int player = m->CurrentPlayerIndex();
    if (m->IsComputerSeat(player) || (!hintsVsComputer && AnyComputerSeat(*m))) return false;
    return !(board->State() == givenState && player == givenPlayer);
}

bool HintControl::Request() {
    if (Searching() || !Available()) return false;
    // Available() has just found a match and a board, which the dereferences here rely on.
    const Match& m = *Match::Current();
    const BoardStatePtr state = Board::Current()->State();
    const int player = m.CurrentPlayerIndex();
    // Made at the first request with that match's seed, then kept for later requests.
    if (!chooser) chooser = std::make_unique<ai::MoveChooser>(ai::Strength::Medium, m.Seed());
    searchedState = state;
    searchedPlayer = player;
    search.Start(state, player, *chooser, Played(m), searchOverride);
    return true;
}

// Reached from OnDisable, OnDestroy and the destructor in turn, so it must bear repeated calls.
// The given pair is kept, so cancelling does not allow a second hint for the same position.
void HintControl::Cancel() {
    search.Cancel();
    searchedState = nullptr;
    searchedPlayer = -1;
}

void HintControl::ShowResult() {
    Match* m = Match::Current();
    if (!m) return;
    // Recorded for a pass as well, so asking again in the same position neither searches nor
    // counts another hint.
    givenState = searchedState;
    givenPlayer = searchedPlayer;
    m->CountHint(givenPlayer);
    const std::string who =
        givenPlayer < int(m->PlayerInfos().size()) ? m->PlayerInfos()[std::size_t(givenPlayer)].name : std::to_string(givenPlayer);
    const ai::MoveChoice& result = search.Result();
    if (result.pass) {
        // A TransientText above the note shows the advice for a limited time; without one, the
        // plain text is set and nothing here clears it.
        if (engine::Text* line = note.Get()) {
            if (auto* transient = line->Owner().GetComponentInParent<TransientText>())
                transient->Show(engine::Tr(PassText, EnglishPassText), PassTextSeconds);
            else
                line->SetText(engine::Words(PassText, EnglishPassText));
        }
        engine::Log::Info(fmt::format("Hint for {}: pass", who), this);
    } else {
        if (HintMarker* marker = Marker()) marker->Show(result.position, givenPlayer);
        engine::Log::Info(fmt::format("Hint for {}: ({:g}, {:g})", who, result.position.x, result.position.y), this);
    }
    searchedState = nullptr;
    searchedPlayer = -1;
}

void HintControl::Update() {
    Match* m = Match::Current();
    const Board* board = Board::Current();
    if (Searching()) {
        // Tested before Done(), so a result that arrives in the same frame as a move is dropped
        // and not shown for the wrong position.
        const bool stale = !m || !board || m->Ended() || m->Reviewing() || !m->InputEnabled() ||
                           board->State() != searchedState || m->CurrentPlayerIndex() != searchedPlayer;
        if (stale)
            Cancel();
        else if (search.Done()) {
            // The search is joined before ShowResult reads its result.
            search.Join();
            ShowResult();
        } else
            World().KeepFramesActive(); // the player waits for the hint
    }
    // A hint holds for its position and turn only.
    if (HintMarker* marker = Marker(); marker && marker->Shown())
        if (!m || !board || board->State() != givenState || m->CurrentPlayerIndex() != givenPlayer || m->Reviewing())
            marker->Hide();
    const engine::DeviceInput& in = engine::DeviceInput::Current();
    // Request makes its own checks, so a key press at a wrong moment does nothing.
    if (in.GetKeyDown(engine::KeyCode::H) || TesselInput::InputCtrl::GetButtonDown(HintKey)) Request();
    if (engine::Button* b = button.Get()) {
        // Worked out after the request, so the button goes dead in the very frame a search starts.
        const bool can = !Searching() && Available();
        if (b->Interactable() != can) b->SetInteractable(can);
    }
}

} // namespace game
