#include "ui/AdRequests.h"

#include "tests/host/HostTestSupport.h"

#include <gtest/gtest.h>

// The screens' ad requests reach the host through the ad facades.
TEST(AdRequests, AMatchStartOnHarmonyMakesOneBaoXiangCallAndThePauseMenuNone) {
    hosttest::HostScope scope;
    host::AdComponent::Instance().SetCurrentAppPlatform(host::AppPlatform::Harmony);
    game::AdRequests::ShowBox(); // a match started from the set-up menu
    game::AdRequests::ShowBlackAd();
    ASSERT_EQ(scope.host->calls.size(), 1u);
    EXPECT_EQ(scope.host->calls[0].method, "BaoXiang");
    EXPECT_TRUE(scope.host->calls[0].args.empty());
    game::AdRequests::ShowWhiteAd(); // the pause menu opened
    EXPECT_EQ(scope.host->calls.size(), 1u);
}
