#pragma once
// Shared pieces of the host tests: a recording fake host and a world with the settings object.

#include "engine/scene/World.h"
#include "host/ads/AdComponent.h"
#include "host/ads/NativeMessageReceiver.h"
#include "host/boundary/IHostActivity.h"
#include "host/commands/AutoAdSettings.h"
#include "host/glue/EyeManager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hosttest {

struct RecordedCall {
    std::string method;
    host::HostArgs args;
};

// Records every call; answers from a table by method name, or fails for the methods told to.
class RecordingHost final : public host::IHostActivity {
public:
    std::vector<RecordedCall> calls;
    std::map<std::string, host::HostAnswer> answers;
    std::map<std::string, std::string> failures; // method -> error message

    host::HostAnswer Call(const std::string& method, const host::HostArgs& args) override {
        calls.push_back({method, args});
        if (auto f = failures.find(method); f != failures.end()) throw host::HostCallError(f->second);
        if (auto a = answers.find(method); a != answers.end()) return a->second;
        return std::monostate{};
    }

    std::vector<std::string> Methods() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.method);
        return out;
    }
};

// Installs a fresh RecordingHost as the activity and a clean ad framework; restores on exit.
struct HostScope {
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    std::shared_ptr<host::IHostActivity> previous;
    HostScope() {
        previous = host::HostActivity::SetCurrent(host);
        host::AdComponent::Instance().Reset();
        host::NativeMessageReceiver::Clear();
    }
    ~HostScope() {
        host::HostActivity::SetCurrent(previous);
        host::AdComponent::Instance().Reset();
        host::NativeMessageReceiver::Clear();
    }
};

// A world with the settings component (platform Hw unless told) and an eye-care reminder, one
// frame run so that the settings applied their platform.
struct HostWorld {
    engine::World world;
    host::AutoAdSettings* settings = nullptr;
    host::EyeManager* eye = nullptr;

    explicit HostWorld(host::GamePlatform platform = host::GamePlatform::Hw) {
        world.Start();
        settings = &world.CreateObject("Settings").AddComponent<host::AutoAdSettings>(platform);
        eye = &world.CreateObject("EyeManager").AddComponent<host::EyeManager>();
        world.Step();
    }
};

} // namespace hosttest
