#pragma once
// The game's ad requests. The match menu calls ShowBox then ShowBlackAd when it starts a match,
// the pause menu ShowWhiteAd when it opens. Requests go to the ad framework (AdUtility.h) and
// never fail towards the caller.

#include "host/facades/AdKinds.h"

#include <functional>
#include <string>

namespace host {

class ADManager {
public:
    struct Instance {
        static void ShowBlackAd(); // an interstitial ad (ShowInterstitialAd2)
        static void ShowWhiteAd(); // an interstitial ad (ShowInterstitialAd)
        static void ShowBox();     // the treasure-box ad (BaoXiang)
        static void Show(Addition addition); // ShowBox, whatever the addition
        // A rewarded ad whose reward sends `param` to a method of a named scene object.
        // onFailure is never called.
        static void ShowRewardAD(const std::string& callBackObjectName, const std::string& callBackMethodName,
                                 const std::string& param, std::function<void()> onFailure = {});
        // A rewarded ad whose reward runs onSuccess. onFailure is never called.
        static void ShowRewardAD(std::function<void()> onSuccess, std::function<void()> onFailure = {});
    };
};

} // namespace host
