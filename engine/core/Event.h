#pragma once
// Multicast event: handlers are raised in the order they were added and can be removed by the
// handle that Add returned. A handler may add or remove handlers while the event is being raised;
// removed ones are not called again, added ones wait for the next raise.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using EventHandle = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventHandle Add(Handler handler) {
        EventHandle h = ++lastHandle;
        handlers.push_back({h, std::move(handler)});
        return h;
    }

    // Removes the handler; false when it was not (or no longer) added.
    bool Remove(EventHandle handle) {
        for (auto& e : handlers) {
            if (e.handle == handle && e.fn) {
                e.fn = nullptr;
                needsCompaction = true;
                if (raising == 0) Compact();
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& e : handlers) e.fn = nullptr;
        needsCompaction = true;
        if (raising == 0) Compact();
    }

    bool Empty() const {
        for (const auto& e : handlers)
            if (e.fn) return false;
        return true;
    }

    void Invoke(Args... args) {
        RaiseScope scope(*this);
        // Handlers added while raising are not called this time.
        const std::size_t count = handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (handlers[i].fn) {
                Handler fn = handlers[i].fn; // keeps the callable alive if it removes itself
                fn(args...);
            }
        }
    }

private:
    struct Entry {
        EventHandle handle;
        Handler fn;
    };

    // Keeps the raise depth right when a handler throws.
    struct RaiseScope {
        Event& e;
        explicit RaiseScope(Event& ev) : e(ev) { ++e.raising; }
        ~RaiseScope() {
            if (--e.raising == 0 && e.needsCompaction) e.Compact();
        }
    };

    void Compact() {
        std::erase_if(handlers, [](const Entry& e) { return !e.fn; });
        needsCompaction = false;
    }

    std::vector<Entry> handlers;
    EventHandle lastHandle = 0;
    int raising = 0;
    bool needsCompaction = false;
};

} // namespace engine
