#pragma once
// "EyePanel": one argument, "True" or "False" in any case, switches the eye-care reminder; none
// logs whether it is on ("True" or "False").

#include "host/commands/ICmdExecutor.h"

namespace host {

class EyePanel final : public ICmdExecutor {
public:
    void Execute(const std::vector<std::string>& value) override;
};

} // namespace host
