/*
 * Checks what the two ad facades, ADManager and AdTotalManager, make of a game's requests. The
 * scope's host object records the calls that reach it, and the tests compare that list with the
 * expected method names. On Harmony a box request becomes one BaoXiang call, while black and white
 * ads make none; on Oppo the box request is answered in the log. A reward is filed as an event
 * instead and runs its callback when the fixed reward id is reported.
 */
#include "../HostTestSupport.h"

#include "engine/core/Log.h"
#include "host/ads/AdUtility.h"
#include "host/facades/ADManager.h"
#include "host/facades/AdTotalManager.h"
#include "host/events/AdEventManager.h"

#include <gtest/gtest.h>

using host::ADManager;
using host::AdTotalManager;
using hosttest::HostScope;
using hosttest::HostWorld;

TEST(AdFacades, StartingAMatchOnHarmonyMakesExactlyOneBaoXiangCall) {
    HostScope scope;
    HostWorld w(host::GamePlatform::Harmony);
    // The match menu's requests.
    ADManager::Instance::ShowBox();
    // Makes no host call of its own, so the list checked next still holds only the box request.
    ADManager::Instance::ShowBlackAd();
    ASSERT_EQ(scope.host->calls.size(), 1u);
    EXPECT_EQ(scope.host->calls[0].method, "BaoXiang");
    EXPECT_TRUE(scope.host->calls[0].args.empty());
    // The pause menu's request.
    ADManager::Instance::ShowWhiteAd();
    EXPECT_EQ(scope.host->calls.size(), 1u) << "opening the pause menu makes no host call";
}

TEST(AdFacades, BothFacadesRequestTheSameOperations) {
    using Request = void (*)();
    // Lambdas without captures convert to plain function pointers, so they can share a table with
    // the static facade functions. An empty list means the request must not reach the host at all.
    const std::pair<Request, std::vector<std::string>> cases[] = {
        {&ADManager::Instance::ShowBox, {"BaoXiang"}},
        {[] { ADManager::Instance::Show(host::Addition::宝箱); }, {"BaoXiang"}},
        {&AdTotalManager::Instance::ShowBox, {"BaoXiang"}},
        {[] { AdTotalManager::Instance::Show(host::Addition::宝箱); }, {"BaoXiang"}},
        {&AdTotalManager::Instance::ShowBlackAd, {}},
        {&AdTotalManager::Instance::ShowWhiteAd, {}},
    };
    for (const auto& [request, methods] : cases) {
        // A new scope for each case starts with an empty call list. No HostWorld is made here, so
        // the platform is set directly on AdComponent.
        HostScope scope;
        host::AdComponent::Instance().SetCurrentAppPlatform(host::AppPlatform::Harmony);
        request();
        EXPECT_EQ(scope.host->Methods(), methods);
    }
}

TEST(AdFacades, OnOtherSystemsRequestsAreAnsweredLocally) {
    HostScope scope;
    HostWorld w(host::GamePlatform::Oppo);
    engine::LogCapture log;
    ADManager::Instance::ShowBox();
    EXPECT_TRUE(scope.host->calls.empty());
    // The request leaves its name in the log in place of a host call.
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "BaoXiang"), 1);
}

TEST(AdFacades, ARewardRunsItsCallbackWhenTheHostReportsTheRewardId) {
    HostScope scope;
    HostWorld w(host::GamePlatform::Harmony);
    int rewarded = 0;
    int failed = 0;
    ADManager::Instance::ShowRewardAD([&] { ++rewarded; }, [&] { ++failed; });
    EXPECT_TRUE(scope.host->calls.empty()) << "a reward request never reaches the Harmony host";
    EXPECT_EQ(rewarded, 0);
    host::NativeMessageReceiver::Report("7334700120348");
    // A second report of the same id runs the callback again: a report does not use the event up.
    host::NativeMessageReceiver::Report("7334700120348");
    EXPECT_EQ(rewarded, 2) << "the event stays filed";
    EXPECT_EQ(failed, 0);
}

TEST(AdFacades, SimulatedRewardsAreGivenAtOnce) {
    HostScope scope;
    HostWorld w(host::GamePlatform::Harmony);
    w.settings->Receiver("Reward True");
    int rewarded = 0;
    // The callback runs inside this call. No report is sent, so a reward that was merely filed
    // would leave the count at 0.
    ADManager::Instance::ShowRewardAD([&] { ++rewarded; });
    EXPECT_EQ(rewarded, 1);
}

TEST(AdFacades, ARewardByNameSendsTheParameterToTheNamedObject) {
    HostScope scope;
    HostWorld w(host::GamePlatform::Harmony);
    struct Target final : engine::Component {
        std::vector<std::string> got;
        void OnCreate() override {
            // A reward by name finds its target through the object name "Shop" and this message
            // name, and both must match the strings given to the facades.
            RegisterMessage("Give", [this](const std::string& p) { got.push_back(p); });
        }
    };
    auto& target = w.world.CreateObject("Shop").AddComponent<Target>();
    ADManager::Instance::ShowRewardAD("Shop", "Give", "coins", [] {});
    host::NativeMessageReceiver::Report("7334700120348");
    // Takes over the fixed reward id from the first reward. Had both stayed filed, the second
    // report would have delivered "coins" once more.
    AdTotalManager::Instance::ShowRewardAd("Shop", "Give", "gems");
    host::NativeMessageReceiver::Report("7334700120348");
    EXPECT_EQ(target.got, (std::vector<std::string>{"coins", "gems"})) << "the second reward replaced the first";
}

TEST(AdFacades, ARewardWithoutAWorldIsLoggedNotThrown) {
    HostScope scope;
    // The error depends on there being no world, so the test first makes sure that none is left
    // over and makes no HostWorld itself.
    ASSERT_EQ(engine::World::Current(), nullptr);
    engine::LogCapture log;
    EXPECT_NO_THROW(ADManager::Instance::ShowRewardAD([] {}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ShowReward failed: AdEventManager needs a running world."), 1);
}
