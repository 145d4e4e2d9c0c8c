/*
 * Formats a chain's four fields as "name: value" pairs: even placeholders take names, odd ones
 * values.
 */
#include "board/ChainStat.h"

#include <fmt/format.h>

namespace game {

std::string ChainStat::ToString() const {
    return fmt::format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "rootLabel", rootLabel, "owner", owner,
                       "pixelCount", pixelCount, "hasLiberty", hasLiberty);
}

} // namespace game
