/*
 * Keeps one settings component alive across scenes and makes it the entry point for host commands.
 * Receiver splits a message into lines, runs each as a command and then raises the shared refresh
 * event. While enabled, the component listens to that event itself and answers by passing its
 * platform to the ad component and initialising it. Its first run sends a platform command down
 * the same path.
 */
#include "host/commands/AutoAdSettings.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "host/ads/AdComponent.h"
#include "host/commands/CmdManager.h"
#include "host/glue/EyeManager.h"

namespace host {

engine::Ref<AutoAdSettings> AutoAdSettings::instance;

AutoAdSettings* AutoAdSettings::Instance() { return instance.Get(); }

AutoAdSettings& AutoAdSettings::Required() {
    if (AutoAdSettings* live = instance.Get()) return *live;
    throw engine::InvalidOperationError("There is no AutoAdSettings in the scene.");
}

engine::Event<>& AutoAdSettings::OnRefresh() {
    // Belongs to no instance, so handlers can subscribe before a component exists and stay
    // subscribed after it is gone.
    static engine::Event<> event;
    return event;
}

engine::EventHandle AutoAdSettings::SubscribeRefresh(std::function<void()> handler) { return OnRefresh().Add(std::move(handler)); }

void AutoAdSettings::UnsubscribeRefresh(engine::EventHandle handle) { OnRefresh().Remove(handle); }

void AutoAdSettings::Receiver(const std::string& msg) {
    try {
        std::size_t from = 0;
        while (from < msg.size()) {
            const std::size_t end = msg.find_first_of("\r\n", from);
            const std::size_t stop = end == std::string::npos ? msg.size() : end;
            // Empty pieces are skipped: "a\r\nb" runs "a" at 0, finds nothing between the two
            // breaks, and runs "b" from 3.
            if (stop > from) CmdManager::Execute(msg.substr(from, stop - from));
            from = stop + 1;
        }
    } catch (...) {
        // A failing command skips the remaining lines, but listeners must still see what the
        // earlier ones changed, so the refresh comes before the rethrow.
        OnRefresh().Invoke();
        throw;
    }
    OnRefresh().Invoke();
}

bool AutoAdSettings::EyePanelActive() const {
    const EyeManager* eye = EyeManager::Instance();
    return eye && eye->Enabled();
}

void AutoAdSettings::SetEyePanelActive(bool value) {
    if (EyeManager* eye = EyeManager::Instance()) eye->SetEnabled(value);
}

Ori AutoAdSettings::InitOrientation() {
    const engine::Vec2 screen = engine::DeviceInput::Current().ScreenSize();
    // A square screen counts as portrait.
    return screen.y >= screen.x ? Ori::Portrait : Ori::Landscape;
}

void AutoAdSettings::OnCreate() {
    if (instance && instance.Get() != this) {
        // Marks this copy so that OnEnable and OnFirstRun do nothing for it.
        duplicate = true;
        SetEnabled(false);
        World().Destroy(*this);
        return;
    }
    Owner().SetSurvivesSceneLoad();
    instance = *this;
    // HostInbox addresses its messages to this object name and to "Receiver"; changing either one
    // here alone would cut off host commands.
    Owner().SetName("AutoAdSettings");
    orientation = InitOrientation();
    engine::Log::Debug(OriName(orientation));
    RegisterMessage("Receiver", [this](const std::string& msg) { Receiver(msg); });
}

void AutoAdSettings::OnEnable() {
    if (duplicate) return;
    refreshHandle = OnRefresh().Add([this] { Refresh(); });
}

void AutoAdSettings::OnDisable() {
    if (refreshHandle) OnRefresh().Remove(refreshHandle);
    // Zero means not subscribed, so a repeated disable removes nothing.
    refreshHandle = 0;
}

void AutoAdSettings::OnFirstRun() {
    if (duplicate) return;
    Receiver("SetPlatform " + PlatformName(platform));
}

void AutoAdSettings::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the live instance.
    if (instance.Get() == this) instance.Reset();
}

void AutoAdSettings::Refresh() {
    // Set before Init, so the platform is already in place when the ad component starts.
    AdComponent::Instance().gamePlatformType = static_cast<std::int32_t>(platform);
    // A failing ad framework does not stop the refresh's other listeners; its failure is logged.
    try {
        AdComponent::Instance().Init();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("AutoAdSettings: the ad framework failed to start: ") + e.what(), this);
    }
}

} // namespace host
