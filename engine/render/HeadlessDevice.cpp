#include "engine/render/HeadlessDevice.h"

#include "engine/core/Errors.h"
#include "engine/core/Rgba.h"

#include <cstring>
#include <vector>

namespace engine {
namespace {

class HeadlessTexture final : public DeviceTexture {
public:
    explicit HeadlessTexture(const TextureDesc& d) : DeviceTexture(d), bytes(d.ByteSize()) {}

    void Upload(std::span<const std::byte> pixels) override {
        if (pixels.size() != bytes.size()) throw ArgumentError("Texture upload has the wrong size.");
        std::memcpy(bytes.data(), pixels.data(), bytes.size());
    }

    void Download(std::span<std::byte> out) const override {
        if (out.size() != bytes.size()) throw ArgumentError("Texture read-back has the wrong size.");
        std::memcpy(out.data(), bytes.data(), bytes.size());
    }

    std::vector<std::byte> bytes;
};

} // namespace

std::unique_ptr<DeviceTexture> HeadlessDevice::CreateTexture(const TextureDesc& desc) {
    if (desc.width <= 0 || desc.height <= 0) throw ArgumentOutOfRangeError("Texture size must be positive.");
    return std::make_unique<HeadlessTexture>(desc);
}

void HeadlessDevice::CopyTexture(const DeviceTexture& source, DeviceTexture& target) {
    auto* src = dynamic_cast<const HeadlessTexture*>(&source);
    auto* dst = dynamic_cast<HeadlessTexture*>(&target);
    if (!src || !dst) throw ArgumentError("Texture copy between devices.");
    const TextureDesc& s = src->Desc();
    const TextureDesc& d = dst->Desc();
    if (s.width != d.width || s.height != d.height) throw ArgumentError("Texture copy needs equal sizes.");

    const std::size_t count = std::size_t(s.width) * std::size_t(s.height) * 4;
    if (s.format == d.format) {
        std::memcpy(dst->bytes.data(), src->bytes.data(), src->bytes.size());
    } else if (s.format == TextureFormat::RGBAFloat) {
        const auto* in = reinterpret_cast<const float*>(src->bytes.data());
        auto* out = reinterpret_cast<std::uint8_t*>(dst->bytes.data());
        ToUnorm8(std::span(in, count), std::span(out, count));
    } else {
        const auto* in = reinterpret_cast<const std::uint8_t*>(src->bytes.data());
        auto* out = reinterpret_cast<float*>(dst->bytes.data());
        for (std::size_t i = 0; i < count; ++i) out[i] = in[i] / 255.0f;
    }
}

} // namespace engine
