/*
 * Turns a match record into JSON and back, and replays it under the placement rules. Loading goes
 * through TryLoad, which checks the file's size and hands the text to TryParse; the small readers
 * below check one field each and stop at the first fault. TryParse proves only the form of a
 * record; whether its moves are legal and in turn is settled by TryReplay. Both build their result
 * in a local object and move it to the caller at the end, so a failure leaves the caller's object
 * as it was.
 */
#include "ui/MoveRecord.h"

#include "board/AnalysisCallbacks.h"
#include "board/BoardUtility.h"
#include "engine/core/FileWrite.h"
#include "engine/text/Language.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

namespace game {
namespace {

using nlohmann::json;

// Written by ToJson and demanded by TryParse, so changing either tag makes existing files
// unreadable.
constexpr const char* GameTag = "tessel";
constexpr const char* ModeTag = "traditional";

// A whole number from min to max, written as an integer or as a float with nothing after the
// point ("2.0"). A number out of range is named as the file writes it.
bool ReadInt(const json& o, const char* key, int min, int max, int& out, std::string& error, const std::string& where) {
    const auto it = o.find(key);
    const bool whole = it != o.end() && (it->is_number_integer() ||
                                         (it->is_number_float() && std::trunc(it->get<double>()) == it->get<double>()));
    if (!whole) {
        error = fmt::format("{}: \"{}\" must be a whole number.", where, key);
        return false;
    }
    bool inRange = false;
    // Asked first because the library counts unsigned numbers as integers too. Read as a signed
    // 64-bit value, 18446744073709551615 would become -1. The comparison with max comes before the
    // cast to std::int64_t, which therefore fits.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        inRange = max >= 0 && v <= std::uint64_t(max) && std::int64_t(v) >= min;
    } else if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        inRange = v >= min && v <= max;
    } else {
        const double v = it->get<double>();
        inRange = v >= min && v <= max;
    }
    if (!inRange) {
        error = fmt::format("{}: \"{}\" is {}, it must be from {} to {}.", where, key, it->dump(), min, max);
        return false;
    }
    // Reached only once the value is known to lie between min and max, since casting a double such
    // as 1e300 to int is undefined. `out` stays untouched on the failing paths.
    out = it->is_number_float() ? int(it->get<double>()) : int(it->get<std::int64_t>());
    return true;
}

// A coordinate on the board's square: 0 to size - 1 (a match never places a stone past its lines).
bool ReadCoordinate(const json& o, const char* key, int boardSize, float& out, std::string& error, const std::string& where) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number()) {
        error = fmt::format("{}: \"{}\" must be a number.", where, key);
        return false;
    }
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e6) {
        error = fmt::format("{}: \"{}\" is not a usable coordinate.", where, key);
        return false;
    }
    if (v < 0 || float(v) > float(boardSize - 1)) {
        error = fmt::format("{}: \"{}\" is {}, off the board's lines (0 to {}).", where, key, it->dump(), boardSize - 1);
        return false;
    }
    out = float(v);
    return true;
}

// Reads the player first, then the two flags, and asks for coordinates only when neither flag is
// true. "pass": false is thus the same as leaving it out, and an x or y beside a pass is ignored.
// `out` may be partly filled on failure; TryParse then discards it.
bool ReadMove(const json& m, int playerCount, int boardSize, RecordedMove& out, std::string& error, const std::string& where) {
    if (!m.is_object()) {
        error = where + ": a move must be an object.";
        return false;
    }
    if (!ReadInt(m, "player", 0, playerCount - 1, out.player, error, where)) return false;
    if (const auto it = m.find("pass"); it != m.end()) {
        if (!it->is_boolean()) {
            error = where + ": \"pass\" must be true or false.";
            return false;
        }
        out.pass = it->get<bool>();
    }
    if (const auto it = m.find("resign"); it != m.end()) {
        if (!it->is_boolean()) {
            error = where + ": \"resign\" must be true or false.";
            return false;
        }
        out.resign = it->get<bool>();
    }
    if (out.pass && out.resign) {
        error = where + ": a move is a pass or a resignation, not both.";
        return false;
    }
    if (out.pass || out.resign) return true;
    return ReadCoordinate(m, "x", boardSize, out.position.x, error, where) &&
           ReadCoordinate(m, "y", boardSize, out.position.y, error, where);
}

// Needs playerCount to have been read already, since the list must have exactly that many entries.
// Without the field `out` stays empty, which stands for persons in all seats. Entries are
// appended, so the caller must pass an empty list.
bool ReadSeats(const json& doc, int playerCount, std::vector<ai::Seat>& out, std::string& error) {
    const auto it = doc.find("seats");
    if (it == doc.end()) return true;
    if (!it->is_array() || it->size() != std::size_t(playerCount)) {
        error = fmt::format("The record: \"seats\" must be a list of {} seats.", playerCount);
        return false;
    }
    for (const json& seat : *it) {
        const std::optional<ai::Seat> s = seat.is_string() ? ai::SeatFromKey(seat.get<std::string>()) : std::nullopt;
        if (!s) {
            error = "The record: a seat must be \"person\", \"easy\", \"medium\" or \"hard\".";
            return false;
        }
        out.push_back(*s);
    }
    return true;
}

