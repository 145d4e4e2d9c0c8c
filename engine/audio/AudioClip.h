#pragma once
// A sound: 16-bit samples, interleaved, at a sample rate. Resources::Load<AudioClip>("Sounds/Place")
// reads assets/Sounds/Place.wav (LoadResource): PCM with 8, 16, 24 or 32-bit
// integers or 32-bit floats, mono or stereo. A file that cannot be read logs one error naming it
// and loads as missing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    const std::vector<std::int16_t>& Samples() const { return samples; }
    int FrameCount() const { return channels > 0 ? int(samples.size()) / channels : 0; }
    float LengthSeconds() const { return sampleRate > 0 ? float(FrameCount()) / float(sampleRate) : 0.0f; }

    // The resource loader: the WAV file of `path` below the assets root, or null (a file that
    // cannot be read logs one error naming it).
    static std::shared_ptr<const AudioClip> LoadResource(const std::string& path);
    // Parses a WAV file's bytes; null (and `error` set) when they are not a WAV this reads.
    static std::shared_ptr<AudioClip> ParseWav(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                               std::string& error);

private:
    std::string name;
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

} // namespace engine
