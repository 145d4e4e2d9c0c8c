// Host command messages: any bytes handed to the settings' Receiver must leave the settings valid
// (a known platform, the reward flags opposite), raise the refresh exactly once, and never crash.
// Host calls go to a silent fake; the log is silenced.
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "host/ads/AdComponent.h"
#include "host/boundary/IHostActivity.h"
#include "host/commands/AutoAdSettings.h"
#include "host/glue/EyeManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class SilentHost final : public host::IHostActivity {
public:
    host::HostAnswer Call(const std::string&, const host::HostArgs&) override { return std::int32_t{1}; }
};

struct Setup {
    engine::World world;
    host::AutoAdSettings* settings = nullptr;
    int refreshes = 0;

    Setup() {
        engine::Log::SetSink([](const engine::LogRecord&) {});
        host::HostActivity::SetCurrent(std::make_shared<SilentHost>());
        world.Start();
        settings = &world.CreateObject("Settings").AddComponent<host::AutoAdSettings>(host::GamePlatform::Hw);
        world.CreateObject("EyeManager").AddComponent<host::EyeManager>();
        world.Step();
        host::AutoAdSettings::SubscribeRefresh([this] { ++refreshes; });
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const std::string message(reinterpret_cast<const char*>(data), size);
    const int before = setup.refreshes;
    setup.settings->Receiver(message);
    if (setup.refreshes != before + 1) std::abort();
    const int platform = static_cast<int>(setup.settings->Platform());
    if (platform < 100 || platform > 118) std::abort();
    const host::AdComponent& ads = host::AdComponent::Instance();
    if (ads.simulatedRewards == ads.rewardIcon) std::abort();
    const bool harmony = setup.settings->Platform() == host::GamePlatform::Harmony;
    if ((ads.CurrentAppPlatform() == host::AppPlatform::Harmony) != harmony) std::abort();
    return 0;
}
