/*
 * Checks that two generators with one seed stay in step over mixed integer and float draws, the
 * integer upper bound being exclusive and the float one allowed.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Random, SameSeedReplaysTheSameSequenceWithinBounds) {
    engine::Random a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(-3, 4);
        EXPECT_EQ(x, b.Range(-3, 4));
        EXPECT_GE(x, -3);
        EXPECT_LT(x, 4);
        const float f = a.Range(1.0f, 2.0f);
        EXPECT_EQ(f, b.Range(1.0f, 2.0f));
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its lower end";
    EXPECT_EQ(a.Range(2.0f, 1.0f), 2.0f);
}
