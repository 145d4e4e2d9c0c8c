#include "ui/AdRequests.h"
#include "ui/CreateMatchMenu.h"
#include "ui/PauseMenuUi.h"

#include "tests/host/HostTestSupport.h"

#include <gtest/gtest.h>

// The screens' ad requests reach the host through the ad facades: on HarmonyOS a match started
// from the set-up menu makes exactly one host call, "BaoXiang" without arguments, and opening the
// pause menu none.
TEST(AdRequests, AMatchStartOnHarmonyMakesOneBaoXiangCallAndThePauseMenuNone) {
    hosttest::HostScope scope;
    host::AdComponent::Instance().SetCurrentAppPlatform(host::AppPlatform::Harmony);
    engine::World world;
    auto& menu = world.CreateObject("Menu").AddComponent<game::CreateMatchMenu>(game::CreateMatchMenu::Refs{});
    menu.StartMatch();
    ASSERT_EQ(scope.host->calls.size(), 1u);
    EXPECT_EQ(scope.host->calls[0].method, "BaoXiang");
    EXPECT_TRUE(scope.host->calls[0].args.empty());
    auto& pause = world.CreateObject("Pause").AddComponent<game::PauseMenuUi>();
    pause.OpenPauseMenu();
    EXPECT_EQ(scope.host->calls.size(), 1u) << "opening the pause menu makes no host call";
    // The call points themselves, in the menu's order.
    game::AdRequests::ShowBox();
    game::AdRequests::ShowBlackAd();
    game::AdRequests::ShowWhiteAd();
    EXPECT_EQ(scope.host->Methods(), (std::vector<std::string>{"BaoXiang", "BaoXiang"}));
}
