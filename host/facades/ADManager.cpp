/*
 * Passes each ad request straight on to AdUtility and keeps no state of its own.
 */
#include "host/facades/ADManager.h"

#include "host/ads/AdUtility.h"

namespace host {

void ADManager::Instance::ShowBlackAd() { AdUtility::ShowBlackAd(); }
void ADManager::Instance::ShowWhiteAd() { AdUtility::ShowWhiteAd(); }
void ADManager::Instance::ShowBox() { AdUtility::ShowBox(); }
void ADManager::Instance::Show(Addition) { ShowBox(); }

void ADManager::Instance::ShowRewardAD(const std::string& callBackObjectName, const std::string& callBackMethodName,
                                       const std::string& param, std::function<void()>) {
    AdUtility::ShowRewardAD(callBackObjectName, callBackMethodName, param);
}

// onSuccess arrives by value and is moved on, so the callable is handed over without a copy being
// made here.
void ADManager::Instance::ShowRewardAD(std::function<void()> onSuccess, std::function<void()>) {
    AdUtility::ShowReward(std::move(onSuccess));
}

} // namespace host
