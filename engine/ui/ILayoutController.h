#pragma once
// A component that places or sizes rectangles in the placement pass (parents before children,
// horizontal before vertical). A layout group is a controller of its children.

namespace engine {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

} // namespace engine
