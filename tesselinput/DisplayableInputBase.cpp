#include "tesselinput/DisplayableInputBase.h"

#include "engine/scene/SceneObject.h"

namespace TesselInput {

// Reads the object's own flag, so a hidden parent does not change the answer.
bool DisplayableInputBase::Display() const { return Owner().ActiveSelf(); }
void DisplayableInputBase::SetDisplay(bool value) { Owner().SetActive(value); }

} // namespace TesselInput
