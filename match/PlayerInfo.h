#pragma once
// A player's display name and colour (territory, stones, status rows, ending screen).

#include "engine/core/Rgba.h"

#include <string>

namespace game {

struct PlayerInfo {
    std::string name;
    engine::Rgba color;

    bool operator==(const PlayerInfo&) const = default;
};

} // namespace game
