#include "host/boundary/HostInbox.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "host/ads/NativeMessageReceiver.h"

namespace host {

HostInbox& HostInbox::Shared() {
    static HostInbox inbox;
    return inbox;
}

void HostInbox::Post(Kind kind, std::string text) {
    std::function<void()> wake;
    {
        std::lock_guard guard(lock);
        items.push_back({kind, std::move(text)});
        wake = wakeup;
    }
    if (wake) wake();
}

void HostInbox::PostMessage(std::string message) { Post(Kind::Message, std::move(message)); }
void HostInbox::PostEventReport(std::string eventId) { Post(Kind::EventReport, std::move(eventId)); }
void HostInbox::PostWarning(std::string text) { Post(Kind::Warning, std::move(text)); }

void HostInbox::SetWakeup(std::function<void()> value) {
    std::lock_guard guard(lock);
    wakeup = std::move(value);
}

std::size_t HostInbox::Pending() const {
    std::lock_guard guard(lock);
    return items.size();
}

void HostInbox::DeliverPending(engine::World& world) {
    std::vector<Item> taken;
    {
        std::lock_guard guard(lock);
        taken.swap(items);
    }
    for (const Item& item : taken) {
        switch (item.kind) {
        case Kind::Message: world.SendMessage("AutoAdSettings", "Receiver", item.text); break;
        case Kind::EventReport: NativeMessageReceiver::Report(item.text); break;
        case Kind::Warning: engine::Log::Warning(item.text); break;
        }
    }
}

} // namespace host
