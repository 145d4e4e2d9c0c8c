/*
 * Installs the AudioClip loader, which finds a .wav file below the assets root, reads it whole and
 * passes the bytes to AudioClip::ParseWav.
 */
#include "engine/resources/AudioLoaders.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

namespace engine {

void RegisterAudioLoaders() {
    Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
        const auto file = Resources::FindFile(path, {".wav"});
        // A missing file gives null without a log entry; the error below is for a file that was
        // found but not parsed.
        if (file.empty()) return nullptr;
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        auto clip = AudioClip::ParseWav(path, bytes, error);
        if (!clip) Log::Error(fmt::format("The sound {} cannot be read: {}", path, error));
        return clip;
    });
}

} // namespace engine