bool ReadSeed(const json& doc, std::optional<std::uint32_t>& out, std::string& error) {
    const auto it = doc.find("seed");
    if (it == doc.end()) return true;
    // The range is checked in 64 bits before narrowing: 4294967296 is refused here, where a plain
    // cast would turn it into 0.
    if (!it->is_number_unsigned() || it->get<std::uint64_t>() > 0xFFFFFFFFu) {
        error = "The record: \"seed\" must be a whole number from 0 to 4294967295.";
        return false;
    }
    out = std::uint32_t(it->get<std::uint64_t>());
    return true;
}

// The reason in Chinese for the errors a save meets; the system's own text stands beside it.
const char* ChineseReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return "没有写入权限";
    case EROFS: return "只读的文件系统";
    case ENOSPC: return "磁盘空间已满";
    case EDQUOT: return "超出磁盘配额";
    // Saving creates the file itself, so a path that is not found points to the folder.
    case ENOENT:
    case ENOTDIR: return "文件夹不存在";
    case EEXIST: return "同名文件已存在";
    case ENAMETOOLONG: return "路径太长";
    case EIO: return "读写出错";
    default: return "系统错误";
    }
}

} // namespace

std::string MoveRecord::SaveErrorText(const std::filesystem::path& file, int error) {
    return engine::Tr(fmt::format("棋谱未能保存：{}", ChineseReason(error)),
                      fmt::format("Cannot write the record {}: {}.", file.string(), engine::SystemErrorText(error)));
}

std::string MoveRecord::ToJson() const {
    // Made an array explicitly, so that a record without moves is written as "moves": [] and not
    // as null, which TryParse would refuse.
    json moveList = json::array();
    for (const RecordedMove& m : moves) {
        if (m.pass)
            moveList.push_back({{"player", m.player}, {"pass", true}});
        else if (m.resign)
            moveList.push_back({{"player", m.player}, {"resign", true}});
        else
            moveList.push_back({{"player", m.player}, {"x", m.position.x}, {"y", m.position.y}});
    }
    // The library's default object keeps its keys sorted, so the file lists them alphabetically
    // whatever the order of insertion here.
    json doc{{"game", GameTag}, {"mode", ModeTag}, {"players", playerCount}, {"size", boardSize}};
    // An empty list and an unknown seed are left out, not written as empty values. They read back
    // as empty again, so a record equals itself after a round trip.
    if (!seats.empty()) {
        json seatList = json::array();
        for (ai::Seat s : seats) seatList.push_back(std::string(ai::SeatKey(s)));
        doc["seats"] = seatList;
    }
    if (seed) doc["seed"] = *seed;
    doc["moves"] = moveList;
    return doc.dump(1) + "\n";
}

bool MoveRecord::TryParse(std::string_view text, MoveRecord& out, std::string& error) {
    // With exceptions turned off, bad text gives a discarded value instead of a throw, and the
    // next check turns that into an error line.
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "The record is not valid JSON.";
        return false;
    }
    if (!doc.is_object()) {
        error = "The record must be a JSON object.";
        return false;
    }
    // Comparing with a string is also fine if the field holds another type: a number or a list is
    // simply unequal and gets the same message.
    if (const auto it = doc.find("game"); it == doc.end() || *it != GameTag) {
        error = "The record is not a Tessel match record (\"game\" must be \"tessel\").";
        return false;
    }
    if (const auto it = doc.find("mode"); it != doc.end() && *it != ModeTag) {
        error = "Only traditional matches are recorded (\"mode\" must be \"traditional\").";
        return false;
    }
    MoveRecord r;
    // Player count and board size come first because seats and moves are checked against them.
    if (!ReadInt(doc, "players", 2, 4, r.playerCount, error, "The record")) return false;
    if (!ReadInt(doc, "size", MatchConfig::MinBoardSize, MatchConfig::MaxBoardSize, r.boardSize, error, "The record"))
        return false;
    if (!ReadSeats(doc, r.playerCount, r.seats, error) || !ReadSeed(doc, r.seed, error)) return false;
    const auto moves = doc.find("moves");
    if (moves == doc.end() || !moves->is_array()) {
        error = "The record: \"moves\" must be a list.";
        return false;
    }
    // Checked before reserve, so the number of moves in a file cannot ask for an arbitrary amount
    // of memory.
    if (moves->size() > MaxMoves) {
        error = fmt::format("The record has {} moves, more than {}.", moves->size(), MaxMoves);
        return false;
    }
    r.moves.reserve(moves->size());
    for (std::size_t i = 0; i < moves->size(); ++i) {
        RecordedMove m;
        if (!ReadMove((*moves)[i], r.playerCount, r.boardSize, m, error, fmt::format("Move {}", i + 1))) return false;
        r.moves.push_back(m);
    }
    out = std::move(r);
    return true;
}

