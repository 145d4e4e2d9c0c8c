/*
 * Handles the platform command and owns the event that announces the choice. A valid argument is
 * stored in AutoAdSettings before the event is raised, so a handler that reads the settings finds
 * the new platform there.
 */
#include "host/commands/SetPlatform.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "host/commands/AutoAdSettings.h"
#include "host/commands/CmdException.h"

namespace host {

// Made on the first call, so a handler can subscribe before any command has run.
engine::Event<GamePlatform>& SetPlatform::OnPlatformChanged() {
    static engine::Event<GamePlatform> event;
    return event;
}

engine::EventHandle SetPlatform::SubscribePlatformChanged(std::function<void(GamePlatform)> handler) {
    return OnPlatformChanged().Add(std::move(handler));
}

void SetPlatform::UnsubscribePlatformChanged(engine::EventHandle handle) { OnPlatformChanged().Remove(handle); }

void SetPlatform::Execute(const std::vector<std::string>& value) {
    AutoAdSettings& settings = AutoAdSettings::Required();
    if (value.empty()) {
        engine::Log::Debug("Current Platform:" + PlatformName(settings.Platform()));
        return;
    }
    if (value.size() > 1) throw CmdException();
    const std::optional<GamePlatform> platform = ParseGamePlatform(value[0]);
    if (!platform) throw engine::ArgumentError("Requested value '" + value[0] + "' was not found.");
    settings.SetPlatform(*platform);
    // There is no comparison with the old value: setting the same platform again raises the event
    // again.
    OnPlatformChanged().Invoke(*platform);
}

} // namespace host
