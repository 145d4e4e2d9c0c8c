#pragma once
// The second ad facade, the same requests as ADManager and a reward by object and method name.

#include "host/facades/AdKinds.h"

#include <string>

namespace host {

class AdTotalManager {
public:
    struct Instance {
        static void ShowBlackAd();
        static void ShowWhiteAd();
        static void ShowBox();
        static void Show(Addition addition); // ShowBox, whatever the addition
        static void ShowRewardAd(const std::string& callBackObjectName, const std::string& callBackMethodName,
                                 const std::string& param);
    };
};

} // namespace host
