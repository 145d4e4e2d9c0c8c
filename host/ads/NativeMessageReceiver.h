#pragma once
// The ad framework's native message receiver: handlers filed under event ids, run when the host
// reports an id (HostInbox delivers the reports on the main thread).

#include <functional>
#include <string>

namespace host::NativeMessageReceiver {

using Handler = std::function<void(const std::string& eventId)>;

// Files `handler` under `eventId`, replacing one filed there; false for an empty id or handler.
bool AddEvent(const std::string& eventId, Handler handler);
// Withdraws the handler of `eventId`; false when none was filed.
bool RemoveEvent(const std::string& eventId);
// Runs the handler filed under `eventId` with it, if any; what it throws is logged.
void Report(const std::string& eventId);
// How many handlers are filed.
int Count();
// Withdraws every handler (tests).
void Clear();

} // namespace host::NativeMessageReceiver
