#pragma once
// A service of the input library's root object. Implementers join the start-up through the list
// of TesselInputUtils::GetSubClassOf<IInputInit>() (TesselInputUtils.cpp); InputCtrl's start-up
// adds each to the root and then calls Init.

namespace TesselInput {

class IInputInit {
public:
    virtual ~IInputInit() = default;
    // Called once, right after the service was added to the library root.
    virtual void Init() = 0;
};

} // namespace TesselInput
