#pragma once
// The end-of-frame list of the input library: actions queued during a frame and run by the
// frame clock's tick. Take() hands over the whole list and leaves it empty, so anything queued
// while the taken actions run waits for the next tick.

#include "engine/core/Event.h"

#include <functional>
#include <utility>
#include <vector>

namespace TesselInput {

class ActionList {
public:
    using Action = std::function<void()>;

    engine::EventHandle Add(Action action) {
        const engine::EventHandle h = ++lastHandle;
        actions.push_back({h, std::move(action)});
        return h;
    }
    // False when the action already ran or was removed.
    bool Remove(engine::EventHandle handle) {
        return std::erase_if(actions, [&](const Queued& q) { return q.handle == handle; }) > 0;
    }
    std::vector<Action> Take() {
        std::vector<Action> out;
        out.reserve(actions.size());
        for (auto& q : actions) out.push_back(std::move(q.action));
        actions.clear();
        return out;
    }
    void Clear() { actions.clear(); }
    std::size_t Count() const { return actions.size(); }

private:
    struct Queued {
        engine::EventHandle handle;
        Action action;
    };
    std::vector<Queued> actions;
    engine::EventHandle lastHandle = 0;
};

} // namespace TesselInput
