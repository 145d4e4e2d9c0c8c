/*
 * Feeds recorded moves into a running match over several frames. Begin checks the record and hands
 * over to Start, which sets up the match; from then on Update works in stages: wait for the match,
 * suspend its input, wait for its screen, play moves. Both a record that runs out and Stop end in
 * Finish, which gives the input back, and OnDestroy does so for a player that goes away in
 * between.
 */
#include "ui/RecordPlayer.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Language.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "match/Match.h"
#include "match/TraditionalMatch.h"
#include "match/ai/ComputerPlayers.h"
#include "tesselinput/InputCtrl.h"
#include "ui/MatchReview.h"
#include "ui/PauseMenuUi.h"
#include "ui/ScreenKit.h"

#include <fmt/format.h>

#include <array>
#include <chrono>

namespace game {
namespace {

// Set by Start and read by the static TakesPauseKey; a later Start replaces the earlier player
// here.
engine::Ref<RecordPlayer> playing; // the replay feeding moves, if any

} // namespace

bool RecordPlayer::Begin(std::string& error) {
    ReplayResult result;
    if (!TryReplay(record, result, error)) return false;
    return Start(error);
}

bool RecordPlayer::Start(std::string& error) {
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        error = "There is no game manager to play the record.";
        return false;
    }
    GameManager::SetMatchConfig({MatchMode::Traditional, record.playerCount, record.boardSize});
    // The seats as they were played, so the rows show who played (and the computer plays on).
    std::array<ai::Seat, 4> seats{ai::Seat::Person, ai::Seat::Person, ai::Seat::Person, ai::Seat::Person};
    // The record may list fewer or more than four seats: missing ones stay Person, extra ones are
    // ignored.
    for (std::size_t i = 0; i < record.seats.size() && i < seats.size(); ++i) seats[i] = record.seats[i];
    ai::ComputerPlayers::SetNextSeats(seats);
    if (record.seed)
        manager->StartMatch(*record.seed);
    else
        manager->StartMatch();
    started = true;
    playing = this;
    return true;
}

bool RecordPlayer::TakesPauseKey() {
    const RecordPlayer* p = playing.Get();
    // Stop sets `done` during the frame of the key press, so the frame number keeps that press
    // claimed even when the caller asks after Stop has run. A replay that ran out by itself leaves
    // stoppedFrame at -1.
    return p && (!p->done || p->stoppedFrame == engine::World::Current()->FrameCount());
}

void RecordPlayer::Stop() {
    if (!started || done) return;
    // Must be set before Finish, which reads it to skip the review and to choose the log line.
    stopped = true;
    stoppedFrame = World().FrameCount();
    Finish();
}

void RecordPlayer::Update() {
    if (!started || done) return;
    if (TesselInput::InputCtrl::GetButtonDown(PauseMenuUi::PauseKey)) {
        Stop();
        return;
    }
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->Starting() || !manager->Match()) return;
    Match& match = *manager->Match();
    // The computer's seats wait until the recorded moves are in.
    if (!feeding) {
        // Makes SuspendInput a single call, and tells Finish and OnDestroy whether there is input
        // to restore.
        feeding = true;
        match.SuspendInput();
    }
    // The match's screen (its rows, its recorder) first has its first frame.
    if (!match.Ui() || ++framesWithScreen < 2) return;
    if (!progressLine) ShowProgress();
    World().KeepFramesActive(); // the moves go in at the display's rate, not the idle one
    const auto start = std::chrono::steady_clock::now();
    // At 32 moves a frame, a record of 100 moves needs at least four frames (32, 32, 32, 4). An
    // empty record skips the loop and finishes below at once.
    for (int n = 0; n < MaxMovesPerFrame && next < record.moves.size(); ++n) {
        const RecordedMove& m = record.moves[next++];
        if (m.pass)
            match.Pass();
        else if (m.resign) {
            if (auto* traditional = dynamic_cast<TraditionalMatch*>(&match)) traditional->Resign();
        } else
            match.Place(m.position);
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > FrameBudgetSeconds) break;
    }
    if (engine::Text* text = progress.Get())
        text->SetText(engine::Pick(fmt::format("棋谱回放 {} / {} · Esc 停止", next, record.moves.size()),
                                   fmt::format("Replaying {} / {} · Esc to stop", next, record.moves.size()),
                                   fmt::format("棋谱回放 Replaying {} / {} · Esc 停止 stop", next, record.moves.size())));
    if (next == record.moves.size()) Finish();
}

void RecordPlayer::ShowProgress() {
    Match* match = Match::Current();
    engine::RectTransform* screen = match && match->Ui() ? match->Ui()->GetComponent<engine::RectTransform>() : nullptr;
    if (!screen) return;
    engine::RectTransform& line = ScreenKit::Rect(*screen, "Replay Progress");
    line.Place({0.5f, 1}, {0, -16}, {560, 36}, {0.5f, 1});
    ScreenKit::Fill(line, ScreenKit::Palette::Panel);
    progressLine = &line.Owner();
    progress = &ScreenKit::Label(line, "", 18);
}

void RecordPlayer::Finish() {
    done = true;
    if (engine::SceneObject* line = progressLine.Get()) World().Destroy(*line);
    progressLine = nullptr;
    progress = nullptr;
    Match* match = Match::Current();
    if (match && feeding) {
        match->RestoreInput(); // the computer's seats play on from here
        // Unlike the review, the hover also follows a stopped replay; both need `feeding`, so
        // stopping before the match runs gives neither.
        if (hover && !match->Ended()) match->HoverAt(*hover);
        if (reviewWhenDone && !stopped && match->Ui())
            if (auto* review = match->Ui()->GetComponent<MatchReview>()) review->OpenAtEnd();
    }
    if (stopped)
        engine::Log::Info(fmt::format("Replay stopped after {} of {} moves", next, record.moves.size()), this);
    else
        engine::Log::Info("Record played: " + std::to_string(record.moves.size()) + " moves", this);
}

void RecordPlayer::OnDestroy() {
    if (!done && feeding)
        if (Match* match = Match::Current()) match->RestoreInput();
}

// Turns go round by remainder, so `players` must not be 0. The passes carry on with whoever is
// next: after the 14 stones, 3 players are at 14 % 3 = 2, so players 2, 0 and 1 pass, 17 moves in
// all.
MoveRecord DemoRecord(bool finished, int players) {
    MoveRecord r;
    r.playerCount = players;
    r.boardSize = 13;
    const engine::Vec2 moves[] = {{3, 3}, {9, 9}, {9, 3}, {3, 9}, {6, 6}, {7, 7}, {4, 5}, {8, 5},
                                  {5, 9}, {9, 6}, {2, 6}, {10, 10}, {6, 3}, {6, 10}};
    int player = 0;
    for (engine::Vec2 p : moves) {
        r.moves.push_back({player, false, p});
        player = (player + 1) % players;
    }
    if (finished)
        for (int i = 0; i < players; ++i) {
            r.moves.push_back({player, true, {}});
            player = (player + 1) % players;
        }
    return r;
}

} // namespace game
