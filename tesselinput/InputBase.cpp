/*
 * Connects a component's creation and its posts to the keyed registry.
 */
#include "tesselinput/InputBase.h"

#include "engine/scene/SceneObject.h"
#include "tesselinput/InputCtrl.h"
#include "tesselinput/RootMark.h"

namespace TesselInput {

void InputBase::OnCreate() {
    // Registration comes first, so code run from OnAwake can already find this component by its
    // key.
    InputCtrl::Register(*this);
    OnAwake();
}

engine::SceneObject& InputBase::Root() const {
    if (RootMark* mark = Owner().GetComponentInParent<RootMark>()) return mark->Owner();
    return Owner();
}

void InputBase::PostValue(InputState state, InputValue value) { InputCtrl::Update(*this, state, std::move(value)); }

std::string InputBase::ToString() const { return LogName() + ", InputKey: " + InputKey(); }

} // namespace TesselInput
