#pragma once
// A JSON file loaded by path (".json"), parsed once. Settings assets read their fields from it.

#include <nlohmann/json.hpp>

#include <utility>

namespace engine {

class JsonAsset {
public:
    explicit JsonAsset(nlohmann::json content) : json(std::move(content)) {}
    const nlohmann::json& Json() const { return json; }

private:
    nlohmann::json json;
};

} // namespace engine
