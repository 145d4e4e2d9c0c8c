#pragma once
// Plays a move record into the match that the game manager starts: it starts a traditional match
// with the record's players and size, waits until the match runs, then makes every move through
// the match (placements and passes, as the input would), so board, status rows and, for a
// finished record, the ending are what the players saw. Checked with TryReplay first: a record
// the rules refuse is not played at all.
//
// Optionally it then hovers the cursor over a point, so a preview stone shows.

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "ui/MoveRecord.h"

#include <optional>
#include <string>

namespace game {

class RecordPlayer : public engine::Component {
public:
    RecordPlayer(MoveRecord record, std::optional<engine::Vec2> hover = std::nullopt)
        : record(std::move(record)), hover(hover) {}

    // True once every move has been made.
    bool Done() const { return done; }

    // Checks the record and starts its match; false with `error` set when the record is refused
    // (nothing is started then) or there is no game manager.
    bool Begin(std::string& error);

    std::string ClassName() const override { return "RecordPlayer"; }

protected:
    void Update() override;

private:
    MoveRecord record;
    std::optional<engine::Vec2> hover;
    bool started = false;
    int framesWithScreen = 0;
    bool done = false;
};

// A short game on 13 lines of 2 to 4 players taking turns, for pictures and tests; `finished`
// adds the passes that end it.
MoveRecord DemoRecord(bool finished, int players = 2);

} // namespace game
