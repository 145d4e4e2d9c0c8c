/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples. LoadResource finds and reads the
 * file, hands its bytes to ParseWav and logs the error text that comes back; ParseWav itself
 * touches neither files nor the log. The parser first walks the chunks, noting the format fields
 * and where the data lies, then checks those fields against each other, and only then allocates
 * and converts. A refusal sets `error` and returns null, so a clip comes only from bytes that
 * passed all the checks.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
// Far beyond any sound effect; keeps a corrupt header from asking for gigabytes.
constexpr std::uint32_t MaxDataBytes = 64u << 20;

// Built byte by byte, so neither the alignment of p nor the host's byte order matters: 44 AC 00 00
// gives 44100. Each byte is widened before its shift, because a top byte of 0x80 or more would not
// fit a signed int at 24 bits.
std::uint32_t U32(const std::uint8_t* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

// The clamp keeps the product within 16 bits: 1 gives 32767, -1 gives -32767 and 0.5 gives 16384.
// NaN would pass through the clamp, so non-finite values are turned into silence first.
std::int16_t FromFloat(float v) {
    if (!std::isfinite(v)) return 0;
    return std::int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

AudioClip::AudioClip(std::string n, int rate, int ch, std::vector<std::int16_t> s)
    : name(std::move(n)), sampleRate(rate), channels(ch), samples(std::move(s)) {}

std::shared_ptr<const AudioClip> AudioClip::LoadResource(const std::string& path) {
    const auto file = Resources::FindFile(path, {".wav"});
    // Returns null without a message here; only a file that was found but does not parse is logged
    // below.
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto clip = ParseWav(path, bytes, error);
    if (!clip) Log::Error(fmt::format("The sound {} cannot be read: {}", path, error));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::ParseWav(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                               std::string& error) {
    const std::size_t size = bytes.size();
    const std::uint8_t* b = bytes.data();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return nullptr;
    }
    // The RIFF size leaves out its own 8-byte header, so a 44-byte file must say 36. The sum is
    // made in 64 bits so that a size near the 32-bit limit cannot wrap round to a match.
    if (const std::uint32_t riff = U32(b + 4); std::uint64_t(riff) + 8 != size) {
        error = fmt::format("the RIFF size is {}, but the file holds {} bytes after it", riff, size - 8);
        return nullptr;
    }
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0, byteRate = 0;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::uint32_t dataBytes = 0;
    // Chunks may come in any order and unknown ones are stepped over. Fewer than 8 bytes left at
    // the end cannot hold a chunk header and are ignored.
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint32_t chunk = U32(b + at + 4);
        const std::size_t body = at + 8;
        // Compared with the bytes that remain, since body + chunk could overflow a 32-bit size_t.
        // Once this holds, reads within the chunk's length stay inside the file.
        if (chunk > size - body) {
            error = "a chunk runs past the end of the file";
            return nullptr;
        }
        if (std::memcmp(b + at, "fmt ", 4) == 0) {
            if (haveFormat) {
                error = "the file has two format chunks";
                return nullptr;
            }
            if (chunk < 16) {
                error = fmt::format("the format chunk has {} bytes, fewer than 16", chunk);
                return nullptr;
            }
            format = U16(b + body);
            channels = U16(b + body + 2);
            rate = U32(b + body + 4);
            byteRate = U32(b + body + 8);
            blockAlign = U16(b + body + 12);
            bits = U16(b + body + 14);
            if (format == FormatExtensible) {
                if (chunk < 40) {
                    error = fmt::format("the extensible format chunk has {} bytes, fewer than 40", chunk);
                    return nullptr;
                }
                // The sub-format GUID: the format code, then the fixed tail of the audio GUIDs.
                static constexpr std::uint8_t AudioGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
                if (std::memcmp(b + body + 26, AudioGuidTail, sizeof AudioGuidTail) != 0) {
                    error = "the extensible format's sub-format GUID is not an audio format";
                    return nullptr;
                }
                // The real code replaces the extensible marker, so the checks below treat both
                // kinds of header alike.
                format = U16(b + body + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            if (data) {
                error = "the file has two data chunks";
                return nullptr;
            }
            // Points into the caller's bytes, which outlive the conversion below. An empty data
            // chunk still sets it, and so yields a clip with no samples.
            data = b + body;
            dataBytes = chunk;
        }
        // An odd chunk is followed by a pad byte that its size does not count: a body at 44 with 5
        // bytes puts the next header at 50.
        at = body + chunk + (chunk & 1u);
    }
    if (!haveFormat || !data) {
        error = "no format or no data chunk";
        return nullptr;
    }
    const bool intPcm = format == FormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floatPcm = format == FormatFloat && bits == 32;
    if (!(intPcm || floatPcm) || channels < 1 || channels > 2 || rate < 1000 || rate > 192000) {
        error = "only 8/16/24/32-bit integer or 32-bit float PCM, mono or stereo, is read";
        return nullptr;
    }
    // Channels and bits are already known to be valid, so the division is exact and a match is
    // never zero; the remainder taken further down relies on that. 16-bit stereo gives 2 * 16 / 8
    // = 4.
    if (const unsigned frame = channels * bits / 8u; blockAlign != frame) {
        error = fmt::format("the block align is {}, but {} channel(s) of {} bits make frames of {} bytes", blockAlign,
                            channels, bits, frame);
        return nullptr;
    }
    if (const std::uint64_t expected = std::uint64_t(rate) * blockAlign; byteRate != expected) {
        error = fmt::format("the byte rate is {}, but {} frames a second of {} bytes make {}", byteRate, rate,
                            blockAlign, expected);
        return nullptr;
    }
    if (dataBytes > MaxDataBytes) {
        error = "the data is too large for a sound effect";
        return nullptr;
    }
    if (dataBytes % blockAlign != 0) {
        error = fmt::format("the data's {} bytes end in a partial frame (frames of {} bytes)", dataBytes, blockAlign);
        return nullptr;
    }
    // Counts single samples, not frames: 8 bytes of 16-bit stereo are 4 samples in 2 frames.
    const std::size_t width = bits / 8;
    const std::size_t count = dataBytes / width;
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = data + i * width;
        if (floatPcm) {
            float v;
            // Copied because p need not be aligned for a float.
            std::memcpy(&v, p, 4);
            samples[i] = FromFloat(v);
        } else if (bits == 8) {
            // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            samples[i] = std::int16_t((int(p[0]) - 128) * 256);
        } else {
            // The top 16 bits of a little-endian integer sample.
            samples[i] = std::int16_t(U16(p + width - 2));
        }
    }
    return std::make_shared<AudioClip>(name, int(rate), int(channels), std::move(samples));
}

} // namespace engine
