#pragma once
// The registry of callback events: each filed event's handler waits with the native message
// receiver for the host to report its id, then runs the event's action. Rewarded ads use it.
//
// One instance, made on demand by any static operation (a scene object "AdEventManager" that
// survives scene loads; a root, so no sibling order to change), its making serialised by SyncRoot. Filing an
// id that is already filed releases the old one first. Every registration and removal is logged
// as a coloured line: "event:<id> register success|failure" (cyan, the status green or red) and
// "event:<id> unregister success|failure" (magenta).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "host/events/AutoEvent.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace host {

class AdEventManager final : public engine::Component {
public:
    static constexpr const char* RewardEventId = "7334700120348";

    // Files `action` under a new GUID id and returns the event.
    static AutoEvent AcquireEvent(std::function<void()> action);
    // Withdraws an event, or an id; an id that is not filed does nothing.
    static void ReleaseEvent(const AutoEvent& event);
    static void ReleaseEvent(const std::string& eventId);
    // Files `action` as the reward event (replacing an earlier one) and asks for a rewarded video.
    // Nothing for a missing action.
    static void PostReward(std::function<void()> action);

    // The live instance, made if there is none (needs a current world).
    static AdEventManager& Get();
    // The live instance, or null (no instance is made).
    static AdEventManager* Existing();
    // Whether an event is filed under the id.
    bool Has(const std::string& eventId) const { return events.contains(eventId); }
    int Count() const { return int(events.size()); }

    std::string ClassName() const override { return "AdEventManager"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void File(const AutoEvent& event);
    void Release(const std::string& eventId);

    static std::mutex SyncRoot;
    static engine::Ref<AdEventManager> instance;
    std::map<std::string, AutoEvent> events;
};

} // namespace host
