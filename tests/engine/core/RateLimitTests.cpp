/*
 * Checks a limiter that admits a fixed number of events per time window and counts the refused
 * ones, on times supplied by the caller.
 */
#include "engine/core/RateLimit.h"

#include <gtest/gtest.h>

using engine::RateLimit;

TEST(RateLimit, LetsThroughTheFirstOfEachWindowAndCountsTheRest) {
    RateLimit limit(3);
    int passed = 0;
    // The last event is at 10 + 999 * 0.0005 = 10.4995, within one window, so 1000 - 3 = 997 are
    // refused.
    for (int i = 0; i < 1000; ++i) passed += limit.Admit(10.0 + i * 0.0005); // half a second of events
    EXPECT_EQ(passed, 3);
    EXPECT_EQ(limit.TakeRefused(), 997u);
    EXPECT_EQ(limit.TakeRefused(), 0u) << "taken counts start again";
    EXPECT_TRUE(limit.Admit(11.0)) << "a second later a new window opens";
    EXPECT_TRUE(limit.Admit(11.2));
    EXPECT_TRUE(limit.Admit(11.9));
    EXPECT_FALSE(limit.Admit(11.95));
    EXPECT_EQ(limit.Refused(), 1u);
}

TEST(RateLimit, AClockThatGoesBackOpensANewWindowRatherThanStoppingEverything) {
    RateLimit limit(1, 1.0);
    EXPECT_TRUE(limit.Admit(100.0));
    EXPECT_FALSE(limit.Admit(100.5));
    EXPECT_TRUE(limit.Admit(5.0));
}
