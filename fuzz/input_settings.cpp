// The input library's settings asset: any JSON text as TesselInputSettings.json.
#include "engine/core/Log.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"
#include "tesselinput/TesselInputSettings.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace TesselInput;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](const engine::LogRecord&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    const TesselInputSettings direct = TesselInputSettings::FromJson(json);
    engine::Resources::Replace<engine::JsonAsset>("TesselInputSettings",
                                                  std::make_shared<const engine::JsonAsset>(std::move(json)));
    // The asset as the library loads it must read the same as the JSON read directly.
    if (TesselInputSettings::Instance().displayWhenRequest != direct.displayWhenRequest) std::abort();
    engine::Resources::RestoreAll();
    return 0;
}
