#pragma once
// "SetPlatform": no argument logs "Current Platform:<name>"; one argument, a platform's name
// (case-sensitive) or number, becomes the settings' platform and raises OnPlatformChanged.

#include "engine/core/Event.h"
#include "host/ads/GamePlatform.h"
#include "host/commands/ICmdExecutor.h"

#include <functional>

namespace host {

class SetPlatform final : public ICmdExecutor {
public:
    void Execute(const std::vector<std::string>& value) override;

    // OnPlatformChanged: raised with the new platform after it was set.
    static engine::EventHandle SubscribePlatformChanged(std::function<void(GamePlatform)> handler);
    static void UnsubscribePlatformChanged(engine::EventHandle handle);

private:
    static engine::Event<GamePlatform>& OnPlatformChanged();
};

} // namespace host
