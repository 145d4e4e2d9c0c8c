/*
 * Owns the GL storage behind a compute buffer and moves bytes in and out of it. The constructor
 * adopts the object into the current device before making any storage, and the reads, writes and
 * counter copies check that the storage and the device still exist before touching GL. Transfers
 * go through the copy binding points and set them back to 0 afterwards, so they leave the storage
 * bindings of a dispatch alone. Append buffers hold a second, four-byte GL buffer for the counter.
 */
#include "engine/compute/ComputeBuffer.h"

#include "engine/core/Errors.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstring>

namespace engine {
namespace {

// Uploads explicit zeros because glBufferData with a null pointer would leave the contents
// undefined.
GLuint MakeBuffer(std::size_t bytes) {
    GLuint id = 0;
    glGenBuffers(1, &id);
    glBindBuffer(GL_COPY_WRITE_BUFFER, id);
    const std::vector<std::byte> zeros(bytes);
    glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(bytes), zeros.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    return id;
}

// One total shared by all buffers in the process.
long readBacks = 0;

} // namespace

long ComputeBuffer::ReadBackCount() { return readBacks; }

// The count and stride checks must come before ByteSize, which converts both to unsigned: a
// negative count would turn into a huge size.
ComputeBuffer::ComputeBuffer(int c, int s, ComputeBufferType t) : count(c), stride(s), type(t) {
    if (c < 1) throw ArgumentOutOfRangeError(fmt::format("A compute buffer needs at least one element, not {}.", c));
    if (s < 1) throw ArgumentOutOfRangeError(fmt::format("A compute buffer's stride must be positive, not {}.", s));
    GraphicsDevice& device = GraphicsDevice::Current();
    const std::string missing = device.MissingComputeSupport();
    if (!missing.empty()) throw Error(missing);
    device.Adopt(*this);
    name = MakeBuffer(ByteSize());
    if (type == ComputeBufferType::Append) counterName = MakeBuffer(sizeof(std::uint32_t));
}

ComputeBuffer::~ComputeBuffer() {
    if (DeviceAlive()) Release(); // otherwise its context went with the device
}

// Zeroing the names makes a second call do nothing and makes IsValid and CheckValid see the
// release.
void ComputeBuffer::Release() {
    if (counterName) glDeleteBuffers(1, &counterName);
    if (name) glDeleteBuffers(1, &name);
    name = 0;
    counterName = 0;
}

void ComputeBuffer::CheckValid(const char* what) const {
    if (!name) throw InvalidOperationError(fmt::format("{} a released compute buffer.", what));
    if (!DeviceAlive()) throw InvalidOperationError(fmt::format("{} a compute buffer whose device is gone.", what));
}

void ComputeBuffer::SetBytes(std::span<const std::byte> bytes, std::size_t byteOffset) {
    CheckValid("Cannot write");
    // Compares by subtraction so that a huge offset cannot wrap the sum. With 16 bytes and offset
    // 12, 4 bytes remain, so writing 8 throws; the first test keeps the subtraction from going
    // below zero.
    if (byteOffset > ByteSize() || bytes.size() > ByteSize() - byteOffset)
        throw ArgumentOutOfRangeError(fmt::format("Writing {} bytes at {} overruns a compute buffer of {} bytes.",
                                                  bytes.size(), byteOffset, ByteSize()));
    // Comes after the range check, so an empty write at a bad offset still throws.
    if (bytes.empty()) return;
    glBindBuffer(GL_COPY_WRITE_BUFFER, name);
    glBufferSubData(GL_COPY_WRITE_BUFFER, GLintptr(byteOffset), GLsizeiptr(bytes.size()), bytes.data());
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

void ComputeBuffer::GetBytes(std::span<std::byte> out, std::size_t byteOffset) const {
    CheckValid("Cannot read");
    if (byteOffset > ByteSize() || out.size() > ByteSize() - byteOffset)
        throw ArgumentOutOfRangeError(fmt::format("Reading {} bytes at {} overruns a compute buffer of {} bytes.",
                                                  out.size(), byteOffset, ByteSize()));
    if (out.empty()) return;
    // Mapping for reading waits for the GPU and works on OpenGL ES too (which lacks glGetBufferSubData).
    glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
    glBindBuffer(GL_COPY_READ_BUFFER, name);
    // The returned pointer already stands at byteOffset, so the copy below starts at its
    // beginning.
    const void* mapped = glMapBufferRange(GL_COPY_READ_BUFFER, GLintptr(byteOffset), GLsizeiptr(out.size()), GL_MAP_READ_BIT);
    if (!mapped) {
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
        throw Error(fmt::format("OpenGL could not map a compute buffer for reading (error 0x{:04X}).", glGetError()));
    }
    std::memcpy(out.data(), mapped, out.size());
    // Counts completed mappings only: empty reads return earlier and failed ones throw.
    ++readBacks;
    glUnmapBuffer(GL_COPY_READ_BUFFER);
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
}

// Overwrites the whole counter. Dispatch does not reset it, so set it to 0 before a kernel that
// should append from the start.
void ComputeBuffer::SetCounterValue(std::uint32_t value) {
    CheckValid("Cannot set the counter of");
    if (!counterName) throw InvalidOperationError("Only an append compute buffer has a counter.");
    glBindBuffer(GL_COPY_WRITE_BUFFER, counterName);
    glBufferSubData(GL_COPY_WRITE_BUFFER, 0, sizeof value, &value);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

void ComputeBuffer::CopyCount(const ComputeBuffer& source, ComputeBuffer& target, std::size_t byteOffset) {
    source.CheckValid("Cannot copy the counter of");
    target.CheckValid("Cannot copy a counter into");
    if (!source.counterName) throw InvalidOperationError("Only an append compute buffer has a counter to copy.");
    // The four counter bytes must fit whole: a 16-byte target accepts offset 12, but at 13 only 3
    // bytes remain and the call throws.
    if (byteOffset > target.ByteSize() || target.ByteSize() - byteOffset < sizeof(std::uint32_t))
        throw ArgumentOutOfRangeError(fmt::format("A counter copied to byte {} overruns a compute buffer of {} bytes.",
                                                  byteOffset, target.ByteSize()));
    // Makes counter changes written by earlier kernels visible to the copy.
    glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
    glBindBuffer(GL_COPY_READ_BUFFER, source.counterName);
    glBindBuffer(GL_COPY_WRITE_BUFFER, target.name);
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, GLintptr(byteOffset), sizeof(std::uint32_t));
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

} // namespace engine
