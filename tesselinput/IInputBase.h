#pragma once
// What the registry needs of an input component: the key it posts under and whether it is gone.
// Implementations are engine components (the registry follows them with engine::Ref, which needs
// the component behind the interface). Interfaces that extend it (IDisplayable) and InputBase
// derive from it virtually, so a control that is both has one IInputBase.

#include <string>

namespace TesselInput {

class IInputBase {
public:
    virtual ~IInputBase() = default;
    // The key text under which the component posts and is found.
    virtual std::string InputKey() const = 0;
    // True once the component has been destroyed.
    virtual bool Invalid() const = 0;
};

} // namespace TesselInput
