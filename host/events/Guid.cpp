#include "host/events/Guid.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <random>

namespace host {

std::string NewGuid() {
    // random_device draws from the operating system; one shared under a lock is enough here.
    static std::mutex lock;
    static std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    {
        std::lock_guard guard(lock);
        for (int i = 0; i < 16; i += 4) {
            const std::uint32_t r = device();
            for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
        }
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80); // the standard variant
    static constexpr char Hex[] = "0123456789abcdef";
    std::string s;
    s.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += Hex[bytes[i] >> 4];
        s += Hex[bytes[i] & 0x0f];
    }
    return s;
}

} // namespace host
