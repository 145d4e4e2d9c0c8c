/*
 * Drives the computer's seats as a small state machine that LateUpdate steps: start a search, wait
 * for it, then hover and place the move, or pass at once. searchedState is null when nothing is
 * under way, and otherwise holds the snapshot that the search or hover belongs to. Cancel returns
 * to that idle state and waits for the worker.
 */
#include "match/ai/ComputerPlayers.h"

#include "engine/scene/World.h"
#include "match/Match.h"
#include "presentation/Board.h"

namespace game::ai {

bool ComputerPlayers::AnyComputer(const std::array<Seat, 4>& seats, int playerCount) {
    for (int i = 0; i < playerCount && i < 4; ++i)
        if (IsComputer(seats[std::size_t(i)])) return true;
    return false;
}

ComputerPlayers::ComputerPlayers(Match& m, std::vector<Seat> s, std::uint32_t seed) : match(m), seats(std::move(s)) {
    for (std::size_t i = 0; i < seats.size(); ++i) {
        // Each computer seat gets its own seed: with seed 1, seat 2 uses 3. The null entries keep
        // choosers indexed by player.
        choosers.push_back(IsComputer(seats[i]) ? std::make_unique<MoveChooser>(SeatStrength(seats[i]), seed + std::uint32_t(i))
                                                : nullptr);
    }
    m.SetSeats(seats);
    m.SetSeed(seed);
}

ComputerPlayers::~ComputerPlayers() { Cancel(); }

void ComputerPlayers::OnDisable() { Cancel(); }

void ComputerPlayers::OnDestroy() { Cancel(); }

void ComputerPlayers::Start(const BoardStatePtr& state, int player) {
    searchedState = state;
    searchedPlayer = player;
    hovering = false;
    search.Start(state, player, *choosers[std::size_t(player)], Played(), searchOverride);
}

void ComputerPlayers::Cancel() {
    search.Cancel();
    searchedState = nullptr;
    searchedPlayer = -1;
    hovering = false;
}

void ComputerPlayers::FollowLine(const Match& m, const BoardState& shown) {
    const auto moves = m.Moves();
    std::size_t same = 0;
    while (same < moves.size() && same < line.size() && line[same] == moves[same].after) ++same;
    // Keeps the shared beginning and replaces the rest. If line holds A, B, C and the match now
    // holds A, B, D, same is 2, C is dropped and D is added.
    line.resize(same);
    for (std::size_t i = same; i < moves.size(); ++i) line.push_back(moves[i].after);
    if (!start || start->PlayerCount() != shown.PlayerCount() || start->Size() != shown.Size())
        start = std::make_shared<BoardState>(shown.PlayerCount(), int(shown.Size()));
}

MatchPositions ComputerPlayers::Played() const {
    MatchPositions played;
    played.Add(start);
    for (const BoardStatePtr& s : line) played.Add(s); // a pass (null) adds nothing
    return played;
}

void ComputerPlayers::LateUpdate() {
    Match* m = match.Get();
    Board* board = Board::Current();
    if (!m || !board || m->Ended() || m->InputSuspended() || !m->InputEnabled()) {
        Cancel();
        return;
    }
    const int player = m->CurrentPlayerIndex();
    const BoardStatePtr shown = board->State();
    if (shown) FollowLine(*m, *shown);
    const bool computerTurn = player < int(seats.size()) && IsComputer(seats[std::size_t(player)]);
    if (!computerTurn || !shown) {
        Cancel();
        return;
    }
    World().KeepFramesActive(); // the player watches the computer think and show its move
    // States are compared by pointer, so a new state object cancels the search even if its stones
    // are the same.
    if (searchedState && (searchedState != shown || searchedPlayer != player)) Cancel();
    if (!searchedState) {
        Start(shown, player);
        return;
    }
    if (!search.Done()) return;
    search.Join();
    const MoveChoice& result = search.Result();
    if (result.pass) {
        // Cleared first, so the next computer turn starts a new search rather than finding this
        // finished one.
        searchedState = nullptr;
        m->Pass();
        return;
    }
    if (!hovering) {
        hovering = true;
        hoverLeft = PreviewSeconds;
        m->HoverAt(result.position);
        return;
    }
    // The countdown begins the frame after the hover: at 0.1 s a frame, 0.35 s runs out on the
    // fourth.
    hoverLeft -= World().DeltaTime();
    if (hoverLeft > 0.0f) return;
    searchedState = nullptr;
    hovering = false;
    m->Place(result.position);
    if (!m->LastPlacementSucceed()) m->Pass(); // never expected: the chooser tried it through the rules
}

} // namespace game::ai
