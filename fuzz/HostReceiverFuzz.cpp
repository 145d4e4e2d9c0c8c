// Host command messages: any bytes handed to the settings' Receiver, directly or through the C entry
// point and the inbox, must leave the settings valid (a known platform, the reward flags opposite,
// the app platform following the platform), raise the refresh exactly once per message, and never
// crash. The same bytes as the host's answer to "GetAppType" give its number or 0. Host calls go
// to a fake; the log is silenced.
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "host/ads/AdComponent.h"
#include "host/ads/PlatformHarmony.h"
#include "host/boundary/HostInbox.h"
#include "host/boundary/IHostActivity.h"
#include "host/boundary/TesselHost.h"
#include "host/commands/AutoAdSettings.h"
#include "host/glue/EyeManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Answers "GetAppType" with the current input, everything else with 1.
class FakeHost final : public host::IHostActivity {
public:
    std::string appType;
    host::HostAnswer Call(const std::string& method, const host::HostArgs&) override {
        if (method == "GetAppType") return appType;
        return std::int32_t{1};
    }
};

// The app type a host answer stands for: a decimal 32-bit integer, else 0.
std::int64_t ExpectedAppType(const std::string& s) {
    const bool negative = !s.empty() && s[0] == '-';
    std::size_t i = negative ? 1 : 0;
    if (i == s.size()) return 0;
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return 0;
        value = value * 10 + (s[i] - '0');
        if (value > std::int64_t{1} << 32) return 0;
    }
    if (negative) value = -value;
    return value < INT32_MIN || value > INT32_MAX ? 0 : value;
}

struct Setup {
    engine::World world;
    host::AutoAdSettings* settings = nullptr;
    int refreshes = 0;
    std::shared_ptr<FakeHost> fake = std::make_shared<FakeHost>();
    host::PlatformHarmony harmony{[] { return 0.0; }, [] {}};

    Setup() {
        engine::Log::SetSink([](const engine::LogRecord&) {});
        host::HostActivity::SetCurrent(fake);
        world.Start();
        settings = &world.CreateObject("Settings").AddComponent<host::AutoAdSettings>(host::GamePlatform::Hw);
        world.CreateObject("EyeManager").AddComponent<host::EyeManager>();
        world.Step();
        host::AutoAdSettings::SubscribeRefresh([this] { ++refreshes; });
    }
};

void CheckSettings(const Setup& setup) {
    const int platform = static_cast<int>(setup.settings->Platform());
    if (platform < 100 || platform > 118) std::abort();
    const host::AdComponent& ads = host::AdComponent::Instance();
    if (ads.simulatedRewards == ads.rewardIcon) std::abort();
    const bool harmony = setup.settings->Platform() == host::GamePlatform::Harmony;
    if ((ads.CurrentAppPlatform() == host::AppPlatform::Harmony) != harmony) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const std::string message(reinterpret_cast<const char*>(data), size);

    int before = setup.refreshes;
    setup.settings->Receiver(message);
    if (setup.refreshes != before + 1) std::abort();
    CheckSettings(setup);

    before = setup.refreshes;
    if (TesselHost_DeliverMessage(message.data(), message.size()) != 0) std::abort();
    host::HostInbox::Shared().DeliverPending(setup.world);
    if (setup.refreshes != before + 1) std::abort();
    CheckSettings(setup);

    setup.fake->appType = message;
    if (setup.harmony.GetAppType({}) != ExpectedAppType(message)) std::abort();
    return 0;
}
