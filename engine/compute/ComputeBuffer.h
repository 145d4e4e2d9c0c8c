#pragma once
// A GPU buffer that compute kernels read and write (a shader storage buffer).
//
// Three kinds: a plain buffer of `count` elements of `stride` bytes; an append buffer, which also
// has a hidden 32-bit counter that kernels advance to append records (see ComputeShader for how a
// kernel names it); and a raw buffer, addressed in bytes (the target of CopyCount). Contents start
// zeroed. Uploads are queued behind the work already issued; every read-back waits until the GPU
// has finished that work (a blocking call: it costs a round trip to the GPU).
//
// A buffer is made on the current graphics device and belongs to it (GraphicsDevice::Adopt); a
// device without compute refuses it with its MissingComputeSupport sentence. Release frees the GPU
// storage at once; destroying the buffer after its device is safe.

#include "engine/render/GraphicsDevice.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class ComputeBufferType {
    Default, // a structured buffer of count x stride bytes
    Append,  // the same with a hidden counter (SetCounterValue, CopyCount)
    Raw,     // byte-addressed
};

class ComputeBuffer final : public DeviceObject {
public:
    // Throws ArgumentOutOfRangeError for a count or stride below 1, Error when the current device
    // has no compute.
    ComputeBuffer(int count, int stride, ComputeBufferType type = ComputeBufferType::Default);
    ~ComputeBuffer() override;

    int Count() const { return count; }
    int Stride() const { return stride; }
    ComputeBufferType Type() const { return type; }
    std::size_t ByteSize() const { return std::size_t(count) * std::size_t(stride); }
    // False after Release.
    bool IsValid() const { return name != 0; }

    // Writes bytes at a byte offset; offset + size must lie within the buffer.
    void SetBytes(std::span<const std::byte> bytes, std::size_t byteOffset = 0);
    // Reads bytes back (blocking).
    void GetBytes(std::span<std::byte> out, std::size_t byteOffset = 0) const;

    template <typename T>
    void SetData(std::span<const T> elements, int firstElement = 0) {
        SetBytes(std::as_bytes(elements), std::size_t(firstElement) * std::size_t(stride));
    }
    // `elementCount` elements from `firstElement`, read back (blocking).
    template <typename T>
    std::vector<T> GetData(int firstElement, int elementCount) const {
        std::vector<T> out(std::size_t(elementCount) * std::size_t(stride) / sizeof(T));
        GetBytes(std::as_writable_bytes(std::span<T>(out)), std::size_t(firstElement) * std::size_t(stride));
        return out;
    }

    // The hidden counter of an append buffer (InvalidOperationError for other kinds).
    void SetCounterValue(std::uint32_t value);
    // Copies the counter of append buffer `source` into `target` at a byte offset (on the GPU).
    static void CopyCount(const ComputeBuffer& source, ComputeBuffer& target, std::size_t byteOffset);

    // Blocking read-backs (GetBytes calls) since the process started, for benchmarks and tests.
    static long ReadBackCount();

    // Frees the GPU storage; nothing when already released.
    void Release();

    // GL names, for ComputeShader (0 when released or, for the counter, not an append buffer).
    unsigned GlName() const { return name; }
    unsigned GlCounterName() const { return counterName; }

private:
    void CheckValid(const char* what) const;

    int count = 0;
    int stride = 0;
    ComputeBufferType type = ComputeBufferType::Default;
    unsigned name = 0;
    unsigned counterName = 0;
};

} // namespace engine
