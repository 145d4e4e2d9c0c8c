#pragma once
// Marks the root of a group of controls (InputBase::Root finds it). It has no behaviour; put at
// most one on a scene object.

#include "engine/scene/Component.h"

namespace TesselInput {

class RootMark : public engine::Component {};

} // namespace TesselInput
