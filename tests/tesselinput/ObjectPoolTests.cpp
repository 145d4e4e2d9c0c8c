/*
 * Covers the object pool, the handle that returns a pooled object at scope end, and the input
 * entry that draws its records from a pool. Most tests pool shared pointers to int, so comparing
 * two pointers tells whether the same object came back. The pool works as a stack, where the last
 * object returned is the first handed out again. Its counts separate what was created, what is
 * idle and what is out, and the tests follow them through returns, refused returns, overflow and
 * clearing.
 */
#include "engine/core/Log.h"
#include "tesselinput/Entry.h"
#include "tesselinput/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>

using namespace TesselInput;

namespace {

using Item = std::shared_ptr<int>;

// The callbacks are, in order, create, on get, on release and on destroy; the middle two are left
// empty here. `destroyed` is kept as a pointer, so the counter has to outlive the callback's last
// run.
ObjectPool<Item> MakePool(bool check = true, int maxSize = 10000, int* destroyed = nullptr) {
    return ObjectPool<Item>([] { return std::make_shared<int>(0); }, {}, {},
                            [destroyed](Item&) {
                                if (destroyed) ++*destroyed;
                            },
                            check, 10, maxSize);
}

} // namespace

TEST(ObjectPool, CountsFollowGetsAndReleases) {
    auto pool = MakePool();
    EXPECT_EQ(pool.CountAll(), 0);
    EXPECT_EQ(pool.CountActive(), 0);
    EXPECT_EQ(pool.CountInactive(), 0);
    Item a = pool.Get();
    Item b = pool.Get();
    pool.Release(a);
    // Two objects were created; with one of them returned, one is idle and 2 - 1 = 1 is active.
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(pool.CountActive(), 1);
    EXPECT_EQ(pool.Get(), a) << "the most recently returned object comes first";
    EXPECT_EQ(pool.CountAll(), 2) << "no new object while one is idle";
}

TEST(ObjectPool, DoubleReleaseWithCheckRaisesAndLeavesPoolUnchanged) {
    auto pool = MakePool();
    Item a = pool.Get();
    pool.Release(a);
    // A try block is used instead of EXPECT_THROW so that the message can be checked as well.
    try {
        pool.Release(a);
        FAIL() << "expected the double-return error";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Trying to release an object that has already been released to the pool.");
    }
    // The refused return must not have pushed the object a second time, which would make this 2.
    EXPECT_EQ(pool.CountInactive(), 1);
}

TEST(ObjectPool, DoubleReleaseWithoutCheckHandsTheObjectOutTwice) {
    auto pool = MakePool(false);
    Item a = pool.Get();
    pool.Release(a);
    pool.Release(a);
    // The same object now sits in the pool twice, so the next two callers share it. Without the
    // check, returning once is the caller's duty.
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), a);
}

TEST(ObjectPool, SurplusAboveMaxSizeGoesToTheDestroyCallback) {
    int destroyed = 0;
    // The limit of 1 applies to idle objects, not to created ones, so both calls to Get below
    // succeed. Returning a fills the only idle place, and b then goes to the destroy callback.
    auto pool = MakePool(true, 1, &destroyed);
    Item a = pool.Get();
    Item b = pool.Get();
    pool.Release(a);
    pool.Release(b);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(pool.CountAll(), 2) << "dropping does not lower the count";
}

TEST(ObjectPool, ClearDestroysIdleObjectsTopFirstAndResetsTheCount) {
    std::vector<int> order;
    ObjectPool<Item> pool([] { return std::make_shared<int>(0); }, {}, {}, [&](Item& i) { order.push_back(*i); });
    // The factory makes every int 0; the different values set below let the destroy callback
    // record which object it was given.
    Item a = pool.Get(), b = pool.Get(), c = pool.Get();
    *a = 1;
    *b = 2;
    pool.Release(a);
    pool.Release(b);
    // a (1) went in first and b (2) on top of it, so clearing from the top records 2, then 1.
    pool.Clear();
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_EQ(pool.CountAll(), 0);
    EXPECT_EQ(pool.CountActive(), 0) << "c is still out, but the pool forgot it";
}

