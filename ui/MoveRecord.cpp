#include "ui/MoveRecord.h"

#include "board/AnalysisCallbacks.h"
#include "board/BoardUtility.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

namespace game {
namespace {

using nlohmann::json;

constexpr const char* GameTag = "tessel";
constexpr const char* ModeTag = "traditional";

bool ReadInt(const json& o, const char* key, int min, int max, int& out, std::string& error, const std::string& where) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) {
        error = fmt::format("{}: \"{}\" must be a whole number.", where, key);
        return false;
    }
    const auto v = it->get<std::int64_t>();
    if (v < min || v > max) {
        error = fmt::format("{}: \"{}\" is {}, it must be from {} to {}.", where, key, v, min, max);
        return false;
    }
    out = int(v);
    return true;
}

bool ReadCoordinate(const json& o, const char* key, float& out, std::string& error, const std::string& where) {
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
    out = float(v);
    return true;
}

bool ReadMove(const json& m, int playerCount, RecordedMove& out, std::string& error, const std::string& where) {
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
    if (out.pass) return true;
    return ReadCoordinate(m, "x", out.position.x, error, where) && ReadCoordinate(m, "y", out.position.y, error, where);
}

} // namespace

std::string MoveRecord::ToJson() const {
    json moveList = json::array();
    for (const RecordedMove& m : moves) {
        if (m.pass)
            moveList.push_back({{"player", m.player}, {"pass", true}});
        else
            moveList.push_back({{"player", m.player}, {"x", m.position.x}, {"y", m.position.y}});
    }
    const json doc{{"game", GameTag}, {"mode", ModeTag}, {"players", playerCount}, {"size", boardSize}, {"moves", moveList}};
    return doc.dump(1) + "\n";
}

bool MoveRecord::TryParse(std::string_view text, MoveRecord& out, std::string& error) {
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "The record is not valid JSON.";
        return false;
    }
    if (!doc.is_object()) {
        error = "The record must be a JSON object.";
        return false;
    }
    if (const auto it = doc.find("game"); it == doc.end() || *it != GameTag) {
        error = "The record is not a Tessel match record (\"game\" must be \"tessel\").";
        return false;
    }
    if (const auto it = doc.find("mode"); it != doc.end() && *it != ModeTag) {
        error = "Only traditional matches are recorded (\"mode\" must be \"traditional\").";
        return false;
    }
    MoveRecord r;
    if (!ReadInt(doc, "players", 2, 4, r.playerCount, error, "The record")) return false;
    if (!ReadInt(doc, "size", MinBoardSize, MaxBoardSize, r.boardSize, error, "The record")) return false;
    const auto moves = doc.find("moves");
    if (moves == doc.end() || !moves->is_array()) {
        error = "The record: \"moves\" must be a list.";
        return false;
    }
    if (moves->size() > MaxMoves) {
        error = fmt::format("The record has {} moves, more than {}.", moves->size(), MaxMoves);
        return false;
    }
    r.moves.reserve(moves->size());
    for (std::size_t i = 0; i < moves->size(); ++i) {
        RecordedMove m;
        if (!ReadMove((*moves)[i], r.playerCount, m, error, fmt::format("Move {}", i + 1))) return false;
        r.moves.push_back(m);
    }
    out = std::move(r);
    return true;
}

bool MoveRecord::TryLoad(const std::filesystem::path& file, MoveRecord& out, std::string& error) {
    std::error_code ec;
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
    if (!TryParse(text.str(), out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

bool MoveRecord::TrySave(const std::filesystem::path& file, std::string& error) const {
    std::ofstream outFile(file, std::ios::binary | std::ios::trunc);
    outFile << ToJson();
    outFile.close();
    if (!outFile) {
        error = fmt::format("Cannot write the record {}.", file.string());
        return false;
    }
    return true;
}

bool TryReplay(const MoveRecord& record, ReplayResult& out, std::string& error) {
    if (record.playerCount < 2 || record.playerCount > 4 || record.boardSize < MoveRecord::MinBoardSize ||
        record.boardSize > MoveRecord::MaxBoardSize) {
        error = "The record's players or size are out of range.";
        return false;
    }
    std::unique_ptr<BaseCaches> caches = BoardUtility::CreateCaches();
    BoardUtility::Initialize(caches.get());
    struct Dispose {
        BaseCaches* c;
        ~Dispose() { BoardUtility::Dispose(c); }
    } dispose{caches.get()};
    // The territory colours do not matter to the rules.
    const std::vector<engine::Rgba> colours(std::size_t(record.playerCount), engine::Rgba{1, 1, 1, 1});
    const AnalysisCallbacks cb = AnalysisCallbacks::For(caches.get(), colours);

    ReplayResult r;
    r.state = std::make_shared<BoardState>(record.playerCount, record.boardSize);
    for (std::size_t i = 0; i < record.moves.size(); ++i) {
        const RecordedMove& m = record.moves[i];
        const std::string where = fmt::format("Move {}", i + 1);
        if (r.ended) {
            error = where + " comes after the match ended.";
            return false;
        }
        if (m.player != r.currentPlayer) {
            error = fmt::format("{} is by player {}, but it is player {}'s turn.", where, m.player, r.currentPlayer);
            return false;
        }
        if (m.pass) {
            if (++r.passCount == record.playerCount)
                r.ended = true;
            else
                r.currentPlayer = (r.currentPlayer + 1) % record.playerCount;
            continue;
        }
        BoardStatePtr next;
        if (!r.state->TryPlaceStone(m.player, m.position, cb.getChainStats, cb.getChainLabelAtLogicalPosition,
                                    cb.getStoneChainLabels, next)) {
            error = fmt::format("{}: the stone at ({}, {}) is not allowed by the rules.", where, m.position.x, m.position.y);
            return false;
        }
        r.state = next;
        r.passCount = 0;
        r.currentPlayer = (r.currentPlayer + 1) % record.playerCount;
    }
    out = std::move(r);
    return true;
}

} // namespace game
