/*
 * Checks how integer fields of a material are read from JSON at and beyond the limits of int. A
 * helper puts a shader and a material into Resources as overrides, loads the material through the
 * normal path and removes the overrides again. Failures show up as a null material plus a logged
 * error, so the tests look at both.
 */
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// Loads `json` as the material "Materials/Test" on the shader "Shaders/Test".
std::shared_ptr<const Material> LoadMaterial(const char* json) {
    // The material's JSON refers to this shader by path, so both overrides have to be in place
    // before the load.
    Resources::Replace<Shader>("Shaders/Test", std::make_shared<const Shader>(ShaderSource{"Shaders/Test", "uniform int _Count;"}));
    Resources::Replace<JsonAsset>("Materials/Test", std::make_shared<const JsonAsset>(nlohmann::json::parse(json)));
    auto material = Resources::Load<Material>("Materials/Test");
    // The shared pointer keeps the material alive after the overrides are gone.
    Resources::RestoreAll();
    return material;
}

} // namespace

TEST(RenderLoaders, IntegersOutsideTheIntRangeAreALoadErrorNamingTheField) {
    // The cases cover both number forms and both fields. 4294967296 is 2^32, which would turn into
    // 0 if it were cut to 32 bits before the check.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"shader": "Shaders/Test", "parameters": {"_Count": {"int": 1e300}}})",
         "Material Materials/Test: _Count is 1e+300, outside the integer range -2147483648..2147483647"},
        {R"({"shader": "Shaders/Test", "parameters": {"_Count": {"int": -2147483649}}})",
         "Material Materials/Test: _Count is -2147483649, outside the integer range -2147483648..2147483647"},
        {R"({"shader": "Shaders/Test", "renderState": {"renderQueue": 1e10}})",
         "Material Materials/Test: renderQueue is 10000000000.0, outside the integer range -2147483648..2147483647"},
        {R"({"shader": "Shaders/Test", "renderState": {"renderQueue": 4294967296}})",
         "Material Materials/Test: renderQueue is 4294967296, outside the integer range -2147483648..2147483647"},
    };
    for (const auto& c : cases) {
        // A new capture per case keeps the count of one error separate from earlier cases.
        LogCapture log;
        EXPECT_EQ(LoadMaterial(c.json), nullptr) << c.json;
        ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u) << c.json;
        EXPECT_EQ(log.Of(LogLevel::Error)[0].message, c.error);
    }
}

TEST(RenderLoaders, IntegersAtTheEdgesOfTheRangeLoad) {
    LogCapture log;
    // 2147483647.5 lies above the largest int but fits once its fraction is dropped, so it must
    // still load.
    auto m = LoadMaterial(R"({"shader": "Shaders/Test", "parameters": {"_Count": {"int": -2147483648}},
                             "renderState": {"renderQueue": 2147483647.5}})");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetInt("_Count"), -2147483648);
    EXPECT_EQ(m->RenderQueue(), 2147483647) << "a fraction is dropped";
    EXPECT_TRUE(log.Records().empty());
}
