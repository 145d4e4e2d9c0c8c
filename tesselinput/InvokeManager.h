#pragma once
// The on-request display: shows controls only while some code asks the registry for their keys.
// A service on the library root (started after InputTimer).
//
// Every query of a key that has an entry raises InputCtrl::OnRequest, which the manager records
// (when the settings' displayWhenRequest is on). At the start of each frame (InputTimer's
// OnUpdateWithFrame) the display pass shows every known control whose DisplayWhenRequest is true
// and whose key was asked for since the last pass, hides the others, and forgets the keys.
// Controls are known from the collections made on creation and at every scene load; one made
// in between is left alone until the next load.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tesselinput/IDisplayable.h"
#include "tesselinput/IInputInit.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace TesselInput {

class InvokeManager : public engine::Component, public IInputInit {
public:
    void Init() override {}

    // Finds every input component of the world, active or not, and keeps the displayable ones;
    // drops those destroyed since.
    void Collect();
    const std::vector<engine::Ref<IDisplayable>>& Impls() const { return impls; }
    const std::set<std::string>& RequestedKeys() const { return requestedKeys; }

protected:
    void OnCreate() override;

private:
    void OnRequest(const std::string& key);
    void OnUpdate(std::int32_t frame);

    std::vector<engine::Ref<IDisplayable>> impls; // a set, kept in the order found
    std::set<std::string> requestedKeys;
    std::vector<engine::Ref<IDisplayable>> removed;
};

} // namespace TesselInput
