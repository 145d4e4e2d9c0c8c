#pragma once
// Plays a move record into the match that the game manager starts: it starts a traditional match
// with the record's players and size, waits until the match runs, then makes the moves through
// the match (placements and passes, as the input would), so board, status rows and, for a
// finished record, the ending are what the players saw. Checked with TryReplay first: a record
// the rules refuse is not played at all.
//
// A frame plays at most MaxMovesPerFrame moves and stops early once FrameBudgetSeconds are spent
// (one move at least), so a long record keeps the game responsive; a line on the match screen
// shows how far it is. Escape (the "Pause" key) stops the replay: the match stays at the last
// move played and goes on from there (the pause menu does not open for that press). The match's
// input is held while the moves go in.
//
// Optionally it then hovers the cursor over a point, so a preview stone shows, or opens the
// review of the match at its last move (MatchReview, what --replay does), so the player can step
// back through the record; a replay stopped with Escape opens no review.

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/MoveRecord.h"

#include <cstddef>
#include <optional>
#include <string>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

namespace game {

class RecordPlayer : public engine::Component {
public:
    static constexpr int MaxMovesPerFrame = 32;
    static constexpr double FrameBudgetSeconds = 0.008;

    RecordPlayer(MoveRecord record, std::optional<engine::Vec2> hover = std::nullopt)
        : record(std::move(record)), hover(hover) {}

    // True once every move has been made, or the replay was stopped.
    bool Done() const { return done; }
    bool Stopped() const { return stopped; }
    std::size_t MovesPlayed() const { return next; }
    std::size_t MoveCount() const { return record.moves.size(); }

    // Checks the record and starts its match; false with `error` set when the record is refused
    // (nothing is started then) or there is no game manager.
    bool Begin(std::string& error);
    // Starts the match of a record the caller has already replayed under the rules (TryReplay),
    // so a long record is not checked twice; false when there is no game manager.
    bool Start(std::string& error);
    // Stops feeding moves; the match stays where it is.
    void Stop();
    // Whether a replay that has played every move opens the review (off by default).
    void SetReviewWhenDone(bool value) { reviewWhenDone = value; }

    // Whether a replay in progress takes this frame's "Pause" press (so the pause menu leaves it).
    static bool TakesPauseKey();

    std::string ClassName() const override { return "RecordPlayer"; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowProgress();
    void Finish();

    MoveRecord record;
    std::optional<engine::Vec2> hover;
    bool reviewWhenDone = false;
    bool started = false;
    bool feeding = false;
    int framesWithScreen = 0;
    std::size_t next = 0;
    bool stopped = false;
    bool done = false;
    int stoppedFrame = -1;
    engine::Ref<engine::SceneObject> progressLine;
    engine::Ref<engine::Text> progress;
};

// A short game on 13 lines of 2 to 4 players taking turns, for pictures and tests; `finished`
// adds the passes that end it.
MoveRecord DemoRecord(bool finished, int players = 2);

} // namespace game
