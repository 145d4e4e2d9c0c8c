// PNG files as the engine reads them. Half of the inputs get their chunk checksums recomputed
// first, so that mutations reach the decoder instead of stopping at the checksum. A read either
// fails with an Error or gives an image within the size limit with one pixel per position.
#include "engine/core/Errors.h"
#include "engine/render/ImageFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    static const auto table = [] {
        std::vector<std::uint32_t> t(256);
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFFu] ^ (c >> 8);
    return ~c;
}

// Rewrites the checksum of every chunk that lies wholly inside the data.
void FixChecksums(std::vector<std::uint8_t>& png) {
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t n = std::size_t(png[at]) << 24 | std::size_t(png[at + 1]) << 16 | std::size_t(png[at + 2]) << 8 | png[at + 3];
        if (n > png.size() - at - 12) break;
        const std::uint32_t crc = Crc32(png.data() + at + 4, n + 4);
        for (int i = 0; i < 4; ++i) png[at + 8 + n + std::size_t(i)] = std::uint8_t(crc >> (24 - 8 * i));
        at += 12 + n;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<std::uint8_t> png(data + 1, data + size);
    if (data[0] & 1) FixChecksums(png);
    try {
        const Image image = ImageFile::Decode(png, "fuzz.png");
        if (image.width < 1 || image.height < 1 || image.width > int(ImageFile::MaxImageSide) ||
            image.height > int(ImageFile::MaxImageSide) ||
            image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
            std::abort();
    } catch (const Error&) {
    }
    return 0;
}
