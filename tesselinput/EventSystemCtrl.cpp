/*
 * Settles whether its own event system runs by counting rivals whenever the component is enabled.
 */
#include "tesselinput/EventSystemCtrl.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace TesselInput {

void EventSystemCtrl::OnEnable() {
    if (!es) es = Owner().GetComponentInChildren<engine::EventSystem>(true);
    if (!es) return;
    int others = 0;
    // One already marked for destruction doesn't count, so it can't keep this one off.
    for (engine::EventSystem* system : World().FindComponents<engine::EventSystem>())
        if (system != es.Get() && !system->DestroyRequested()) ++others;
    es->Owner().SetActive(others == 0);
}

} // namespace TesselInput
