#pragma once
// An element that can take its rectangle out of its parent group's layout.

namespace engine {

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace engine
