#include "ui/MoveRecorder.h"

#include "engine/core/Log.h"
#include "match/Match.h"
#include "matchinput/MatchInput.h"
#include "presentation/Board.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace game {

void MoveRecorder::OnFirstRun() {
    Match* m = Match::Current();
    Board* board = Board::Current();
    if (!m || !board || !m->Input()) return;
    record.playerCount = m->PlayerCount();
    record.boardSize = int(board->State()->Size());
    lastState = board->State();
    input = m->Input();
    engine::Ref<MoveRecorder> self(*this);
    // Added after the match's own handlers, so these see what the match made of the event.
    placeHandle = input->OnPlace.Add([self](engine::Vec2) {
        if (self) self->AfterPlace();
    });
    passHandle = input->OnPass.Add([self] {
        if (self) self->AfterPass();
    });
}

void MoveRecorder::OnDestroy() {
    if (MatchInput* in = input.Get()) {
        in->OnPlace.Remove(placeHandle);
        in->OnPass.Remove(passHandle);
    }
}

void MoveRecorder::AfterPlace() {
    Board* board = Board::Current();
    if (!board || board->State() == lastState) return; // refused: nothing was played
    const BoardStatePtr now = board->State();
    for (int p = 0; p < now->PlayerCount() && lastState; ++p) {
        // Captures take only other players' stones: the mover is the one who has one more.
        if (now->GetStones(p).size() > lastState->GetStones(p).size()) {
            record.moves.push_back({p, false, now->GetStones(p).back().position});
            break;
        }
    }
    lastState = now;
}

void MoveRecorder::AfterPass() {
    Match* m = Match::Current();
    if (!m || m->PlayerCount() <= 0) return;
    const int n = m->PlayerCount();
    // The last pass of a round ends the match without stepping the turn.
    const int mover = m->Ended() ? m->CurrentPlayerIndex() : (m->CurrentPlayerIndex() + n - 1) % n;
    record.moves.push_back({mover, true, {}});
}

void MoveRecorder::DropLastMove() {
    if (!record.moves.empty()) record.moves.pop_back();
    if (Board* board = Board::Current()) lastState = board->State();
}

void MoveRecorder::ContinueFrom(const MoveRecord& played) {
    record = played;
    if (Board* board = Board::Current()) lastState = board->State();
}

std::filesystem::path MoveRecorder::SaveNew(std::string& error) const {
    const char* dir = std::getenv("TESSEL_RECORD_DIR");
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "tessel-%Y%m%d-%H%M%S.json", &local);
    const std::filesystem::path file = (dir && *dir ? std::filesystem::path(dir) : std::filesystem::path()) / name;
    if (!Save(file, error)) return {};
    engine::Log::Info("Move record saved: " + file.string(), this);
    return file;
}

} // namespace game
