/*
 * Pairs an id with an action. Making one files nothing, and PostEvent() passes on the id alone, so
 * the action depends on AdEventManager having filed the event.
 */
#include "host/events/AutoEvent.h"

#include "host/ads/AdComponent.h"
#include "host/events/AdEventManager.h"
#include "host/events/Guid.h"

namespace host {

AutoEvent::AutoEvent(std::function<void()> action) : EventId(NewGuid()), Action(std::move(action)) {}

AutoEvent::AutoEvent(std::string eventId, std::function<void()> action)
    : EventId(std::move(eventId)), Action(std::move(action)) {}

void AutoEvent::PostEvent() const { AdComponent::Instance().ShowRewardedVideo({EventId}); }

void AutoEvent::Release() const { AdEventManager::ReleaseEvent(*this); }

} // namespace host
