#pragma once
// Writes down the moves of the current traditional match as they are played (from its input's
// place and pass events, after the match has handled them: an accepted stone or a pass), so the
// match can be saved as a move record at any time.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "board/BoardState.h"
#include "ui/MoveRecord.h"

#include <filesystem>
#include <string>

namespace game {

class MatchInput;

class MoveRecorder : public engine::Component {
public:
    // The moves so far (players and size from the match and its board).
    const MoveRecord& Record() const { return record; }
    // Saves to `file`; false with `error` set when it cannot be written.
    bool Save(const std::filesystem::path& file, std::string& error) const { return record.TrySave(file, error); }
    // Saves to a new file named after the time in TESSEL_RECORD_DIR (else the working folder);
    // returns its path, or empty with `error` set.
    std::filesystem::path SaveNew(std::string& error) const;
    // The last move was taken back: it leaves the record.
    void DropLastMove();
    // The moves so far were made another way (a replayed record): the record starts from them.
    void ContinueFrom(const MoveRecord& played);

    std::string ClassName() const override { return "MoveRecorder"; }

protected:
    void OnFirstRun() override;
    void OnDestroy() override;

private:
    void AfterPlace();
    void AfterPass();

    MoveRecord record;
    BoardStatePtr lastState;
    engine::Ref<MatchInput> input;
    engine::EventHandle placeHandle = 0;
    engine::EventHandle passHandle = 0;
};

} // namespace game
