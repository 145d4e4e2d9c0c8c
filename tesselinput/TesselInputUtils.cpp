/*
 * Pairs each root service's name with a function that adds it to a scene object and returns it as
 * the Base.
 */
#include "tesselinput/TesselInputUtils.h"

#include "tesselinput/IInputInit.h"
#include "tesselinput/InputTimer.h"
#include "tesselinput/InvokeManager.h"

namespace TesselInput {
namespace {

template <typename Base, typename Derived>
SubClassInfo<Base> Info(const char* name) {
    // Derived must convert to Base&, otherwise the instantiation does not compile.
    return {name, [](engine::SceneObject& o) -> Base& { return o.AddComponent<Derived>(); }};
}

} // namespace

template <>
std::vector<SubClassInfo<IInputInit>> TesselInputUtils::GetSubClassOf<IInputInit>() {
    return {
        Info<IInputInit, InputTimer>("InputTimer"), // the frame clock starts first
        Info<IInputInit, InvokeManager>("InvokeManager"),
    };
}

} // namespace TesselInput
