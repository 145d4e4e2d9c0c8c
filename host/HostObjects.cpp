/*
 * Gives a world its host bridge objects, and fills the host activity slot only while it is empty,
 * so an activity registered earlier stays in place.
 */
#include "host/HostObjects.h"

#include "engine/scene/World.h"
#include "host/boundary/DesktopHost.h"
#include "host/commands/AutoAdSettings.h"
#include "host/glue/EyeManager.h"

namespace host {

void AddHostObjects(engine::World& world, GamePlatform platform) {
    world.CreateObject("AutoAdSettings").AddComponent<AutoAdSettings>(platform);
    EyeManager::Create(world);
}

void UseDesktopHostUnlessRegistered() {
    if (!HostActivity::Current()) HostActivity::SetCurrent(std::make_shared<DesktopHost>());
}

} // namespace host
