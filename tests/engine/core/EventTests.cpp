#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>

using engine::Event;

TEST(Event, RaisesHandlersInOrderAddedAndSkipsRemovedOnes) {
    Event<int> e;
    std::string calls;
    e.Add([&](int v) { calls += "a" + std::to_string(v); });
    auto b = e.Add([&](int v) { calls += "b" + std::to_string(v); });
    e.Add([&](int v) { calls += "c" + std::to_string(v); });
    e.Invoke(1);
    EXPECT_TRUE(e.Remove(b));
    EXPECT_FALSE(e.Remove(b)) << "a handle removes once";
    e.Invoke(2);
    EXPECT_EQ(calls, "a1b1c1a2c2");
}

TEST(Event, HandlerMayRemoveAnotherOrAddOneWhileRaising) {
    Event<> e;
    std::string calls;
    engine::EventHandle second = 0;
    e.Add([&] {
        calls += "1";
        e.Remove(second);
        e.Add([&] { calls += "3"; });
    });
    second = e.Add([&] { calls += "2"; });
    e.Invoke();
    EXPECT_EQ(calls, "1") << "the removed handler is not called, the added one waits";
    e.Invoke();
    EXPECT_EQ(calls, "113");
}

TEST(Event, ThrowingHandlerLeavesEventUsable) {
    Event<> e;
    int calls = 0;
    auto h = e.Add([&] { ++calls; throw 1; });
    EXPECT_ANY_THROW(e.Invoke());
    EXPECT_TRUE(e.Remove(h));
    EXPECT_TRUE(e.Empty());
    e.Invoke();
    EXPECT_EQ(calls, 1);
}
