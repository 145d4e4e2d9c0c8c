#include "engine/render/GraphicsDevice.h"

#include "engine/render/HeadlessDevice.h"

namespace engine {
namespace {

std::unique_ptr<GraphicsDevice>& Slot() {
    static std::unique_ptr<GraphicsDevice> device = std::make_unique<HeadlessDevice>();
    return device;
}

} // namespace

GraphicsDevice& GraphicsDevice::Current() { return *Slot(); }

std::unique_ptr<GraphicsDevice> GraphicsDevice::Install(std::unique_ptr<GraphicsDevice> device) {
    std::unique_ptr<GraphicsDevice> previous = std::move(Slot());
    Slot() = device ? std::move(device) : std::make_unique<HeadlessDevice>();
    return previous;
}

} // namespace engine
