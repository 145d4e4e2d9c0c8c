#pragma once
// One callback event: an id the host reports, and what to do then. Two events are equal when
// their ids are.

#include <functional>
#include <string>

namespace host {

class AutoEvent {
public:
    // A new random GUID id.
    explicit AutoEvent(std::function<void()> action = {});
    AutoEvent(std::string eventId, std::function<void()> action);

    std::string EventId;
    std::function<void()> Action;

    // Asks the ad framework to show a rewarded video ad for this event (arguments: the id alone).
    void PostEvent() const;
    // Hands the event to AdEventManager::ReleaseEvent.
    void Release() const;

    bool operator==(const AutoEvent& other) const { return EventId == other.EventId; }
};

} // namespace host
