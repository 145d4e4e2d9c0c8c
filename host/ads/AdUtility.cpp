#include "host/ads/AdUtility.h"

#include "engine/scene/World.h"
#include "host/ads/AdComponent.h"
#include "host/events/AdEventManager.h"

namespace host::AdUtility {

void ShowBlackAd() { AdComponent::Instance().Platform().ShowInterstitialAd2({}); }
void ShowWhiteAd() { AdComponent::Instance().Platform().ShowInterstitialAd({}); }
void ShowBox() { AdComponent::Instance().Platform().BaoXiang({}); }

void ShowRewardAD(const std::string& callBackObjectName, const std::string& callBackMethodName, const std::string& param) {
    AdEventManager::PostReward([callBackObjectName, callBackMethodName, param] {
        if (engine::World* world = engine::World::Current()) world->SendMessage(callBackObjectName, callBackMethodName, param);
    });
}

void ShowRewardAd(const std::string& callBackObjectName, const std::string& callBackMethodName, const std::string& param) {
    ShowRewardAD(callBackObjectName, callBackMethodName, param);
}

void ShowReward(std::function<void()> onSuccess) { AdEventManager::PostReward(std::move(onSuccess)); }

} // namespace host::AdUtility
