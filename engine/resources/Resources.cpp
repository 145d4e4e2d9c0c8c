/*
 * Keeps one process-wide store of loaders, cached resources, object templates and test overrides.
 * Load ends in LoadErased, which asks the removals, the replacements and the cache in turn before
 * it runs a loader. Calls that change what a path may answer also raise the generation counter, so
 * a holder of an earlier result knows to load again. The built-in text, JSON and template loaders
 * go in on the first access to the store.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/TextAsset.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>

#ifndef TESSEL_DEFAULT_ASSETS_DIR
// Applies when the build defines no folder of its own; being relative, it depends on the working
// directory.
#define TESSEL_DEFAULT_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

using Key = std::pair<std::type_index, std::string>;

// Resources are held without their type. The type index they are stored under is what makes the
// cast back in Load valid, so a loader must return an object of exactly the type it is registered
// for.
struct Store {
    std::map<std::type_index, std::function<std::shared_ptr<const void>(const std::string&)>> loaders;
    std::map<Key, std::shared_ptr<const void>> cache;
    std::map<Key, std::shared_ptr<const void>> replaced; // null: removed for this type
    std::map<std::string, bool> removed;                 // every type under the path
    // Kept apart from the cache, so RestoreAll and a change of root leave registered builders in
    // place.
    std::unordered_map<std::string, std::shared_ptr<const ObjectTemplate>> templates;
    std::optional<std::filesystem::path> root;
    std::uint64_t generation = 1;
    bool builtInsInstalled = false;
};

// Binary mode keeps the bytes as stored. A file that cannot be opened gives nullopt, while an
// empty one gives an empty string.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Declared ahead because the template loader below calls it, while its own body calls
// InstallBuiltIns.
Store& TheStore();

void InstallBuiltIns(Store& s) {
    s.builtInsInstalled = true;
    s.loaders.emplace(std::type_index(typeid(TextAsset)), [](const std::string& path) -> std::shared_ptr<const void> {
        // Tried in this order, so "Notes" with both a .txt and a .json file gives the .txt. The
        // empty last entry accepts a path that already carries its extension.
        auto file = Resources::FindFile(path, {".txt", ".json", ".glsl", ".vert", ".frag", ".comp", ""});
        if (file.empty()) return nullptr;
        auto text = ReadFile(file);
        return text ? std::make_shared<const TextAsset>(std::move(*text)) : nullptr;
    });
    s.loaders.emplace(std::type_index(typeid(JsonAsset)), [](const std::string& path) -> std::shared_ptr<const void> {
        auto file = Resources::FindFile(path, {".json"});
        if (file.empty()) return nullptr;
        auto text = ReadFile(file);
        if (!text) return nullptr;
        // The false argument turns exceptions off; bad input comes back as a discarded value
        // instead.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded()) {
            Log::Error(fmt::format("The JSON resource {} cannot be parsed", path));
            return nullptr;
        }
        return std::make_shared<const JsonAsset>(std::move(json));
    });
    s.loaders.emplace(std::type_index(typeid(ObjectTemplate)), [](const std::string& path) -> std::shared_ptr<const void> {
        auto& templates = TheStore().templates;
        auto it = templates.find(path);
        return it != templates.end() ? it->second : nullptr;
    });
}

Store& TheStore() {
    // Built on first use, so static registrars in other .cpp files can register before main
    // whatever their initialisation order.
    static Store s;
    if (!s.builtInsInstalled) InstallBuiltIns(s);
    return s;
}

} // namespace

std::shared_ptr<const void> Resources::LoadErased(std::type_index type, const std::string& path, DefaultLoader fallback) {
    Store& s = TheStore();
    // Checked first, so a removal hides even a replacement under the same path. A null replacement
    // is returned as found, which makes the path missing for that one type.
    if (s.removed.contains(path)) return nullptr;
    const Key key{type, path};
    if (auto it = s.replaced.find(key); it != s.replaced.end()) return it->second;
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        if (!fallback) return nullptr;
        // The type's own loader stays in the map from here on; RegisterErased can still overwrite
        // it by assignment.
        loader = s.loaders.emplace(type, fallback).first;
    }
    auto resource = loader->second(path);
    // Misses are not cached: a file or template may still appear (tests write them).
    if (resource) s.cache.emplace(key, resource);
    return resource;
}

void Resources::RegisterErased(std::type_index type, ErasedLoader loader) {
    Store& s = TheStore();
    s.loaders[type] = std::move(loader);
    // Results of the earlier loader are dropped for this type only.
    std::erase_if(s.cache, [&](const auto& e) { return e.first.first == type; });
    ++s.generation;
}

void Resources::ReplaceErased(std::type_index type, const std::string& path, std::shared_ptr<const void> resource) {
    Store& s = TheStore();
    s.replaced[{type, path}] = std::move(resource);
    ++s.generation;
}

void Resources::Remove(const std::string& path) {
    Store& s = TheStore();
    s.removed[path] = true;
    ++s.generation;
}

void Resources::RestoreAll() {
    Store& s = TheStore();
    s.replaced.clear();
    s.removed.clear();
    // The next Load runs its loader again, while instances already handed out live on through
    // their shared pointers.
    s.cache.clear();
    ++s.generation;
}

std::uint64_t Resources::Generation() { return TheStore().generation; }

std::filesystem::path Resources::AssetsRoot() {
    Store& s = TheStore();
    if (s.root) return *s.root;
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("TESSEL_ASSETS"); env && *env) return env;
    return TESSEL_DEFAULT_ASSETS_DIR;
}

void Resources::SetAssetsRoot(std::filesystem::path root) {
    Store& s = TheStore();
    s.root = std::move(root);
    // The same path may name a different file under the new root.
    s.cache.clear();
    ++s.generation;
}

std::filesystem::path Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
    const std::filesystem::path base = AssetsRoot() / path;
    for (const std::string& ext : extensions) {
        std::filesystem::path file = base;
        // Appends to the name and replaces nothing: "Lit.v2" with ".glsl" becomes "Lit.v2.glsl".
        file += ext;
        // With an error code, a path that cannot be examined counts as not found instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

void ObjectTemplate::Register(const std::string& path, Builder builder) {
    Store& s = TheStore();
    s.templates[path] = std::make_shared<const ObjectTemplate>(std::move(builder));
    // Without this, a template loaded earlier under the path would keep answering with the old
    // builder.
    s.cache.erase({std::type_index(typeid(ObjectTemplate)), path});
    ++s.generation;
}

} // namespace engine