bool MoveRecord::TryLoad(const std::filesystem::path& file, MoveRecord& out, std::string& error) {
    std::error_code ec;
    // The size is asked for before anything is read; the limit of 8u << 20 is 8388608 bytes. This
    // call also reports a file that does not exist, with the system's reason.
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec) {
        error = fmt::format("Cannot read the record {}: {}.", file.string(), ec.message());
        return false;
    }
    if (bytes > MaxFileBytes) {
        error = fmt::format("The record {} is too large ({} bytes).", file.string(), bytes);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        error = fmt::format("Cannot read the record {}.", file.string());
        return false;
    }
    // An empty file gets this far with empty text and is refused by TryParse as invalid JSON. The
    // file's name is put in front of whatever TryParse reports.
    if (!TryParse(text.str(), out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

// NoReplace makes an existing file an error, reported like other failures. `error` is left alone
// on success.
bool MoveRecord::TrySave(const std::filesystem::path& file, std::string& error) const {
    const engine::FileWriteResult written = engine::WriteWholeFile(file, ToJson(), engine::FileReplace::NoReplace);
    if (!written) error = SaveErrorText(file, written.error);
    return written.ok;
}

bool TryReplay(const MoveRecord& record, ReplayResult& out, std::string& error) {
    // Checked again because a record can also be filled in by code without passing through
    // TryParse. The turn arithmetic divides by playerCount, so 0 must not get past this point.
    if (record.playerCount < 2 || record.playerCount > 4 || record.boardSize < MatchConfig::MinBoardSize ||
        record.boardSize > MatchConfig::MaxBoardSize) {
        error = "The record's players or size are out of range.";
        return false;
    }
    std::unique_ptr<BaseCaches> caches = BoardUtility::CreateCaches();
    BoardUtility::Initialize(caches.get());
    // Disposes the caches on every way out of the function. It is declared after the unique_ptr
    // and so destroyed before it, which means Dispose still finds the object alive.
    struct Dispose {
        BaseCaches* c;
        ~Dispose() { BoardUtility::Dispose(c); }
    } dispose{caches.get()};
    // The territory colours do not matter to the rules.
    const std::vector<engine::Rgba> colours(std::size_t(record.playerCount), engine::Rgba{1, 1, 1, 1});
    const AnalysisCallbacks cb = AnalysisCallbacks::For(caches.get(), colours);

    ReplayResult r;
    r.state = std::make_shared<BoardState>(record.playerCount, record.boardSize);
    r.resigned.assign(std::size_t(record.playerCount), false);
    int playersIn = record.playerCount;
    // The turn goes to the next player still in.
    auto step = [&] {
        // Skips players who have resigned: with four players and player 1 out, the turn goes from
        // 0 to 2. The loop is bounded by the player count, so it ends even if nobody is left to
        // find.
        for (int n = 0; n < record.playerCount; ++n) {
            r.currentPlayer = (r.currentPlayer + 1) % record.playerCount;
            if (!r.resigned[std::size_t(r.currentPlayer)]) break;
        }
    };
    for (std::size_t i = 0; i < record.moves.size(); ++i) {
        const RecordedMove& m = record.moves[i];
        const std::string where = fmt::format("Move {}", i + 1);
        if (r.ended) {
            error = where + " comes after the match ended.";
            return false;
        }
        // Besides the order of play this guards the code below: the current player is in range and
        // has not resigned, so m.player is a valid index into r.resigned and nobody resigns twice.
        if (m.player != r.currentPlayer) {
            error = fmt::format("{} is by player {}, but it is player {}'s turn.", where, m.player, r.currentPlayer);
            return false;
        }
        if (m.pass) {
            // With two players the first pass gives 1 and hands over the turn, and the second
            // gives 2 and ends the match. The turn does not move on after the end, so
            // currentPlayer stays with the last to act.
            if (++r.passCount >= playersIn)
                r.ended = true;
            else
                step();
            continue;
        }
        if (m.resign) {
            r.resigned[std::size_t(m.player)] = true;
            --playersIn;
            // A resignation neither adds to the passes nor clears them. If two of three players
            // have passed and the third resigns, playersIn drops to 2, which the 2 passes already
            // reach, and the match ends there.
            if (playersIn == 1 || r.passCount >= playersIn)
                r.ended = true;
            else
                step();
            continue;
        }
        BoardStatePtr next;
        // The new position arrives in `next`, and r.state is replaced only after success. The
        // callbacks work on the caches made above, which must stay alive until the last move is
        // played.
        if (!r.state->TryPlaceStone(m.player, m.position, cb.getChainStats, cb.getChainLabelAtLogicalPosition,
                                    cb.getStoneChainLabels, next)) {
            error = fmt::format("{}: the stone at ({}, {}) is not allowed by the rules.", where, m.position.x, m.position.y);
            return false;
        }
        r.state = next;
        // Only passes in an unbroken run end a match, so a placed stone starts the count again.
        r.passCount = 0;
        step();
    }
    out = std::move(r);
    return true;
}

} // namespace game
