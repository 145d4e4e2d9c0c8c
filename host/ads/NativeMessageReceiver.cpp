/*
 * Keeps one handler per event id in a map shared by the program, and runs it when that id is
 * reported. The map has no lock, so calls must stay on one thread.
 */
#include "host/ads/NativeMessageReceiver.h"

#include "host/ads/AdLog.h"

#include <map>

namespace host::NativeMessageReceiver {
namespace {

std::map<std::string, Handler>& Handlers() {
    static std::map<std::string, Handler> handlers;
    return handlers;
}

} // namespace

bool AddEvent(const std::string& eventId, Handler handler) {
    if (eventId.empty() || !handler) return false;
    Handlers()[eventId] = std::move(handler);
    return true;
}

bool RemoveEvent(const std::string& eventId) { return Handlers().erase(eventId) > 0; }

void Report(const std::string& eventId) {
    const auto it = Handlers().find(eventId);
    // An id without a handler is ignored silently.
    if (it == Handlers().end()) return;
    const Handler handler = it->second; // the handler may withdraw itself
    // A failing handler is logged with its id, so the exception does not reach whoever reported
    // the event.
    try {
        handler(eventId);
    } catch (const std::exception& e) {
        AdLog::Error("event:" + eventId + " handler failed: " + e.what());
    }
}

int Count() { return int(Handlers().size()); }

void Clear() { Handlers().clear(); }

} // namespace host::NativeMessageReceiver