TEST(ObjectPool, CallbacksRunOnGetAndRelease) {
    int gets = 0, releases = 0;
    ObjectPool<Item> pool([] { return std::make_shared<int>(0); }, [&](Item&) { ++gets; }, [&](Item&) { ++releases; });
    Item a = pool.Get();
    pool.Release(a);
    a = pool.Get();
    // The get callback runs for the newly created object and again for the reused one, hence 2.
    EXPECT_EQ(gets, 2);
    EXPECT_EQ(releases, 1);
}

TEST(ObjectPool, ConstructionErrorsNameTheirParameter) {
    try {
        ObjectPool<Item> pool(nullptr);
        FAIL();
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "createFunc");
    }
    try {
        // The factory is valid here, so only the size of 0 can be what the constructor refuses.
        ObjectPool<Item> pool([] { return Item(); }, {}, {}, {}, true, 10, 0);
        FAIL();
    } catch (const engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Max Size must be greater than 0");
        EXPECT_EQ(e.ParamName(), "maxSize");
    }
}

TEST(PooledObject, DisposeReturnsItsObjectOnceAndScopeEndDisposes) {
    auto pool = MakePool();
    Item v;
    {
        // This form of Get writes the object into v and returns the handle that owes its return.
        auto handle = pool.Get(v);
        EXPECT_EQ(pool.CountActive(), 1);
        handle.Dispose();
        EXPECT_EQ(pool.CountInactive(), 1);
        // The pool checks for double returns, so the handle has to remember that it is done;
        // otherwise this call, and the end of the scope, would return the object again.
        handle.Dispose();
        EXPECT_EQ(pool.CountInactive(), 1) << "a second Dispose does nothing";
    }
    Item w;
    { auto handle = pool.Get(w); }
    EXPECT_EQ(pool.CountInactive(), 1) << "leaving the scope returned it";
    // The one idle object was handed out again, so w is the object v had.
    EXPECT_EQ(w, v);
}

TEST(PooledObject, AReturnRefusedAtScopeEndIsLoggedWithItsReason) {
    auto pool = MakePool();
    engine::LogCapture log;
    {
        Item v;
        auto handle = pool.Get(v);
        // The handle does not learn of this, so its own return at scope end is refused. A
        // destructor that lets an exception escape ends the program, which is why the error is
        // expected in the log.
        pool.Release(v); // returned behind the handle's back
    }
    ASSERT_EQ(log.Of(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Of(engine::LogLevel::Error)[0].message,
              "A pooled object could not be returned: Trying to release an object that has already been released to the pool.");
    EXPECT_EQ(pool.CountInactive(), 1);
}

TEST(EntryPool, RecordTakenFromThePoolIsReset) {
    auto& pool = Entry::Pool();
    DataRef d = pool.Get();
    d->value = InputValue(true);
    d->frame = 7;
    d->state = InputState::Input;
    pool.Release(d);
    DataRef again = pool.Get();
    // Identity comes first: a newly made record would have the default fields anyway and prove
    // nothing about the reset.
    EXPECT_EQ(again, d);
    EXPECT_TRUE(again->value.IsNone());
    EXPECT_EQ(again->frame, Data::InvalidFrame);
    EXPECT_EQ(again->state, InputState::Release);
    // Gives the record back, since the pool from Entry::Pool() is also used by other tests.
    pool.Release(again);
}

TEST(Entry, KeepsTwoRecordsReturnsTheOlderOneAndTheFirstPostOfAFrameWins) {
    auto& pool = Entry::Pool();
    Entry e;
    e.Update(InputState::Input, 1, 5);
    e.Update(InputState::Input, 2, 5);
    EXPECT_EQ(e.data->value, InputValue(1)) << "the second post of frame 5 is dropped";
    // There is no previous record until a post arrives for a second frame.
    EXPECT_EQ(e.preData, nullptr);
    e.Update(InputState::Release, 3, 6);
    const int idleBefore = pool.CountInactive();
    // Frame 7 pushes out the record of frame 5: one goes back and one is taken, so the idle count
    // ends where it began.
    e.Update(InputState::Input, 4, 7);
    EXPECT_EQ(pool.CountInactive(), idleBefore) << "the oldest record went back and a record was taken";
    EXPECT_EQ(e.preData->value, InputValue(3));
    EXPECT_EQ(e.data->value, InputValue(4));
    EXPECT_EQ(e.ToString(), "preData: value: 3, frame: 6, state: Release, data: value: 4, frame: 7, state: Input");
}
