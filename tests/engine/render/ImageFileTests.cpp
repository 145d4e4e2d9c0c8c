/*
 * Checks PNG reading and writing through ImageFile, both on files in the temporary folder and on
 * bytes put together here. An Image holds its bottom row first while a PNG stores the top row
 * first, so rows are reversed on the way in and out. Several tests write a good image, split it
 * with WriteAndParse, and join the chunks again with Signature, Header and Chunk after changing
 * one thing, then pass the result to Decode. DecodeError turns the outcome into text to compare.
 */
#include "engine/core/Errors.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <spng.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;

TEST(ImageFile, PngRoundTripKeepsPixelsAndRowOrder) {
    Image image{3, 2, {{1, 2, 3, 255}, {4, 5, 6, 128}, {7, 8, 9, 0}, {10, 11, 12, 255}, {13, 14, 15, 1}, {255, 0, 255, 255}}};
    const auto file = std::filesystem::temp_directory_path() / "tessel_image_roundtrip.png";
    ImageFile::WritePng(file, image);
    const Image back = ImageFile::Read(file);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, image.pixels);
    // Column 0 of row 1 is index 1 * 3 + 0 = 3.
    EXPECT_EQ(back.At(0, 1), (Rgba8{10, 11, 12, 255}));

    TextureDesc desc;
    desc.sRGB = true;
    desc.filter = FilterMode::Point;
    std::unique_ptr<Texture2D> texture = ImageFile::ReadTexture(file, desc);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_TRUE(texture->Desc().sRGB);
    // The sRGB flag leaves the stored bytes as they are in the file.
    EXPECT_EQ(texture->ReadPixels8(), image.pixels);
    std::filesystem::remove(file);
}

TEST(ImageFile, TopRowOfTheFileIsTheTopRowOfTheTexture) {
    // Written bottom row first in memory: the file's first row must be the last row here.
    Image image{1, 2, {{255, 0, 0, 255}, {0, 0, 255, 255}}};
    const auto file = std::filesystem::temp_directory_path() / "tessel_image_rows.png";
    ImageFile::WritePng(file, image);
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator matter: without them this line would declare
    // a function.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is decoded with libspng directly, because ImageFile::Read would turn the rows back
    // and hide a wrong order.
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, bytes.data(), bytes.size());
    // One column, two rows and four bytes per pixel make 8 bytes.
    unsigned char raw[8] = {};
    ASSERT_EQ(spng_decode_image(ctx, raw, sizeof raw, SPNG_FMT_RGBA8, 0), 0); // the file's order: top row first
    spng_ctx_free(ctx);
    EXPECT_EQ(raw[0], 0);
    EXPECT_EQ(raw[2], 255) << "the first row in the file is the blue top row";
    std::filesystem::remove(file);
}

TEST(ImageFile, FailuresNameTheFile) {
    try {
        ImageFile::Read("/nonexistent/board.png");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Could not read image '/nonexistent/board.png': ", 0), 0u) << e.what();
    }
    EXPECT_THROW(ImageFile::WritePng("/tmp/x.png", Image{2, 2, {}}), ArgumentError);
}

// A write that fails is an error naming the file and the system's reason, never a silent success.
TEST(ImageFile, AFailedWriteNamesTheFileAndTheReason) {
    const Image image{2, 2, std::vector<Rgba8>(4, Rgba8{1, 2, 3, 255})};
    // On Linux /dev/full can be opened but refuses writes for lack of space, so the first case
    // fails while writing. The second fails when opening, since its folder does not exist.
    const struct {
        std::filesystem::path file;
        std::string reason;
    } cases[] = {
        {"/dev/full", std::strerror(ENOSPC)},
        {std::filesystem::temp_directory_path() / "tessel-no-such-folder" / "shot.png", std::strerror(ENOENT)},
    };
    for (const auto& c : cases) {
        try {
            ImageFile::WritePng(c.file, image);
            ADD_FAILURE() << c.file << " was reported as written";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "Could not write image '" + c.file.string() + "': " + c.reason + ".");
        }
    }
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// The CRC-32 that PNG stores with each chunk, worked out bit by bit. The register starts as all
// ones and is inverted at the end, so no input gives 0.
std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // 0u - (c & 1u) is all ones if the lowest bit is set and 0 if not, so the polynomial is
        // mixed in only for a set bit.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Highest byte first, as PNG stores its numbers: 0x01020304 goes out as 1, 2, 3, 4.
void Put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// One chunk with its checksum; `length` is what the chunk claims (its data's size unless given).
Bytes Chunk(const char* type, const Bytes& data, std::int64_t length = -1) {
    Bytes out;
    Put32(out, std::uint32_t(length < 0 ? std::int64_t(data.size()) : length));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    // The checksum covers type and data but not the length, so a false length leaves it matching
    // the bytes really present.
    Put32(out, Crc32(body.data(), body.size()));
    return out;
}

// These eight bytes open a PNG file, which is why WriteAndParse starts at offset 8.
Bytes Signature() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; }

