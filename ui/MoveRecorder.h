#pragma once
// The move record of the running traditional match and its saving. The record is made from the
// match itself when asked for: its line of play (every placement and pass, by a person or the
// computer), its seats and its seed; a move taken back is not in it, a move played again is.
//
// Saved records go to a folder of the user's data, never to the working folder:
//   TESSEL_RECORD_DIR when set, else $XDG_DATA_HOME/tessel/records (an absolute XDG_DATA_HOME),
//   else $HOME/.local/share/tessel/records; made when missing.
// A save writes a new file under a name of its own (tessel-YYYYmmdd-HHMMSS.json, with -2, -3, ...
// when that name is taken, also by another instance saving in the same second), whole or not at
// all (MoveRecord::TrySave). A failure is logged once, with the reason in both languages.

#include "engine/scene/Component.h"
#include "ui/MoveRecord.h"

#include <ctime>
#include <filesystem>
#include <string>

namespace game {

class Match;

class MoveRecorder : public engine::Component {
public:
    static constexpr int MaxNamesTried = 1000;

    // The record of the current match (empty, with two players, when there is none).
    MoveRecord Record() const;
    // Saves to `file`; false with `error` set when it cannot be written.
    bool Save(const std::filesystem::path& file, std::string& error) const { return Record().TrySave(file, error); }
    // Saves to a new file in RecordFolder(); returns its path, or empty with `error` set.
    std::filesystem::path SaveNew(std::string& error) const;

    // The record of `match`, which plays on a board of `boardSize` lines.
    static MoveRecord RecordOf(const Match& match, int boardSize);
    // The folder records are saved to; empty when none can be named (no home folder).
    static std::filesystem::path RecordFolder();
    // Saves `record` under a new name in `folder` made from the local time `when` (see above).
    static std::filesystem::path SaveInFolder(const MoveRecord& record, const std::filesystem::path& folder,
                                              std::time_t when, std::string& error);

    std::string ClassName() const override { return "MoveRecorder"; }
};

} // namespace game
