#pragma once
// An input component that the on-request display may show and hide by its own active flag.
// No control of the library derives from it (the displayable controls implement IDisplayable
// themselves, judging by activity in the hierarchy); it is there for game-made controls.

#include "tesselinput/IDisplayable.h"
#include "tesselinput/InputBase.h"

namespace TesselInput {

class DisplayableInputBase : public InputBase, public IDisplayable {
public:
    bool AutoHide() const { return autoHide; }
    void SetAutoHide(bool value) { autoHide = value; }

    bool DisplayWhenRequest() const override { return autoHide; }
    // The object's own active flag, whatever its parents.
    bool Display() const override;
    void SetDisplay(bool value) override;

private:
    bool autoHide = false;
};

} // namespace TesselInput
