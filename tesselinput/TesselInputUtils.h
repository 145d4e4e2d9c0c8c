#pragma once
// Type discovery for the input library. C++ cannot list a program's types, so the types that can
// be found as a Base are listed once, in TesselInputUtils.cpp, in their declaration order:
//
//   GetSubClassOf<IInputInit>()  ->  InputTimer, InvokeManager
//
// A new service of the library's root implements IInputInit and joins that list.

#include "engine/scene/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace TesselInput {

class IInputInit;

// One discovered type: its name and how to add one to a scene object.
template <typename Base>
struct SubClassInfo {
    std::string name;
    std::function<Base&(engine::SceneObject&)> addTo;
};

class TesselInputUtils {
public:
    // Every concrete type of the library that can be used as a Base, in declaration order.
    template <typename Base>
    static std::vector<SubClassInfo<Base>> GetSubClassOf();
};

template <>
std::vector<SubClassInfo<IInputInit>> TesselInputUtils::GetSubClassOf<IInputInit>();

} // namespace TesselInput
