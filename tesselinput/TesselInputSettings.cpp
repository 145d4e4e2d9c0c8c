#include "tesselinput/TesselInputSettings.h"

#include "engine/core/Log.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>

namespace TesselInput {
namespace {

constexpr const char* ResourcePath = "TesselInputSettings";

void RegisterLoader() {
    engine::Resources::RegisterLoader<TesselInputSettings>([](const std::string& path) -> std::shared_ptr<TesselInputSettings> {
        auto json = engine::Resources::Load<engine::JsonAsset>(path);
        if (!json) return nullptr;
        return std::make_shared<TesselInputSettings>(TesselInputSettings::FromJson(json->Json()));
    });
}

} // namespace

TesselInputSettings TesselInputSettings::FromJson(const nlohmann::json& json) {
    TesselInputSettings s;
    if (auto it = json.find("displayWhenRequest"); it != json.end() && it->is_boolean())
        s.displayWhenRequest = it->get<bool>();
    return s;
}

const TesselInputSettings& TesselInputSettings::Instance() {
    static std::shared_ptr<const TesselInputSettings> cached;
    static std::uint64_t loadedAt = 0;
    static bool loaderRegistered = false;
    if (!loaderRegistered) {
        loaderRegistered = true;
        RegisterLoader();
    }
    if (!cached || loadedAt != engine::Resources::Generation()) {
        cached = engine::Resources::Load<TesselInputSettings>(ResourcePath);
        if (!cached) {
            engine::Log::Warning("The settings asset TesselInputSettings is missing; the defaults apply");
            cached = std::make_shared<const TesselInputSettings>();
        }
        loadedAt = engine::Resources::Generation();
    }
    return *cached;
}

} // namespace TesselInput
