/*
 * Plays clips through OpenAL on a fixed pool of sources. Open and OpenLoopback each fill an Impl
 * with a device, a context and the sources, and differ in where the mix goes. PlayOneShot fetches
 * the clip's buffer, uploading it on first use, then picks a source and starts it; stopping and
 * counting go through the same sources. OpenAL acts on the current context, so these methods make
 * their own current first. Without a context they return early, which lets a failed Open still
 * hand out a usable object.
 */
#include "engine/audio/OpenAlDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace engine {
namespace {

// The most sounds heard at once; one more cuts off the sound that started first.
constexpr int VoiceCount = 16;

// Whether this machine has anything to play sound on. OpenAL Soft picks its back end once per
// process, so the null output has to be chosen before the first call, not after a failed open.
bool SoundOutputLikely() {
#ifdef __EMSCRIPTEN__
    return true; // the browser's Web Audio, which OpenAL plays through once the page has been touched
#endif
    // A server named in the environment is taken at its word; no connection is tried.
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
    std::error_code ec;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::filesystem::path dir(runtime);
        // The error_code overloads make a path that cannot be examined count as absent instead of
        // throwing.
        if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    if (cards && std::getline(cards, first)) return first.find("no soundcards") == std::string::npos;
    return false;
}

} // namespace

// Owns the OpenAL objects. The destructor copes with any stage of a partly finished opening, and a
// default-constructed Impl stands for having no output.
struct OpenAlDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    Output output = Output::None;
    std::array<ALuint, VoiceCount> voices{};
    std::array<std::uint64_t, VoiceCount> startedAt{}; // play order, to reuse the oldest
    std::uint64_t plays = 0;
    // Keyed by the clip's address. The shared_ptr in the entry keeps the clip alive, so no new
    // clip can take that address and be given the old buffer. Entries go only when the device
    // does.
    std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, ALuint>> buffers;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

    bool Ready() const { return context != nullptr; }

    bool MakeContext(const ALCint* attributes) {
        context = alcCreateContext(device, attributes);
        // On failure, whatever was created stays in the fields for the destructor to release.
        if (!context || !alcMakeContextCurrent(context)) return false;
        alGenSources(VoiceCount, voices.data());
        return alGetError() == AL_NO_ERROR;
    }

    ALuint BufferOf(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) return it->second.second;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, clip->Samples().data(), ALsizei(clip->Samples().size() * sizeof(std::int16_t)),
                     clip->SampleRate());
        // A failed upload is not cached, so the next play of the clip tries again. Zero tells the
        // caller there is no buffer.
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers.emplace(clip.get(), std::make_pair(clip, buffer));
        return buffer;
    }

    // Takes the first source that is not playing, else the one with the lowest play number. If
    // sixteen long sounds hold numbers 1 to 16, the next play takes voice 0 and stamps it 17, and
    // the one after takes voice 1, which holds 2.
    int FreeVoice() const {
        int oldest = 0;
        for (int i = 0; i < VoiceCount; ++i) {
            ALint state = AL_STOPPED;
            alGetSourcei(voices[std::size_t(i)], AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) return i;
            if (startedAt[std::size_t(i)] < startedAt[std::size_t(oldest)]) oldest = i;
        }
        return oldest;
    }

    // The order matters: OpenAL refuses to delete a buffer still attached to a source, so the
    // sources go first. The context is then released before it is destroyed, and the device closes
    // last.
    ~Impl() {
        if (context) {
            alcMakeContextCurrent(context);
            alSourceStopv(VoiceCount, voices.data());
            alDeleteSources(VoiceCount, voices.data());
            for (auto& [clip, entry] : buffers) alDeleteBuffers(1, &entry.second);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

OpenAlDevice::OpenAlDevice(std::unique_ptr<Impl> i) : impl(std::move(i)) {}
OpenAlDevice::~OpenAlDevice() = default;

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open() {
    auto impl = std::make_unique<Impl>();
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    const bool chosen = drivers && *drivers;
    if (!chosen && !SoundOutputLikely()) {
        setenv("ALSOFT_DRIVERS", "null", 1);
        Log::Info("No sound card found: sound goes to OpenAL's null output.");
    }
    impl->device = alcOpenDevice(nullptr);
    if (impl->device && impl->MakeContext(nullptr)) {
        const char* now = std::getenv("ALSOFT_DRIVERS");
        // Covers both the value set above and one that was already in the environment.
        impl->output = now && std::string(now) == "null" ? Output::Null : Output::Default;
    } else {
        Log::Info("The audio device could not be opened: the game runs without sound.");
        // Replacing the Impl frees what the failed attempt had opened and leaves no context, so
        // later plays are skipped.
        impl = std::make_unique<Impl>();
    }
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(impl)));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    // Extension functions are looked up at run time, and both are needed: one to open the device,
    // one to draw samples from it.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->device = open(nullptr);
    if (!impl->device) return nullptr;
    // Key and value pairs ended by a zero. The stereo 16-bit format must agree with the buffer
    // that RenderLoopback sizes and passes.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, sampleRate, 0};
    if (!impl->MakeContext(attributes)) return nullptr;
    impl->renderSamples = render;
    impl->output = Output::Loopback;
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(impl)));
}

void OpenAlDevice::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch) {
    if (!impl->Ready() || !clip || clip->Samples().empty()) return;
    alcMakeContextCurrent(impl->context);
    const ALuint buffer = impl->BufferOf(clip);
    if (!buffer) return;
    const int v = impl->FreeVoice();
    const ALuint source = impl->voices[std::size_t(v)];
    // OpenAL rejects a buffer change on a playing source, so a reused voice has to be stopped
    // first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    // Only negative values are cut here; the top is held by the source's maximum gain, 1 by
    // default.
    alSourcef(source, AL_GAIN, std::max(volume, 0.0f));
    // OpenAL needs a pitch above zero, so 0 becomes 0.01.
    alSourcef(source, AL_PITCH, std::clamp(pitch, 0.01f, 4.0f));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE); // no position: heard as it is
    alSourcePlay(source);
    impl->startedAt[std::size_t(v)] = ++impl->plays;
    // Clears any error left here, which BufferOf would otherwise take for a failed upload of the
    // next new clip.
    alGetError();
}

void OpenAlDevice::StopAll() {
    if (!impl->Ready()) return;
    alcMakeContextCurrent(impl->context);
    alSourceStopv(VoiceCount, impl->voices.data());
}

int OpenAlDevice::PlayingCount() const {
    if (!impl->Ready()) return 0;
    alcMakeContextCurrent(impl->context);
    int n = 0;
    for (ALuint s : impl->voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        n += state == AL_PLAYING;
    }
    return n;
}

void OpenAlDevice::ApplyMasterGain(float gain) {
    if (!impl->Ready()) return;
    alcMakeContextCurrent(impl->context);
    alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
    alGetError();
}

OpenAlDevice::Output OpenAlDevice::GetOutput() const { return impl->output; }

std::string OpenAlDevice::DeviceName() const {
    if (!impl->device) return {};
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

bool OpenAlDevice::RenderLoopback(int frames, std::vector<std::int16_t>& out) {
    if (impl->output != Output::Loopback || frames <= 0) return false;
    // Two values per stereo frame: 441 frames make 882 values, while the render call below counts
    // frames.
    out.assign(std::size_t(frames) * 2, 0);
    alcMakeContextCurrent(impl->context);
    impl->renderSamples(impl->device, out.data(), frames);
    return true;
}

} // namespace engine
