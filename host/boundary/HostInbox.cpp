/*
 * Carries host input from other threads to the main thread through one locked queue. The posting
 * methods funnel into Post, which checks the limits, queues the item and then runs the wakeup
 * callback. DeliverPending takes the whole batch and hands each item on by its kind. Refused input
 * only raises counters, which DeliverPending later turns into a warning.
 */
#include "host/boundary/HostInbox.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "host/ads/NativeMessageReceiver.h"

#include <fmt/format.h>

#include <chrono>
#include <utility>

namespace host {

HostInbox& HostInbox::Shared() {
    static HostInbox inbox;
    return inbox;
}

bool HostInbox::Post(Kind kind, std::string text) {
    std::function<void()> wake;
    {
        std::lock_guard guard(lock);
        if (text.size() > MaxMessageBytes) {
            ++overlong;
            ++droppedTotal;
            return false;
        }
        // Either limit refuses alone: sixteen messages of 65536 bytes fill the 1 MiB, so one more
        // non-empty message is dropped although only 16 of 256 places are used.
        if (items.size() >= MaxPendingMessages || pendingBytes + text.size() > MaxPendingBytes) {
            ++overflowed;
            ++droppedTotal;
            return false;
        }
        pendingBytes += text.size();
        items.push_back({kind, std::move(text)});
        wake = wakeup;
    }
    // Runs on a copy after the lock is released, so the callback may use the inbox without
    // deadlocking on the non-recursive mutex.
    if (wake) wake();
    return true;
}

bool HostInbox::PostMessage(std::string message) { return Post(Kind::Message, std::move(message)); }
bool HostInbox::PostEventReport(std::string eventId) { return Post(Kind::EventReport, std::move(eventId)); }
bool HostInbox::PostWarning(std::string text) { return Post(Kind::Warning, std::move(text)); }

void HostInbox::CountOverlong() {
    std::lock_guard guard(lock);
    ++overlong;
    ++droppedTotal;
}

void HostInbox::SetWakeup(std::function<void()> value) {
    std::lock_guard guard(lock);
    wakeup = std::move(value);
}

std::size_t HostInbox::Pending() const {
    std::lock_guard guard(lock);
    return items.size();
}

std::uint64_t HostInbox::Dropped() const {
    std::lock_guard guard(lock);
    return droppedTotal;
}

void HostInbox::DeliverPending(engine::World& world) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    DeliverPending(world, std::chrono::duration<double>(now).count());
}

void HostInbox::DeliverPending(engine::World& world, double nowSeconds) {
    std::vector<Item> taken;
    {
        std::lock_guard guard(lock);
        // Swapping the batch out lets the handlers run unlocked; whatever they post lands in the
        // emptied queue and waits for the next call.
        taken.swap(items);
        pendingBytes = 0;
    }
    for (const Item& item : taken) {
        switch (item.kind) {
        case Kind::Message: world.SendMessage("AutoAdSettings", "Receiver", item.text); break;
        case Kind::EventReport: NativeMessageReceiver::Report(item.text); break;
        case Kind::Warning: engine::Log::Warning(item.text); break;
        }
    }
    std::uint64_t tooLong = 0;
    std::uint64_t full = 0;
    {
        std::lock_guard guard(lock);
        // When the limiter refuses, the counts stay and add up for a later call.
        if (overlong + overflowed == 0 || !dropWarnings.Admit(nowSeconds)) return;
        tooLong = std::exchange(overlong, 0);
        full = std::exchange(overflowed, 0);
    }
    engine::Log::Warning(fmt::format("Host input dropped: {} longer than {} bytes, {} while {} were waiting.", tooLong,
                                     MaxMessageBytes, full, MaxPendingMessages));
}

} // namespace host
