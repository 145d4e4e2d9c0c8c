#include "host/boundary/HostInbox.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "host/ads/NativeMessageReceiver.h"

namespace host {

HostInbox& HostInbox::Shared() {
    static HostInbox inbox;
    return inbox;
}

void HostInbox::PostMessage(std::string message) {
    std::lock_guard guard(lock);
    items.push_back({Kind::Message, std::move(message)});
}

void HostInbox::PostEventReport(std::string eventId) {
    std::lock_guard guard(lock);
    items.push_back({Kind::EventReport, std::move(eventId)});
}

void HostInbox::PostWarning(std::string text) {
    std::lock_guard guard(lock);
    items.push_back({Kind::Warning, std::move(text)});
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
