#include "ui/RecordPlayer.h"

#include "engine/core/Log.h"
#include "match/GameManager.h"
#include "match/Match.h"
#include "match/ai/ComputerPlayers.h"

#include <array>

namespace game {

bool RecordPlayer::Begin(std::string& error) {
    ReplayResult result;
    if (!TryReplay(record, result, error)) return false;
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        error = "There is no game manager to play the record.";
        return false;
    }
    GameManager::SetMatchConfig({MatchMode::Traditional, record.playerCount, record.boardSize});
    // The seats as they were played, so the rows show who played (and the computer plays on).
    std::array<ai::Seat, 4> seats{ai::Seat::Person, ai::Seat::Person, ai::Seat::Person, ai::Seat::Person};
    for (std::size_t i = 0; i < record.seats.size() && i < seats.size(); ++i) seats[i] = record.seats[i];
    ai::ComputerPlayers::SetNextSeats(seats);
    if (record.seed)
        manager->StartMatch(*record.seed);
    else
        manager->StartMatch();
    started = true;
    return true;
}

void RecordPlayer::Update() {
    if (!started || done) return;
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->Starting() || !manager->Match()) return;
    Match& match = *manager->Match();
    // The computer's seats wait until every recorded move is in.
    match.SuspendInput();
    // The match's screen (its rows, its recorder) first has its first frame.
    if (!match.Ui() || ++framesWithScreen < 2) return;
    for (const RecordedMove& m : record.moves) {
        if (m.pass)
            match.Pass();
        else
            match.Place(m.position);
    }
    match.RestoreInput();
    if (hover && !match.Ended()) match.HoverAt(*hover);
    done = true;
    engine::Log::Info("Record played: " + std::to_string(record.moves.size()) + " moves", this);
}

MoveRecord DemoRecord(bool finished) {
    MoveRecord r;
    r.playerCount = 2;
    r.boardSize = 13;
    const engine::Vec2 moves[] = {{3, 3}, {9, 9}, {9, 3}, {3, 9}, {6, 6}, {7, 7}, {4, 5}, {8, 5},
                                  {5, 9}, {9, 6}, {2, 6}, {10, 10}, {6, 3}, {6, 10}};
    int player = 0;
    for (engine::Vec2 p : moves) {
        r.moves.push_back({player, false, p});
        player = 1 - player;
    }
    if (finished) {
        r.moves.push_back({player, true, {}});
        r.moves.push_back({1 - player, true, {}});
    }
    return r;
}

} // namespace game
