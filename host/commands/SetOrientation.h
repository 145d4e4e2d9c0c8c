#pragma once
// "SetOrientation": one argument, a decimal integer, becomes the settings' orientation unchecked;
// none logs it as a number.

#include "host/commands/ICmdExecutor.h"

namespace host {

class SetOrientation final : public ICmdExecutor {
public:
    void Execute(const std::vector<std::string>& value) override;
};

} // namespace host
