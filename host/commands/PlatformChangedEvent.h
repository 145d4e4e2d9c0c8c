#pragma once
// Set up with the command registry: a platform change picks the ad framework's app platform,
// Harmony for the Harmony platform and Android for every other.

#include "host/commands/ICmdExecutor.h"

namespace host {

class PlatformChangedEvent final : public ICmdInit {
public:
    void Init() override;
};

} // namespace host
