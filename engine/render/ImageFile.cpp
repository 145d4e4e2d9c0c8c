/*
 * Converts between PNG data and bottom-first RGBA pixels, for files, textures and the back buffer.
 * On the way in, the file's bytes are loaded whole, decoded row by row, flipped, and optionally
 * uploaded as a texture. On the way out, texture and back buffer pixels are first read back into
 * an Image, so each PNG written passes the same size check, flip, in-memory encoding and checked
 * file write. Rows are flipped only next to the codec, which lets the rest of the code assume
 * bottom row first. Failures leave as exceptions that name the image.
 */
#include "engine/render/ImageFile.h"

#include "engine/core/Errors.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"

#include <fmt/format.h>

#include <spng.h>

// The one place in the engine that compiles stb's image writer.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine::ImageFile {
namespace {

// Swaps row order between bottom-first (textures) and top-first (files).
std::vector<Rgba8> FlipRows(const Rgba8* pixels, int width, int height) {
    // Reversing rows is its own inverse, so reading and writing share this function. With height
    // 3, output rows 0, 1, 2 come from input rows 2, 1, 0. The caller must supply width * height
    // pixels, since nothing is checked here.
    std::vector<Rgba8> out(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + std::size_t(y) * std::size_t(width),
                    pixels + std::size_t(height - 1 - y) * std::size_t(width), std::size_t(width) * sizeof(Rgba8));
    return out;
}

[[noreturn]] void WriteFailed(const std::filesystem::path& file, int error) {
    throw Error(fmt::format("Could not write image '{}': {}.", file.string(), std::strerror(error)));
}

// Every byte to the file, or an Error with the path and the system's reason (a full disk, a
// missing folder, a short write).
void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    // errno is cleared before each call because C does not require the stdio functions to set it
    // on failure; a stale value would name the wrong reason. EIO stands in when no reason was
    // given.
    errno = 0;
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    if (!f) WriteFailed(file, errno != 0 ? errno : EIO);
    // Holds the first failure only. Later steps still run, so the handle is closed even after a
    // short write, and a follow-on error does not hide the original one.
    int error = 0;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) error = errno != 0 ? errno : EIO;
    errno = 0;
    // fwrite may only have filled the stream's buffer, so a full disk can first show up here or in
    // fclose.
    if (std::fflush(f) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    errno = 0;
    if (std::fclose(f) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    if (error != 0) WriteFailed(file, error);
}

} // namespace

Image Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    // Builds the error without throwing it, so each call site has a visible throw that ends its
    // path.
    const auto fail = [&](const std::string& why) {
        return Error(fmt::format("Could not read image '{}': {}.", name, why));
    };
    // The unique_ptr frees the decoder context on every exit, including the throws below.
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), spng_ctx_free);
    if (!ctx) throw fail("out of memory");
    // Ancillary chunks (texts, profiles) are skipped beyond these sizes instead of being held.
    spng_set_chunk_limits(ctx.get(), 1u << 20, 4u << 20);
    // Has to precede the header read: the limits are applied there, and an oversized image then
    // comes back as one of the two EUSER codes tested below.
    spng_set_image_limits(ctx.get(), MaxImageSide, MaxImageSide);
    spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());

    spng_ihdr ihdr{};
    if (const int e = spng_get_ihdr(ctx.get(), &ihdr)) {
        if (e == SPNG_EUSER_WIDTH || e == SPNG_EUSER_HEIGHT)
            throw fail(fmt::format("it is larger than {0} x {0} pixels", MaxImageSide));
        throw fail(spng_strerror(e));
    }
    const std::size_t rowBytes = std::size_t(ihdr.width) * sizeof(Rgba8);
    // With the progressive flag and no output buffer this call only prepares decoding; the loop
    // below pulls the rows one at a time.
    if (const int e = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE))
        throw fail(spng_strerror(e));
    // Rows are kept as far as the data reaches, so a file that claims a size it does not hold
    // fails before the memory for that size is taken.
    std::vector<Rgba8> top;
    int e = 0;
    do {
        spng_row_info row{};
        if ((e = spng_get_row_info(ctx.get(), &row)) != 0) break;
        // Pixels needed to hold this row: row 2 of a 100 pixel wide image needs 300. Interlaced
        // files visit rows in several passes, so row numbers can skip ahead or return to earlier
        // rows; the buffer therefore only grows, and later passes fill in rows already present.
        const std::size_t needed = (std::size_t(row.row_num) + 1) * std::size_t(ihdr.width);
        if (top.size() < needed) top.resize(needed);
        // The row address is computed after the resize, which may have moved the buffer.
        e = spng_decode_row(ctx.get(), top.data() + std::size_t(row.row_num) * std::size_t(ihdr.width), rowBytes);
    } while (e == 0);
    // SPNG_EOI is the normal end of the image, reported along with the last row; any other code is
    // a real failure.
    if (e != SPNG_EOI) throw fail(spng_strerror(e));
    if (top.size() != std::size_t(ihdr.width) * std::size_t(ihdr.height)) throw fail("its rows are incomplete");

    Image image;
    image.width = int(ihdr.width);
    image.height = int(ihdr.height);
    image.pixels = FlipRows(top.data(), image.width, image.height);
    return image;
}

Image Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(fmt::format("Could not read image '{}': the file cannot be opened.", file.string()));
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, file.string());
}

void WritePng(const std::filesystem::path& file, const Image& image) {
    // FlipRows and the encoder read width * height pixels unchecked, so the count must match
    // exactly: a 4 x 2 image needs 8. The sign tests come first because a negative side would turn
    // into a huge std::size_t.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
        throw ArgumentError(fmt::format("Could not write image '{}': the image is empty or its size is wrong.", file.string()));
    const std::vector<Rgba8> top = FlipRows(image.pixels.data(), image.width, image.height);
    // Encoded in memory, then written through a file handle of our own: stb reports success
    // whatever its writes did.
    std::vector<std::uint8_t> png;
    // stb hands over the encoded data through this callback; each piece is appended, so the vector
    // ends up holding the complete file.
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    // The 4 is the number of channels, and the stride of width * 4 bytes says that rows follow
    // each other without padding.
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, top.data(), image.width * 4))
        throw Error(fmt::format("Could not write image '{}': it could not be encoded.", file.string()));
    WriteFile(file, png);
}

std::unique_ptr<Texture2D> ReadTexture(const std::filesystem::path& file, const TextureDesc& desc) {
    Image image = Read(file);
    // Works on a copy because the caller's description is const; only the size is overridden.
    TextureDesc d = desc;
    d.width = image.width;
    d.height = image.height;
    auto texture = std::make_unique<Texture2D>(d);
    texture->SetPixels32(image.pixels);
    texture->Apply();
    return texture;
}

std::unique_ptr<Texture2D> ReadTexture(const std::filesystem::path& file) { return ReadTexture(file, TextureDesc{}); }

void WritePng(const std::filesystem::path& file, const Texture& texture) {
    // Checked before the pixels are read back, so a texture without device storage gives an error
    // that names the file.
    if (!texture.Storage()) throw InvalidOperationError(fmt::format("Could not write image '{}': the texture is not created.", file.string()));
    WritePng(file, Image{texture.Width(), texture.Height(), texture.ReadPixels8()});
}

// An empty back buffer is refused by the size check in WritePng, with an ArgumentError.
void WriteBackbufferPng(const std::filesystem::path& file) {
    GraphicsDevice& device = GraphicsDevice::Current();
    const PixelSize size = device.BackbufferSize();
    WritePng(file, Image{size.width, size.height, device.ReadBackbuffer()});
}

} // namespace engine::ImageFile
