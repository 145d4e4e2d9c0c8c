#pragma once
// The desktop's stand-in for the host app: every call is logged at info level and answered with
// a neutral value, so the game runs without a phone and the log shows what a phone would be asked.
//
// Answers: "AllowVantorQuit" and "GetAppLanguage" 0 (the game may quit by itself; no language
// set), "GetAppType" "0", every other method nothing.

#include "host/boundary/IHostActivity.h"

namespace host {

class DesktopHost final : public IHostActivity {
public:
    HostAnswer Call(const std::string& method, const HostArgs& args) override;
};

} // namespace host
