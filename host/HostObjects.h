#pragma once
// What a game scene needs of the host bridge: the settings object "AutoAdSettings" with the
// scene's platform, the eye-care reminder, and (on the desktop) the stand-in host.

#include "host/ads/GamePlatform.h"

namespace engine {
class World;
}

namespace host {

// Adds the settings and the eye-care reminder to the world (both survive scene loads).
void AddHostObjects(engine::World& world, GamePlatform platform);
// Makes the desktop stand-in the host activity unless a host registered one.
void UseDesktopHostUnlessRegistered();

} // namespace host
