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
    return b;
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
