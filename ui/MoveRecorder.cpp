/*
 * Snapshots the running match as a MoveRecord and writes it to a fresh JSON file. SaveNew drives
 * the whole path: Record reads the current match and board, RecordFolder picks a folder from the
 * environment, and SaveInFolder finds a free name and writes. RecordOf and SaveInFolder work from
 * their arguments alone and keep no state between calls. An empty path is the failure signal from
 * SaveInFolder and SaveNew, with the reason left in `error`.
 */
#include "ui/MoveRecorder.h"

#include "engine/core/FileWrite.h"
#include "engine/core/Log.h"
#include "match/Match.h"
#include "presentation/Board.h"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>

namespace game {

MoveRecord MoveRecorder::RecordOf(const Match& match, int boardSize) {
    MoveRecord r;
    r.playerCount = match.PlayerCount();
    r.boardSize = boardSize;
    r.seats = match.Seats();
    // Leaves exactly one seat per player: a four-player match that lists two seats gains two
    // Person entries, and surplus seats are cut off.
    r.seats.resize(std::size_t(match.PlayerCount()), ai::Seat::Person);
    r.seed = match.Seed();
    // A pass or a resignation is recorded with a default position, so nothing the match holds
    // there can be read as a placement.
    for (const MatchMove& m : match.Moves())
        r.moves.push_back({m.player, m.pass, m.pass || m.resign ? engine::Vec2{} : m.position, m.resign});
    return r;
}

MoveRecord MoveRecorder::Record() const {
    const Match* m = Match::Current();
    const Board* board = Board::Current();
    if (!m || !board) return {};
    return RecordOf(*m, int(board->State()->Size()));
}

std::filesystem::path MoveRecorder::RecordFolder() {
    if (const char* dir = std::getenv("TESSEL_RECORD_DIR"); dir && *dir) return dir;
    const std::filesystem::path tail = std::filesystem::path("tessel") / "records";
    // A relative XDG_DATA_HOME is passed over for HOME, since it would resolve against the working
    // folder.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data && std::filesystem::path(data).is_absolute())
        return std::filesystem::path(data) / tail;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / tail;
    return {};
}

std::filesystem::path MoveRecorder::SaveInFolder(const MoveRecord& record, const std::filesystem::path& folder,
                                                 std::time_t when, std::string& error) {
    if (folder.empty()) {
        error = MoveRecord::SaveErrorText("tessel-….json", ENOENT) + " (HOME is not set)";
        return {};
    }
    // With an error_code the call reports failure instead of throwing, and a folder that already
    // exists counts as success.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = MoveRecord::SaveErrorText(folder, ec.value());
        return {};
    }
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "tessel-%Y%m%d-%H%M%S", &local);
    const std::string text = record.ToJson();
    for (int n = 1; n <= MaxNamesTried; ++n) {
        const std::filesystem::path file = folder / (n == 1 ? fmt::format("{}.json", stamp) : fmt::format("{}-{}.json", stamp, n));
        // The write itself refuses an existing file, so no gap opens between checking a name and
        // taking it.
        const engine::FileWriteResult written = engine::WriteWholeFile(file, text, engine::FileReplace::NoReplace);
        if (written) return file;
        // Only a taken name is worth another try; other errors end the search at once.
        if (written.error != EEXIST) {
            error = MoveRecord::SaveErrorText(file, written.error);
            return {};
        }
    }
    error = MoveRecord::SaveErrorText(folder / fmt::format("{}.json", stamp), EEXIST);
    return {};
}

std::filesystem::path MoveRecorder::SaveNew(std::string& error) const {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::filesystem::path file = SaveInFolder(Record(), RecordFolder(), now, error);
    if (file.empty())
        engine::Log::Warning(error, this);
    else
        engine::Log::Info("Move record saved: " + file.string(), this);
    return file;
}

} // namespace game
