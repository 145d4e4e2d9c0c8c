#pragma once
// A player's display name and colour (territory, stones, status rows, ending screen).

#include "engine/core/Rgba.h"

#include <string>

namespace game {

struct PlayerInfo {
    std::string name;        // the Chinese name the rules and results use ("黑方")
    engine::Rgba color;
    std::string englishName{}; // shown beside it ("Black")

    bool operator==(const PlayerInfo&) const = default;
};

} // namespace game
