#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

using engine::AudioClip;

namespace {

// A WAV file's bytes: a format chunk and a data chunk (and an odd-sized chunk before them).
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                              const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> b;
    auto put = [&](const void* p, std::size_t n) { b.insert(b.end(), (const std::uint8_t*)p, (const std::uint8_t*)p + n); };
    auto u32 = [&](std::uint32_t v) { put(&v, 4); };
    auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    u32(0);
    put("WAVE", 4);
    put("LIST", 4);
    u32(3);
    put("abc\0", 4); // odd size, padded
    put("fmt ", 4);
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(std::uint16_t(channels * bits / 8));
    u16(bits);
    put("data", 4);
    u32(std::uint32_t(data.size()));
    put(data.data(), data.size());
    const std::uint32_t riff = std::uint32_t(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

// Puts a 16- or 32-bit little-endian value at `at`.
std::vector<std::uint8_t> With16(std::vector<std::uint8_t> b, std::size_t at, std::uint16_t v) {
    std::memcpy(b.data() + at, &v, 2);
    return b;
}
std::vector<std::uint8_t> With32(std::vector<std::uint8_t> b, std::size_t at, std::uint32_t v) {
    std::memcpy(b.data() + at, &v, 4);
    return b;
}

// Appends a chunk (padded to an even size) and keeps the RIFF size right.
std::vector<std::uint8_t> WithChunk(std::vector<std::uint8_t> b, const char* id, const std::vector<std::uint8_t>& body) {
    b.insert(b.end(), id, id + 4);
    const std::uint32_t size = std::uint32_t(body.size());
    b.insert(b.end(), (const std::uint8_t*)&size, (const std::uint8_t*)&size + 4);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
    return With32(b, 4, std::uint32_t(b.size() - 8));
}

// A WAV file with a 40-byte extensible format chunk: 16-bit stereo, the sub-format `code` with
// the audio GUID's tail, or a wrong tail.
std::vector<std::uint8_t> Extensible(std::uint16_t code, bool audioGuid) {
    std::vector<std::uint8_t> fmt(40, 0);
    const std::uint16_t head[] = {0xFFFE, 2};
    std::memcpy(fmt.data(), head, 4);
    const std::uint32_t rates[] = {44100, 44100 * 4};
    std::memcpy(fmt.data() + 4, rates, 8);
    const std::uint16_t frame[] = {4, 16, 22, 16}; // block align, bits, extension size, valid bits
    std::memcpy(fmt.data() + 12, frame, 8);
    std::memcpy(fmt.data() + 24, &code, 2);
    const std::uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    if (audioGuid) std::memcpy(fmt.data() + 26, tail, 14);
    std::vector<std::uint8_t> b{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    return WithChunk(WithChunk(b, "fmt ", fmt), "data", {1, 0, 2, 0, 3, 0, 4, 0});
}

template <typename T>
std::vector<std::uint8_t> Bytes(std::initializer_list<T> values) {
    std::vector<std::uint8_t> b(values.size() * sizeof(T));
    std::memcpy(b.data(), values.begin(), b.size());
    return b;
}

} // namespace

TEST(AudioClip, ReadsSixteenBitStereo) {
    std::string error;
    auto clip = AudioClip::ParseWav("Sounds/Test", Wav(1, 2, 22050, 16, Bytes<std::int16_t>({1, -2, 32767, -32768})), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Name(), "Sounds/Test");
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->FrameCount(), 2);
    EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{1, -2, 32767, -32768}));
}

TEST(AudioClip, ConvertsEightBitTwentyFourBitAndFloatSamples) {
    std::string error;
    auto u8 = AudioClip::ParseWav("a", Wav(1, 1, 8000, 8, {0, 128, 255}), error);
    ASSERT_NE(u8, nullptr) << error;
    EXPECT_EQ(u8->Samples(), (std::vector<std::int16_t>{-32768, 0, 32512}));
    auto s24 = AudioClip::ParseWav("b", Wav(1, 1, 8000, 24, {0x00, 0x34, 0x12, 0xFF, 0xFF, 0xFF}), error);
    ASSERT_NE(s24, nullptr) << error;
    EXPECT_EQ(s24->Samples(), (std::vector<std::int16_t>{0x1234, -1})) << "the top 16 bits";
    auto f32 = AudioClip::ParseWav("c", Wav(3, 1, 8000, 32, Bytes<float>({0.5f, -1.0f, 2.0f})), error);
    ASSERT_NE(f32, nullptr) << error;
    EXPECT_EQ(f32->Samples(), (std::vector<std::int16_t>{16384, -32767, 32767})) << "clamped to -1..1";
}

