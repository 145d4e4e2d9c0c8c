#pragma once
// The move record of a traditional match: players, board size, who sat in each seat, the seed the
// computer's seats drew from, and every placement and pass in order (by any seat), saved as a
// small JSON file and replayed under the rules to get the position back.
//
//   {"game": "tessel", "mode": "traditional", "players": 2, "size": 19,
//    "seats": ["person", "medium"], "seed": 2315470691,
//    "moves": [{"player": 0, "x": 3, "y": 3}, {"player": 1, "pass": true}, ...]}
//
// A player who gives up is the move {"player": 1, "resign": true}: that player is out (no more
// turns, stones left on the board), and play ends when one player is left. Records without
// resignations read as they always did.
//
// "seats" (one of "person", "easy", "medium", "hard" per player) and "seed" may be left out: every
// seat is then a person's, and a replayed match draws a fresh seed.
//
// Reading is strict: a file that does not parse, has a field of the wrong kind or out of range
// (a size outside the menu's 5 to 19, a stone off the square of the lines), or holds a move the
// rules refuse (out of turn, illegal stone, a move after the match ended) is refused with one
// line naming the fault, and the caller's record and position stay as they were. Whole numbers
// may be written as floats ("2.0").

#include "board/BoardState.h"
#include "engine/core/Vec2.h"
#include "match/MatchConfig.h"
#include "match/ai/Strength.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct RecordedMove {
    int player = 0;
    bool pass = false;
    engine::Vec2 position; // logical; unused for a pass or a resignation
    bool resign = false;

    bool operator==(const RecordedMove&) const = default;
};

struct MoveRecord {
    static constexpr std::size_t MaxMoves = 100000;
    static constexpr std::uintmax_t MaxFileBytes = 8u << 20;

    int playerCount = 2;
    int boardSize = 19; // MatchConfig::MinBoardSize to MaxBoardSize
    std::vector<ai::Seat> seats;       // one per player, or empty: all persons
    std::optional<std::uint32_t> seed; // the computer seats' seed, when known
    std::vector<RecordedMove> moves;

    bool operator==(const MoveRecord&) const = default;

    std::string ToJson() const;
    // Fills `out` only on success; otherwise `error` says what is wrong.
    static bool TryParse(std::string_view json, MoveRecord& out, std::string& error);
    static bool TryLoad(const std::filesystem::path& file, MoveRecord& out, std::string& error);
    // Writes the file whole or not at all, and never over an existing file; on failure `error`
    // says why in Chinese and English (SaveErrorText).
    bool TrySave(const std::filesystem::path& file, std::string& error) const;
    // The line shown when `file` cannot be written: the reason (errno) in both languages.
    static std::string SaveErrorText(const std::filesystem::path& file, int error);
};

// What replaying a record gives.
struct ReplayResult {
    BoardStatePtr state;     // the final position
    int currentPlayer = 0;   // whose turn it is after the last move
    int passCount = 0;       // passes since the last placement
    bool ended = false;      // every player still in passed in a row, or one player is left
    std::vector<bool> resigned; // index = player
};

// Plays the record through the placement rules, turn by turn as a traditional match does. Fills
// `out` only when every move is legal; otherwise `error` names the first bad move (1-based).
bool TryReplay(const MoveRecord& record, ReplayResult& out, std::string& error);

} // namespace game
