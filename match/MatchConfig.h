#pragma once
// The settings of the next match, as the creation menu writes them.

#include <cstdint>

namespace game {

enum class MatchMode : std::int32_t {
    Undefined = 0,     // nothing chosen; no match starts
    Traditional = 1,   // turns, passes, scoring and an ending
    Training = 65535,  // one player keeps placing and may take stones off
};

struct MatchConfig {
    // The board sizes a match is played on (the menu's range; the command line and records too).
    static constexpr std::int32_t MinBoardSize = 5;
    static constexpr std::int32_t MaxBoardSize = 19;

    MatchMode mode = MatchMode::Undefined;
    std::int32_t playerCount = 0; // 2..4 for a playable match
    std::int32_t boardSize = 0;   // number of lines

    constexpr bool operator==(const MatchConfig&) const = default;

    // Training, 0 players (not playable until the menu writes a count), 19 lines.
    static constexpr MatchConfig Default() { return {MatchMode::Training, 0, 19}; }
};

} // namespace game