TEST(AudioClip, RejectsWhatItDoesNotRead) {
    struct Row {
        std::vector<std::uint8_t> bytes;
        const char* why;
    };
    auto truncated = Wav(1, 1, 8000, 16, Bytes<std::int16_t>({1, 2, 3}));
    truncated.resize(truncated.size() - 2);
    const Row rows[] = {
        {{'R', 'I', 'F', 'F'}, "too short"},
        {Wav(2, 1, 8000, 16, {0, 0}), "ADPCM"},
        {Wav(1, 3, 8000, 16, {0, 0, 0, 0, 0, 0}), "three channels"},
        {Wav(1, 1, 8000, 12, {0, 0}), "12-bit"},
        {Wav(1, 1, 0, 16, {0, 0}), "no sample rate"},
        {truncated, "the data chunk runs past the end"},
    };
    for (const Row& r : rows) {
        std::string error;
        EXPECT_EQ(AudioClip::ParseWav("x", r.bytes, error), nullptr) << r.why;
        EXPECT_FALSE(error.empty()) << r.why;
    }
}

// Headers that contradict themselves or the file are refused, each with the field named.
TEST(AudioClip, RefusesHeadersThatDisagreeWithThemselvesOrTheFile) {
    const auto good = Wav(1, 2, 8000, 16, Bytes<std::int16_t>({1, 2, 3, 4}));
    std::string error;
    ASSERT_NE(AudioClip::ParseWav("x", good, error), nullptr) << error;
    ASSERT_NE(AudioClip::ParseWav("x", Extensible(1, true), error), nullptr) << error;
    // Offsets in Wav(): the RIFF size at 4; the format chunk's byte rate at 40, block align at 44;
    // the data chunk's size at 52 and its samples from 56.
    auto partial = good;
    partial.insert(partial.end(), {9, 0});
    partial = With32(With32(partial, 52, 10), 4, std::uint32_t(partial.size() - 8));
    const struct {
        std::vector<std::uint8_t> bytes;
        std::string error;
    } rows[] = {
        {With16(good, 44, 2), "the block align is 2, but 2 channel(s) of 16 bits make frames of 4 bytes"},
        {With32(good, 40, 16000), "the byte rate is 16000, but 8000 frames a second of 4 bytes make 32000"},
        {With32(good, 4, 1000), "the RIFF size is 1000, but the file holds 56 bytes after it"},
        {partial, "the data's 10 bytes end in a partial frame (frames of 4 bytes)"},
        {WithChunk(good, "data", {5, 0, 6, 0}), "the file has two data chunks"},
        {WithChunk(good, "fmt ", std::vector<std::uint8_t>(good.begin() + 32, good.begin() + 48)), "the file has two format chunks"},
        {Extensible(1, false), "the extensible format's sub-format GUID is not an audio format"},
        {With32(Extensible(1, true), 16, 20), "the extensible format chunk has 20 bytes, fewer than 40"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(AudioClip::ParseWav("x", row.bytes, error), nullptr) << row.error;
        EXPECT_EQ(error, row.error);
    }
}

TEST(AudioClip, LoadsByResourcePathAndABadFileLogsOneErrorAndIsMissing) {
    const auto previousRoot = engine::Resources::AssetsRoot();
    const auto root = std::filesystem::temp_directory_path() /
                      ("tessel-audio-clip-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(root / "Sounds");
    const auto good = Wav(1, 1, 8000, 16, Bytes<std::int16_t>({5, 6}));
    std::ofstream(root / "Sounds" / "Good.wav", std::ios::binary).write((const char*)good.data(), std::streamsize(good.size()));
    std::ofstream(root / "Sounds" / "Bad.wav", std::ios::binary) << "not a wave";
    engine::Resources::SetAssetsRoot(root);
    engine::LogCapture log;
    auto clip = engine::Resources::Load<AudioClip>("Sounds/Good");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{5, 6}));
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sounds/Bad"), nullptr);
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sounds/None"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Sounds/Bad"), 1);
    engine::Resources::SetAssetsRoot(previousRoot);
    engine::Resources::RestoreAll();
    std::filesystem::remove_all(root);
}
