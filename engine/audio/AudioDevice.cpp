/*
 * Holds the program's current device and the master gain, which outlasts any one device; a shared
 * silent device answers while none is installed.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& Installed() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

float masterGain = 1.0f;

} // namespace

AudioDevice& AudioDevice::Current() {
    static SilentAudioDevice silent;
    auto& d = Installed();
    return d ? *d : silent;
}

std::unique_ptr<AudioDevice> AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    auto previous = std::move(Installed());
    Installed() = std::move(device);
    // The newcomer has not heard earlier SetMasterGain calls, which reach only the device current
    // at the time.
    if (Installed()) Installed()->ApplyMasterGain(masterGain);
    return previous;
}

void AudioDevice::SetMasterGain(float gain) {
    masterGain = std::clamp(gain, 0.0f, 1.0f);
    Current().ApplyMasterGain(masterGain);
}

float AudioDevice::MasterGain() { return masterGain; }

} // namespace engine
