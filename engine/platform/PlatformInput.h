#pragma once
// The input-reading step of the frame: the first thing World::Step does. The SDL window
// implements it by polling device events; the headless driver by delivering scripted ones.

namespace engine {

class World;

class PlatformInput {
public:
    virtual ~PlatformInput() = default;
    // Reads the device input that arrived since the previous frame.
    virtual void ReadInput(World& world) = 0;
};

} // namespace engine
