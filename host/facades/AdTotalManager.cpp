/*
 * Forwards ad requests to AdUtility without keeping state; the reward's object name, method name
 * and parameter go through unchanged, and Show drops its argument and goes by way of ShowBox.
 */
#include "host/facades/AdTotalManager.h"

#include "host/ads/AdUtility.h"

namespace host {

void AdTotalManager::Instance::ShowBlackAd() { AdUtility::ShowBlackAd(); }
void AdTotalManager::Instance::ShowWhiteAd() { AdUtility::ShowWhiteAd(); }
void AdTotalManager::Instance::ShowBox() { AdUtility::ShowBox(); }
void AdTotalManager::Instance::Show(Addition) { ShowBox(); }

void AdTotalManager::Instance::ShowRewardAd(const std::string& callBackObjectName, const std::string& callBackMethodName,
                                            const std::string& param) {
    AdUtility::ShowRewardAd(callBackObjectName, callBackMethodName, param);
}

} // namespace host
