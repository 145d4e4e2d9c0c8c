/*
 * Turns the game's ad requests into calls on the ad component's current host layer, and its reward
 * requests into actions posted to the ad event manager. The host layer's true or false answer is
 * dropped here, so callers learn nothing of a failed ad.
 */
#include "host/ads/AdUtility.h"

#include "engine/scene/World.h"
#include "host/ads/AdComponent.h"
#include "host/ads/AdLog.h"
#include "host/events/AdEventManager.h"

namespace host::AdUtility {

void ShowBlackAd() { AdComponent::Instance().Platform().ShowInterstitialAd2({}); }
void ShowWhiteAd() { AdComponent::Instance().Platform().ShowInterstitialAd({}); }
void ShowBox() { AdComponent::Instance().Platform().BaoXiang({}); }

namespace {

// A reward request never fails towards the game: what goes wrong is logged.
void PostRewardLogged(std::function<void()> action) {
    try {
        AdEventManager::PostReward(std::move(action));
    } catch (const std::exception& e) {
        AdLog::Error(std::string("ShowReward failed: ") + e.what());
    }
}

} // namespace

void ShowRewardAD(const std::string& callBackObjectName, const std::string& callBackMethodName, const std::string& param) {
    // The strings are captured by value, since the action may outlive the caller's references.
    PostRewardLogged([callBackObjectName, callBackMethodName, param] {
        // The world is looked up when the action runs, not when the reward is requested; with no
        // current world the message is dropped.
        if (engine::World* world = engine::World::Current()) world->SendMessage(callBackObjectName, callBackMethodName, param);
    });
}

void ShowRewardAd(const std::string& callBackObjectName, const std::string& callBackMethodName, const std::string& param) {
    ShowRewardAD(callBackObjectName, callBackMethodName, param);
}

void ShowReward(std::function<void()> onSuccess) { PostRewardLogged(std::move(onSuccess)); }

} // namespace host::AdUtility
