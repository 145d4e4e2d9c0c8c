// Material files: the JSON of a material, loaded through the resources as the game loads one.
// The shader and any texture a material names are resolved in an empty assets root, except the
// one shader "Shaders/Fuzz", which declares a few uniforms.
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSink([](const LogRecord&) {});
    Resources::SetAssetsRoot("/nonexistent/tessel-fuzz-assets");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    static const auto shader = std::make_shared<const Shader>(
        ShaderSource{"Shaders/Fuzz", "uniform vec4 _Color;\nuniform sampler2D _MainTex;\nuniform int _Count;\n"});
    Resources::Replace<Shader>("Shaders/Fuzz", shader);
    Resources::Replace<JsonAsset>("Materials/Fuzz", std::make_shared<const JsonAsset>(std::move(json)));
    if (auto material = Resources::Load<Material>("Materials/Fuzz")) {
        (void)material->Parameters().size();
        (void)material->RenderQueue();
    }
    Resources::RestoreAll();
    return 0;
}
