#pragma once
// A controller that lays out its children; marking a child dirty rebuilds from the outermost
// group above it.

#include "engine/ui/ILayoutController.h"

namespace engine {

class ILayoutGroup : public ILayoutController {};

} // namespace engine
