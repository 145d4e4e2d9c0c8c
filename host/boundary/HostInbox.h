#pragma once
// Host messages waiting for the main thread.
//
// A host may deliver from any thread (a phone's UI thread, the desktop's standard-input reader);
// the game handles them only on its main thread, between frames: the frame loop calls
// DeliverPending, which hands every waiting message, in arrival order, to the method "Receiver" of
// the scene object "AutoAdSettings", and every reported event id to the native message receiver.
//
// The inbox is bounded, so a host that sends faster than the game handles costs neither memory
// nor time: at most MaxPendingMessages items of MaxPendingBytes in all wait; a message longer
// than MaxMessageBytes, or one that finds the inbox full, is dropped and counted. DeliverPending
// logs the drops as one warning with the counts, at most once a second. With the inbox full, a
// frame handles at most MaxPendingMessages items, and a line sent once the flood stops runs in
// the next frame.

#include "engine/core/RateLimit.h"

#include <cstddef>
#include <cstdint>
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
    static constexpr std::size_t MaxMessageBytes = 64 * 1024;
    static constexpr std::size_t MaxPendingMessages = 256;
    static constexpr std::size_t MaxPendingBytes = 1024 * 1024;

    // The inbox of the program.
    static HostInbox& Shared();

    // Queues one host message (it may hold several lines). Any thread. False when it was dropped
    // (too long, or the inbox is full).
    bool PostMessage(std::string message);
    // Queues a host report of an event id. Any thread. False when it was dropped.
    bool PostEventReport(std::string eventId);
    // Queues a warning to be logged on the main thread (the log is not for other threads). Any thread.
    bool PostWarning(std::string text);
    // Counts a message that was too long to reach the inbox (a reader cut it off). Any thread.
    void CountOverlong();
    // Called after every queued post, on the posting thread: a frame loop that sleeps while idle
    // wakes up to deliver at once. Empty: none.
    void SetWakeup(std::function<void()> wakeup);
    // Messages, reports and warnings waiting. Any thread.
    std::size_t Pending() const;
    // Everything dropped since the inbox was made. Any thread.
    std::uint64_t Dropped() const;

    // Delivers everything queued so far, in order, then warns of drops not yet reported (at most
    // once a second). Main thread, between frames. `nowSeconds`: a steady clock (tests give one).
    void DeliverPending(engine::World& world);
    void DeliverPending(engine::World& world, double nowSeconds);

private:
    enum class Kind { Message, EventReport, Warning };
    struct Item {
        Kind kind = Kind::Message;
        std::string text;
    };
    bool Post(Kind kind, std::string text);

    mutable std::mutex lock;
    std::vector<Item> items;
    std::size_t pendingBytes = 0;
    std::uint64_t overlong = 0;     // not yet reported
    std::uint64_t overflowed = 0;   // not yet reported
    std::uint64_t droppedTotal = 0;
    std::function<void()> wakeup;
    engine::RateLimit dropWarnings{1}; // main thread only
};

} // namespace host