// The data is 4 + 4 + 5 = 13 bytes, so the whole chunk takes 25 with its length, type and
// checksum.
Bytes Header(std::uint32_t width, std::uint32_t height) {
    Bytes data;
    Put32(data, width);
    Put32(data, height);
    data.insert(data.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, not interlaced
    return Chunk("IHDR", data);
}

// The chunks of a file written by ImageFile::WritePng, after the signature.
struct ParsedPng {
    // A list keeps the file's order and repeated types, both of which are needed to build the file
    // again.
    std::vector<std::pair<std::string, Bytes>> chunks;
};

ParsedPng WriteAndParse(const Image& image) {
    const auto file = std::filesystem::temp_directory_path() / "tessel_image_chunks.png";
    ImageFile::WritePng(file, image);
    std::ifstream in(file, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    ParsedPng png;
    // A chunk is 4 bytes of length, 4 of type, n of data and 4 of checksum, so the smallest takes
    // 12 and the next starts 12 + n further on. The slices rely on n being right, so this suits
    // only files just written by WritePng.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t n = std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
                                std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        png.chunks.emplace_back(std::string(bytes.begin() + long(at) + 4, bytes.begin() + long(at) + 8),
                                Bytes(bytes.begin() + long(at) + 8, bytes.begin() + long(at + 8 + n)));
        at += 12 + n;
    }
    return png;
}

std::string DecodeError(const Bytes& bytes) {
    try {
        ImageFile::Decode(bytes, "test.png");
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST(ImageFile, FilesThatLieAboutTheirSizeAreRefusedWithAMessage) {
    // 55 bytes: an IDAT chunk that claims 2 GiB and holds 14 bytes.
    Bytes lying = Signature();
    for (const Bytes& part : {Header(1, 1), Chunk("IDAT", Bytes{0x78, 0x9C}, 0x7FFFFFFF)}) lying.insert(lying.end(), part.begin(), part.end());
    // Signature 8, header 25 and data chunk 14 make 47 bytes; zeros fill the rest, far short of
    // the claimed length.
    lying.resize(55, 0);
    EXPECT_EQ(DecodeError(lying), "Could not read image 'test.png': end of stream.");

    // A header of 64 x 64 pixels over the data of a 2 x 2 image.
    const ParsedPng small = WriteAndParse(Image{2, 2, std::vector<Rgba8>(4, Rgba8{1, 2, 3, 4})});
    Bytes claims = Signature();
    for (const auto& [type, data] : small.chunks) {
        // Only the header is replaced, and with a valid checksum, so the size it claims is the one
        // thing wrong.
        const Bytes chunk = type == "IHDR" ? Header(64, 64) : Chunk(type.c_str(), data);
        claims.insert(claims.end(), chunk.begin(), chunk.end());
    }
    EXPECT_EQ(DecodeError(claims), "Could not read image 'test.png': IDAT stream too short.");
}

TEST(ImageFile, ImagesOverTheSizeLimitAreRefusedWithAMessage) {
    // One pixel over the limit in each direction, then far over in both. Nothing follows the
    // header, so the size has to be refused before any image data is looked for.
    for (const auto& [w, h] : {std::pair{8193u, 1u}, std::pair{1u, 8193u}, std::pair{100000u, 100000u}}) {
        Bytes png = Signature();
        const Bytes header = Header(w, h);
        png.insert(png.end(), header.begin(), header.end());
        EXPECT_EQ(DecodeError(png), "Could not read image 'test.png': it is larger than 8192 x 8192 pixels.") << w << " x " << h;
    }
}

TEST(ImageFile, AnEmptyFirstImageDataChunkIsRead) {
    const Image image{2, 2, {{1, 2, 3, 255}, {4, 5, 6, 128}, {7, 8, 9, 0}, {10, 11, 12, 255}}};
    const ParsedPng parsed = WriteAndParse(image);
    Bytes png = Signature();
    for (const auto& [type, data] : parsed.chunks) {
        Bytes chunk = Chunk(type.c_str(), data);
        // PNG lets the image data run over several IDAT chunks in a row, and a chunk may be empty,
        // so this file is still valid.
        if (type == "IDAT") {
            const Bytes empty = Chunk("IDAT", {});
            png.insert(png.end(), empty.begin(), empty.end());
        }
        png.insert(png.end(), chunk.begin(), chunk.end());
    }
    const Image back = ImageFile::Decode(png, "test.png");
    EXPECT_EQ(back.width, 2);
    EXPECT_EQ(back.pixels, image.pixels);
}

TEST(ImageFile, ImageDataBeyondTheAncillaryChunkLimitIsRead) {
    // Noise does not compress: the writer's one data chunk holds about 1.4 MB, over the 1 MiB
    // allowed for texts and profiles.
    Image image{600, 600, std::vector<Rgba8>(600 * 600)};
    std::uint32_t seed = 1;
    for (Rgba8& p : image.pixels) {
        // Unsigned arithmetic wraps, so each run makes the same noise. The lowest byte is left out
        // because the low bits of such a generator repeat after few steps.
        seed = seed * 1664525u + 1013904223u;
        p = Rgba8{std::uint8_t(seed >> 24), std::uint8_t(seed >> 16), std::uint8_t(seed >> 8), 255};
    }
    const ParsedPng parsed = WriteAndParse(image);
    std::size_t largest = 0;
    for (const auto& [type, data] : parsed.chunks)
        if (type == "IDAT") largest = std::max(largest, data.size());
    // Makes sure the test tests something: 1 << 20 is 1048576 bytes, and the three noisy bytes per
    // pixel alone come to 600 * 600 * 3 = 1080000.
    ASSERT_GT(largest, std::size_t(1) << 20);
    Bytes png = Signature();
    for (const auto& [type, data] : parsed.chunks) {
        const Bytes chunk = Chunk(type.c_str(), data);
        png.insert(png.end(), chunk.begin(), chunk.end());
    }
    EXPECT_EQ(ImageFile::Decode(png, "noise.png").pixels, image.pixels);
}
