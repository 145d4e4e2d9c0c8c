// Counts heap allocations made while the analysis runs, by replacing the global operator new of
// this test program.
#include "BoardTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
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

using namespace game;

TEST_F(AnalysisTest, RenderAnalysisAllocatesNothingOnceTheChainListHasGrown) {
    BoardState full(4, 19);
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x) full.AddStone((x + 2 * y) % 4, {float(x), float(y)}, 1);
    BoardState sparse(2, 9);
    sparse.AddStone(0, {2, 2}, 1);
    sparse.AddStone(1, {6.3f, 5.1f}, 1);

    Render(full); // the first analysis grows the chain list to its largest size here
    Render(sparse);
    allocations = 0;
    counting = true;
    for (int i = 0; i < 3; ++i) {
        Render(full);
        Render(sparse);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}
