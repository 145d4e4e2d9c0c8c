/*
 * Turns the settings asset into a TesselInputSettings and keeps one copy among the runtime's
 * services. Instance() loads through Resources, which reaches FromJson by way of LoadResource, and
 * stores a default object when nothing comes back, so the caller gets a reference either way.
 */
#include "tesselinput/TesselInputSettings.h"

#include "engine/core/Log.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>

namespace TesselInput {
namespace {

constexpr const char* ResourcePath = "TesselInputSettings";

// The copy of this run.
struct LoadedSettings {
    std::shared_ptr<const TesselInputSettings> settings;
    std::uint64_t loadedAt = 0;
};

} // namespace

TesselInputSettings TesselInputSettings::FromJson(const nlohmann::json& json) {
    TesselInputSettings s;
    // A value of another type, such as the string "true" or the number 1, is skipped like an
    // absent key, so the default stays and get cannot throw.
    if (auto it = json.find("displayWhenRequest"); it != json.end() && it->is_boolean())
        s.displayWhenRequest = it->get<bool>();
    return s;
}

std::shared_ptr<TesselInputSettings> TesselInputSettings::LoadResource(const std::string& path) {
    auto json = engine::Resources::Load<engine::JsonAsset>(path);
    if (!json) return nullptr;
    return std::make_shared<TesselInputSettings>(FromJson(json->Json()));
}

// The reference points into the held copy, which a later call replaces once the resources have
// changed, so fetch it anew instead of keeping it.
const TesselInputSettings& TesselInputSettings::Instance() {
    LoadedSettings& loaded = engine::Runtime::Services().Get<LoadedSettings>();
    if (!loaded.settings || loaded.loadedAt != engine::Resources::Generation()) {
        loaded.settings = engine::Resources::Load<TesselInputSettings>(ResourcePath);
        if (!loaded.settings) {
            engine::Log::Warning("The settings asset TesselInputSettings is missing; the defaults apply");
            loaded.settings = std::make_shared<const TesselInputSettings>();
        }
        // Stored for the fallback too, so a missing asset warns once per generation and not on
        // each call.
        loaded.loadedAt = engine::Resources::Generation();
    }
    return *loaded.settings;
}

} // namespace TesselInput
