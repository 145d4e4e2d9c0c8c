/*
 * Keeps the current device in one slot and ties objects to the device that made them. Device and
 * objects share a DeviceLife record, whose id, alive flag and count let an object tell, even after
 * its device is gone, whether it may be used. CopyTexture checks both textures this way before the
 * back end's Copy sees them.
 */
#include "engine/render/GraphicsDevice.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessDevice.h"

#include <fmt/format.h>

namespace engine {
namespace {

std::unique_ptr<GraphicsDevice>& Slot() {
    // Built on first use, so the headless device takes the next id at that moment, even if Install
    // replaces it right away.
    static std::unique_ptr<GraphicsDevice> device = std::make_unique<HeadlessDevice>();
    return device;
}

std::uint64_t& DeviceCount() {
    static std::uint64_t count = 0;
    return count;
}

} // namespace

DeviceObject::~DeviceObject() {
    // Objects never stamped by a device have no record to count down.
    if (life) --life->objects;
}

bool DeviceObject::MadeOn(const GraphicsDevice& device) const { return life && life->alive && life->id == device.Id(); }

void CheckDevice(const DeviceObject& object, const GraphicsDevice& device, std::string_view what) {
    if (object.MadeOn(device)) return;
    if (!object.DeviceAlive())
        throw InvalidOperationError(fmt::format("{} was made on graphics device #{}, which has been destroyed.", what,
                                                object.DeviceId()));
    throw InvalidOperationError(fmt::format("{} was made on graphics device #{}, not on #{} ({}) that uses it.", what,
                                            object.DeviceId(), device.Id(), device.Name()));
}

GraphicsDevice::GraphicsDevice() : life(std::make_shared<DeviceLife>()) { life->id = ++DeviceCount(); }

GraphicsDevice::~GraphicsDevice() {
    life->alive = false;
    if (life->objects > 0)
        Log::Error(fmt::format("Graphics device #{} was destroyed while {} objects made on it remain; they can no "
                               "longer be used.",
                               life->id, life->objects));
}

void GraphicsDevice::CopyTexture(const DeviceTexture& source, DeviceTexture& target) {
    CheckDevice(source, *this, "The source texture of a copy");
    CheckDevice(target, *this, "The target texture of a copy");
    Copy(source, target);
}

GraphicsDevice& GraphicsDevice::Current() { return *Slot(); }

std::unique_ptr<GraphicsDevice> GraphicsDevice::Install(std::unique_ptr<GraphicsDevice> device) {
    std::unique_ptr<GraphicsDevice> previous = std::move(Slot());
    // The move above left the slot empty, so nothing is destroyed here; the old device lives as
    // long as the caller keeps the returned pointer.
    Slot() = device ? std::move(device) : std::make_unique<HeadlessDevice>();
    return previous;
}

} // namespace engine
