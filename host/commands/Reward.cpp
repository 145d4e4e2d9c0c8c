/*
 * Reads or sets two linked flags of the ad framework.
 */
#include "host/commands/Reward.h"

#include "engine/core/Log.h"
#include "host/ads/AdComponent.h"
#include "host/commands/CmdArgs.h"
#include "host/commands/CmdException.h"

#include <fmt/format.h>

namespace host {

void Reward::Execute(const std::vector<std::string>& value) {
    AdComponent& ads = AdComponent::Instance();
    if (value.empty()) {
        engine::Log::Debug(fmt::format("{0}\nTrue 表示直接发放奖励，无激励角标;False 反之", CmdArgs::BoolText(ads.simulatedRewards)));
        return;
    }
    if (value.size() > 1) throw CmdException();
    // Parsed before either flag is written, so a text that throws leaves both as they were.
    const bool simulated = CmdArgs::ParseBool(value[0]);
    ads.simulatedRewards = simulated;
    ads.rewardIcon = !simulated;
}

} // namespace host
