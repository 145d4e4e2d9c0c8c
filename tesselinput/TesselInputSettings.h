#pragma once
// The input library's settings asset, the resource "TesselInputSettings"
// (assets/TesselInputSettings.json). Instance() loads it once per run (the copy is one of the
// engine::Runtime's services); it loads again only when the resources changed (a test replaced or
// removed it). Without the asset the defaults apply and a warning says so.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace TesselInput {

class TesselInputSettings {
public:
    // Show on-screen controls only while their keys are asked for.
    bool displayWhenRequest = true;

    static const TesselInputSettings& Instance();
    // Fields missing from the JSON keep their defaults.
    static TesselInputSettings FromJson(const nlohmann::json& json);
    // Resources::Load<TesselInputSettings>(path): the JSON asset of that path, read by FromJson.
    static std::shared_ptr<TesselInputSettings> LoadResource(const std::string& path);
};

} // namespace TesselInput
