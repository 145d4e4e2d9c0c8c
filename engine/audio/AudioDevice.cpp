#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& Installed() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

} // namespace

AudioDevice& AudioDevice::Current() {
    static SilentAudioDevice silent;
    auto& d = Installed();
    return d ? *d : silent;
}

std::unique_ptr<AudioDevice> AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    auto previous = std::move(Installed());
    Installed() = std::move(device);
    return previous;
}

} // namespace engine
