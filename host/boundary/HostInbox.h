#pragma once
// Host messages waiting for the main thread.
//
// A host may deliver from any thread (a phone's UI thread, the desktop's standard-input reader);
// the game handles them only on its main thread, between frames: the frame loop calls
// DeliverPending, which hands every waiting message, in arrival order, to the method "Receiver" of
// the scene object "AutoAdSettings", and every reported event id to the native message receiver.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace host {

class HostInbox {
public:
    // The inbox of the program.
    static HostInbox& Shared();

    // Queues one host message (it may hold several lines). Any thread.
    void PostMessage(std::string message);
    // Queues a host report of an event id. Any thread.
    void PostEventReport(std::string eventId);
    // Queues a warning to be logged on the main thread (the log is not for other threads). Any thread.
    void PostWarning(std::string text);
    // Called after every post, on the posting thread: a frame loop that sleeps while idle wakes up
    // to deliver at once. Empty: none.
    void SetWakeup(std::function<void()> wakeup);
    // Messages and reports waiting. Any thread.
    std::size_t Pending() const;

    // Delivers everything queued so far, in order. Main thread, between frames.
    void DeliverPending(engine::World& world);

private:
    enum class Kind { Message, EventReport, Warning };
    struct Item {
        Kind kind = Kind::Message;
        std::string text;
    };
    void Post(Kind kind, std::string text);

    mutable std::mutex lock;
    std::vector<Item> items;
    std::function<void()> wakeup;
};

} // namespace host
