// The WAV reader of the audio clips: any bytes must be refused with a message or read into a clip
// whose sample count is whole frames of a mono or stereo sound at a sample rate it accepts.
#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string error;
    const auto clip = engine::AudioClip::ParseWav("Sounds/Fuzz", bytes, error);
    if (!clip) {
        if (error.empty()) std::abort(); // a refusal always says why
        return 0;
    }
    if (clip->Channels() < 1 || clip->Channels() > 2) std::abort();
    if (clip->SampleRate() < 1000 || clip->SampleRate() > 192000) std::abort();
    if (clip->Samples().size() % std::size_t(clip->Channels()) != 0) std::abort();
    if (clip->Samples().size() > size) std::abort(); // never more samples than the bytes hold
    return 0;
}
