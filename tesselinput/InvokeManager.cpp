/*
 * Shows or hides controls according to which keys were asked for. OnCreate hooks up three events:
 * registry requests fill requestedKeys, the timer's frame event compares that set with the
 * controls in impls and empties it, and a scene load refreshes impls.
 */
#include "tesselinput/InvokeManager.h"

#include "engine/scene/World.h"
#include "tesselinput/InputBase.h"
#include "tesselinput/InputCtrl.h"
#include "tesselinput/InputTimer.h"
#include "tesselinput/TesselInputSettings.h"

#include <algorithm>

namespace TesselInput {
void InvokeManager::OnCreate() {
    // The handlers are not removed in this class, so each one holds a Ref and tests it, doing
    // nothing once the manager is gone.
    engine::Ref<InvokeManager> self(this);
    InputCtrl::OnRequest.Add([self](const std::string& key) {
        if (self) self->OnRequest(key);
    });
    InputTimer::OnUpdateWithFrame.Add([self](std::int32_t frame) {
        if (self) self->OnUpdate(frame);
    });
    Collect();
    World().OnSceneLoaded.Add([self](const std::string&) {
        if (self) self->Collect();
    });
}

void InvokeManager::OnRequest(const std::string& key) {
    if (TesselInputSettings::Instance().displayWhenRequest) requestedKeys.insert(key);
}

void InvokeManager::OnUpdate(std::int32_t) {
    if (!TesselInputSettings::Instance().displayWhenRequest) return;
    // A copy: showing or hiding runs hooks that may post, never collect, but stay safe.
    const std::vector<engine::Ref<IDisplayable>> now = impls;
    for (const auto& control : now) {
        if (!control || !control->DisplayWhenRequest()) continue;
        const bool wanted = requestedKeys.count(control->InputKey()) > 0;
        // Called only on a change, so the display hooks do not run every frame.
        if (control->Display() != wanted) control->SetDisplay(wanted);
    }
    requestedKeys.clear();
}

void InvokeManager::Collect() {
    for (InputBase* input : World().FindComponents<InputBase>(true)) {
        auto* displayable = dynamic_cast<IDisplayable*>(input);
        if (!displayable || input->DestroyRequested()) continue;
        if (std::none_of(impls.begin(), impls.end(), [&](const auto& r) { return r.Get() == displayable; }))
            impls.emplace_back(displayable);
    }
    // Filled before the erase with the same test, so it holds just the entries dropped by the
    // latest collection.
    removed.clear();
    for (const auto& r : impls)
        if (!r || r->Invalid()) removed.push_back(r);
    std::erase_if(impls, [](const engine::Ref<IDisplayable>& r) { return !r || r->Invalid(); });
}

} // namespace TesselInput
