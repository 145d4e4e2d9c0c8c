/*
 * Keeps the filed events by id and mirrors them in NativeMessageReceiver, whose handler runs the
 * action when the id is reported. The static operations reach the instance through Get(), which
 * makes it on demand, and then use File() or Release(), which update the map and the receiver
 * together and log the receiver's answer. PostReward files the event before it asks for the video,
 * so the handler is in place by the time a result can arrive.
 */
#include "host/events/AdEventManager.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "host/ads/AdLog.h"
#include "host/ads/NativeMessageReceiver.h"

namespace host {
namespace {

constexpr engine::Rgba Cyan{0, 1, 1, 1};
constexpr engine::Rgba Magenta{1, 0, 1, 1};
constexpr engine::Rgba Green{0, 1, 0, 1};
constexpr engine::Rgba Red{1, 0, 0, 1};

void LogStatus(const std::string& eventId, const char* verb, bool ok, engine::Rgba lineColour) {
    ColouredLine line{lineColour,
                      {{"event:" + eventId + " " + verb + " ", lineColour}, {ok ? "success" : "failure", ok ? Green : Red}}};
    AdLog::Coloured(line);
}

} // namespace

std::mutex AdEventManager::SyncRoot;
engine::Ref<AdEventManager> AdEventManager::instance;

AdEventManager* AdEventManager::Existing() { return instance.Get(); }

AdEventManager& AdEventManager::Get() {
    if (AdEventManager* live = instance.Get()) return *live;
    std::lock_guard guard(SyncRoot);
    // Looked up again under the lock, since another thread may have made the instance after the
    // first look.
    if (AdEventManager* live = instance.Get()) return *live;
    engine::World* world = engine::World::Current();
    if (!world) throw engine::InvalidOperationError("AdEventManager needs a running world.");
    engine::SceneObject& object = world->CreateObject("AdEventManager");
    object.SetSurvivesSceneLoad();
    AdEventManager& made = object.AddComponent<AdEventManager>();
    instance = made;
    return made;
}

AutoEvent AdEventManager::AcquireEvent(std::function<void()> action) {
    AutoEvent event(std::move(action));
    Get().File(event);
    // The caller's copy and the filed one share the id, which is all that ReleaseEvent needs.
    return event;
}

void AdEventManager::ReleaseEvent(const AutoEvent& event) { Get().Release(event.EventId); }

void AdEventManager::ReleaseEvent(const std::string& eventId) { Get().Release(eventId); }

void AdEventManager::PostReward(std::function<void()> action) {
    if (!action) return;
    AutoEvent event(RewardEventId, std::move(action));
    Get().File(event);
    event.PostEvent();
}

void AdEventManager::OnEnable() { events.clear(); }

void AdEventManager::OnDisable() {
    std::vector<std::string> ids;
    // The ids are copied first because Release erases from events, which would invalidate the
    // iterator of a loop over the map.
    for (const auto& [id, e] : events) ids.push_back(id);
    for (const std::string& id : ids) Release(id);
    events.clear();
}

void AdEventManager::OnDestroy() {
    // Another instance being destroyed must not clear the reference to the live one.
    if (instance.Get() == this) instance.Reset();
}

void AdEventManager::File(const AutoEvent& event) {
    // Withdraws the old handler before the new one is added under the same id. Rewards share
    // RewardEventId, so a second PostReward comes through here while the first is still filed.
    if (events.contains(event.EventId)) Release(event.EventId);
    events.insert_or_assign(event.EventId, event);
    // The handler captures copies, so it needs neither the map entry nor this object when it runs.
    const std::string id = event.EventId;
    const std::function<void()> action = event.Action;
    const bool ok = NativeMessageReceiver::AddEvent(id, [id, action](const std::string& reported) {
        if (reported == id && action) action();
    });
    LogStatus(id, "register", ok, Cyan);
}

// The id is used again after the erase, so it must not be a reference into the map's own entries.
// An id that is not filed returns without a log line.
void AdEventManager::Release(const std::string& eventId) {
    if (!events.contains(eventId)) return;
    events.erase(eventId);
    const bool ok = NativeMessageReceiver::RemoveEvent(eventId);
    LogStatus(eventId, "unregister", ok, Magenta);
}

} // namespace host
