#pragma once
// "Reward": one argument, "True" or "False" in any case, sets the ad framework's simulated
// rewards (and its reward badge to the opposite); none logs the flag with a line of help.

#include "host/commands/ICmdExecutor.h"

namespace host {

class Reward final : public ICmdExecutor {
public:
    void Execute(const std::vector<std::string>& value) override;
};

} // namespace host
