#pragma once
// A camera view that a CameraBrain can blend to: the pose of its scene object (position and
// rotation, looking along +Z like Camera) and a field of view.
//
// The brain follows the live view: among the virtual cameras that are enabled on active objects,
// the one with the highest priority, ties to the one enabled last. Turning a view on or off is
// how the game moves the camera (the match view is enabled while a match runs).

#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

class VirtualCamera : public Component {
public:
    int priority = 10;
    float fieldOfView = 40.0f;

    // Raises the view in the tie-break among equal priorities.
    std::uint64_t EnabledStamp() const { return enabledStamp; }

    std::string ClassName() const override { return "VirtualCamera"; }

protected:
    void OnEnable() override;

private:
    std::uint64_t enabledStamp = 0;
};

} // namespace engine
