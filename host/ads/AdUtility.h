#pragma once
// The ad framework's ad utilities: each request becomes an operation of the ad component's host
// layer, or a reward event.

#include "host/boundary/HostValue.h"

#include <functional>
#include <string>

namespace host::AdUtility {

void ShowBlackAd(); // ShowInterstitialAd2, no arguments
void ShowWhiteAd(); // ShowInterstitialAd, no arguments
void ShowBox();     // BaoXiang (the treasure-box ad), no arguments
// A reward that, once earned, sends `param` to the method `callBackMethodName` of the scene
// object `callBackObjectName`.
void ShowRewardAD(const std::string& callBackObjectName, const std::string& callBackMethodName, const std::string& param);
void ShowRewardAd(const std::string& callBackObjectName, const std::string& callBackMethodName, const std::string& param);
// A reward that runs `onSuccess` once earned.
void ShowReward(std::function<void()> onSuccess);

} // namespace host::AdUtility
