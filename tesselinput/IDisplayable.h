#pragma once
// A control that the on-request display (InvokeManager) may show and hide: when
// DisplayWhenRequest is true it is shown only while some code asks the registry for its key.

#include "tesselinput/IInputBase.h"

namespace TesselInput {

class IDisplayable : public virtual IInputBase {
public:
    virtual bool DisplayWhenRequest() const = 0;
    // Whether the control shows; writing shows or hides it.
    virtual bool Display() const = 0;
    virtual void SetDisplay(bool value) = 0;
};

} // namespace TesselInput
