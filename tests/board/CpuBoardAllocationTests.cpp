// Counts heap allocations made while the analysis runs, by replacing the global operator new of
// this test program.
#include "BoardTestSupport.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
std::atomic<long> allocatedBytes{0};

// Adds to the counters while `counting` is set, so a test brackets the code it measures and the
// setup around it stays out of the numbers. The bytes are those requested, not what malloc
// reserves.
void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
        allocatedBytes.fetch_add(long(size), std::memory_order_relaxed);
    }
    // malloc(0) may return null, which would look like exhausted memory here, so a request for
    // zero bytes asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The forms that return null instead of throwing (std::stable_sort's buffer uses them).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // A noexcept function that let bad_alloc out would end the program, so the exception becomes
    // the null these forms promise.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace game;

TEST_F(AnalysisTest, AreasForTooManyPlayersAreRefusedBeforeAnyAllocation) {
    Render(BoardState(2, 19));
    BoardUtility::Dispose(owned.get()); // uninitialised caches would answer with zeros
    std::unique_ptr<BaseCaches> ready = BoardUtility::CreateCaches();
    BoardUtility::Initialize(ready.get());
    // The refusal has to come first in both states of the caches, uninitialised and initialised.
    for (BaseCaches* c : {owned.get(), ready.get()}) {
        // Bytes are limited rather than calls counted, because throwing the error may itself
        // allocate a little. A list of 100000000 floats would take 400 MB.
        allocatedBytes = 0;
        counting = true;
        EXPECT_THROW(BoardUtility::GetPlayerAreasByDominance(c, 19, 100000000), engine::IndexOutOfRangeError);
        counting = false;
        EXPECT_LT(allocatedBytes.load(), 4096) << "nothing the size of the count is allocated";
    }
    BoardUtility::Dispose(ready.get());
    BoardUtility::Initialize(owned.get());
}

TEST_F(AnalysisTest, RenderAnalysisAllocatesNothingOnceTheChainListHasGrown) {
    BoardState full(4, 19);
    // Neighbours along x differ by 1 and along y by 2 modulo 4, so no two adjacent stones share an
    // owner and the position splits into many chains.
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x) full.AddStone((x + 2 * y) % 4, {float(x), float(y)}, 1);
    BoardState sparse(2, 9);
    sparse.AddStone(0, {2, 2}, 1);
    sparse.AddStone(1, {6.3f, 5.1f}, 1);

    Render(full); // the first analysis grows the chain list to its largest size here
    Render(sparse);
    allocations = 0;
    counting = true;
    // The two states alternate because the caches skip a state equal to the one they hold;
    // repeating one state would measure nothing.
    for (int i = 0; i < 3; ++i) {
        Render(full);
        Render(sparse);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}
