/*
 * Turns resource paths into shaders, materials, textures and meshes. Shaders and textures are
 * built from a file, a material from a JSON asset whose shader and textures are loaded through
 * Resources in turn, and a mesh from a table of generators that GeneratedMesh::Register fills, so
 * registration has to come before the load. A path with nothing behind it gives null with no
 * message from the loader. An Error while building a shader, material or texture is logged here
 * and also ends as null.
 */
#include "engine/render/RenderLoaders.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

namespace engine {
namespace {

// A function-local static is constructed on the first call, so a Registrar that runs during static
// initialisation of another source file finds the map ready, whatever the order of initialisation.
std::map<std::string, GeneratedMesh::Generator>& Generators() {
    static std::map<std::string, GeneratedMesh::Generator> generators;
    return generators;
}

} // namespace

// Null means either that no file was found (silent) or that the build threw an Error (logged).
// ShaderLibrary::Find differs: it lets that Error reach its caller.
std::shared_ptr<Shader> Shader::LoadResource(const std::string& path) {
    const auto file = Resources::FindFile(path, {".glsl"});
    if (file.empty()) return nullptr;
    try {
        return Shader::FromFile(file, path);
    } catch (const Error& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

namespace {

// The match is case-sensitive, and an unknown word costs only a warning: "Alpha" gives Opaque and
// the material still loads.
BlendMode ParseBlend(const std::string& s, const std::string& path) {
    if (s == "alpha") return BlendMode::Alpha;
    if (s != "opaque") Log::Warning(fmt::format("Material {}: unknown blend \"{}\", using opaque", path, s));
    return BlendMode::Opaque;
}

CullMode ParseCull(const std::string& s, const std::string& path) {
    if (s == "off") return CullMode::Off;
    if (s == "front") return CullMode::Front;
    if (s != "back") Log::Warning(fmt::format("Material {}: unknown cull \"{}\", using back", path, s));
    return CullMode::Back;
}

// An integer field: a JSON number in the range of int (a fraction is dropped). A number out of
// range is a load error naming the field; other kinds fail as the JSON library says.
int ReadInt(const nlohmann::json& v, const std::string& field, const std::string& path) {
    constexpr auto Min = std::numeric_limits<int>::min();
    constexpr auto Max = std::numeric_limits<int>::max();
    bool inRange = true;
    // Unsigned has to be tested first, because is_number_integer is true for unsigned values too:
    // 18446744073709551615 read as int64 would become -1 and pass the range check.
    if (v.is_number_unsigned()) inRange = v.get<std::uint64_t>() <= std::uint64_t(Max);
    else if (v.is_number_integer()) inRange = v.get<std::int64_t>() >= Min && v.get<std::int64_t>() <= Max;
    else if (v.is_number_float()) inRange = std::trunc(v.get<double>()) >= Min && std::trunc(v.get<double>()) <= Max;
    // NaN fails both comparisons and so ends here, while 3.7 passes and is returned as 3. Values
    // that are not numbers keep inRange true and go on to the library's own conversion.
    if (!inRange)
        throw Error(fmt::format("Material {}: {} is {}, outside the integer range {}..{}", path, field, v.dump(), Min, Max));
    return v.get<int>();
}

// The kind of the JSON value picks the setter. A plain number becomes a float even when written as
// 3, which is why an integer needs the form {"int": 3}. A value of unknown kind is warned about
// and skipped, but a wrong type inside a list of four or under "int" throws and makes the whole
// material fail.
void SetParameter(Material& m, const std::string& name, const nlohmann::json& v, const std::string& path) {
    if (v.is_number()) {
        m.SetFloat(name, v.get<float>());
    } else if (v.is_array() && v.size() == 4) {
        m.SetColor(name, Rgba(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()));
    } else if (v.is_object() && v.contains("int")) {
        m.SetInt(name, ReadInt(v["int"], name, path));
    } else if (v.is_string()) {
        auto texture = Resources::Load<Texture2D>(v.get<std::string>());
        if (!texture)
            Log::Warning(fmt::format("Material {}: texture {} not found for {}", path, v.get<std::string>(), name));
        m.SetTexture(name, texture.get());
    } else {
        Log::Warning(fmt::format("Material {}: parameter {} has a value of no known kind", path, name));
    }
}

} // namespace

std::shared_ptr<Material> Material::LoadResource(const std::string& path) {
    auto json = Resources::Load<JsonAsset>(path);
    if (!json) return nullptr;
    const nlohmann::json& j = json->Json();
    try {
        // at() throws when the field is absent, so a material without a shader ends in the JSON
        // catch below and loads as null.
        const std::string shaderPath = j.at("shader").get<std::string>();
        auto shader = Resources::Load<Shader>(shaderPath);
        if (!shader) {
            Log::Error(fmt::format("Material {}: its shader {} is missing or does not compile", path, shaderPath));
            return nullptr;
        }
        auto m = std::make_shared<Material>(shader);
        m->SetName(path);
        if (j.contains("parameters"))
            for (const auto& [name, value] : j["parameters"].items()) SetParameter(*m, name, value, path);
        if (j.contains("renderState")) {
            const nlohmann::json& r = j["renderState"];
            // Starting from the material's present state lets every field left out of the file
            // keep its value. Each contains() test must stay in front of its lookup, since
            // operator[] on a const JSON object is undefined for a missing key.
            RenderState s = m->State();
            if (r.contains("blend")) s.blend = ParseBlend(r["blend"].get<std::string>(), path);
            if (r.contains("depthTest")) s.depthTest = r["depthTest"].get<bool>();
            if (r.contains("depthWrite")) s.depthWrite = r["depthWrite"].get<bool>();
            if (r.contains("cull")) s.cull = ParseCull(r["cull"].get<std::string>(), path);
            if (r.contains("renderQueue")) s.renderQueue = ReadInt(r["renderQueue"], "renderQueue", path);
            if (r.contains("depthOffset")) {
                // Both numbers are required: with [-1], at(1) throws and the material is not
                // loaded.
                s.depthOffsetFactor = r["depthOffset"].at(0).get<float>();
                s.depthOffsetUnits = r["depthOffset"].at(1).get<float>();
            }
            m->SetState(s);
        }
        return m;
    } catch (const nlohmann::json::exception& e) {
        Log::Error(fmt::format("Material {} cannot be read: {}", path, e.what()));
        return nullptr;
    } catch (const Error& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

std::shared_ptr<Texture2D> Texture2D::LoadResource(const std::string& path) {
    const auto file = Resources::FindFile(path, {".png"});
    if (file.empty()) return nullptr;
    try {
        return std::shared_ptr<Texture2D>(ImageFile::ReadTexture(file));
    } catch (const Error& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

std::shared_ptr<Mesh> Mesh::LoadResource(const std::string& path) {
    auto it = Generators().find(path);
    if (it == Generators().end()) return nullptr;
    // The generator runs on each call that gets this far, so registering another one for the path
    // does not change meshes already built.
    auto mesh = std::make_shared<Mesh>(it->second());
    mesh->SetName(path);
    return mesh;
}

void GeneratedMesh::Register(const std::string& path, Generator generator) { Generators()[path] = std::move(generator); }

} // namespace engine
