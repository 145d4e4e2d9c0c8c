#pragma once
// Resources by path: "TesselInputSettings", "Materials/Stone", "Prefabs/Board".
//
// A path names a file below the assets root (the repository's assets/ folder) without its
// extension; each resource type has one loader, which says which extensions it reads, or, for
// object templates, answers from builders registered in code. A type brings its own loader as
// `static std::shared_ptr<T> LoadResource(const std::string& path)` (the render types do, see
// engine/render/RenderLoaders.h), so this layer knows none of the types it stores; a loader
// installed with RegisterLoader takes precedence. What is loaded is cached for the
// rest of the run and never destroyed by the game: Load hands out shared, read-only instances.
//
// The assets root is, in order: SetAssetsRoot, the TESSEL_ASSETS environment variable, the
// source tree's assets/ folder that the build compiled in.
//
// Tests may Replace a resource with their own instance or Remove it (Load then gives null, as
// for a missing file); RestoreAll undoes both. Generation() changes whenever the set of resources
// may have changed, so a holder of a cached copy can tell it is stale.
//
// A missing resource is not an error here: Load gives null and the caller decides (usually a
// warning and the feature skipped). Main thread only.

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// A type that loads itself from a resource path (used when no loader is registered for it).
template <typename T>
concept SelfLoadingResource = requires(const std::string& path) {
    { T::LoadResource(path) } -> std::convertible_to<std::shared_ptr<const T>>;
};

class Resources {
public:
    template <typename T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

    // The resource of type T under `path`, or null when there is none.
    template <typename T>
    static std::shared_ptr<const T> Load(const std::string& path) {
        return std::static_pointer_cast<const T>(LoadErased(typeid(T), path, SelfLoader<T>()));
    }

    // Installs the loader of type T (replacing any earlier one).
    template <typename T>
    static void RegisterLoader(Loader<T> loader) {
        RegisterErased(typeid(T), [loader = std::move(loader)](const std::string& path) -> std::shared_ptr<const void> {
            return loader(path);
        });
    }

    // For tests: Load<T>(path) gives `resource` from now on (null means the same as Remove).
    template <typename T>
    static void Replace(const std::string& path, std::shared_ptr<const T> resource) {
        ReplaceErased(typeid(T), path, std::move(resource));
    }
    // For tests: every type under `path` reads as missing.
    static void Remove(const std::string& path);
    // For tests: drops every replacement and removal, and the cache.
    static void RestoreAll();
    static std::uint64_t Generation();

    static std::filesystem::path AssetsRoot();
    static void SetAssetsRoot(std::filesystem::path root);
    // The first existing file of `path` with one of the extensions (".json"), or an empty path.
    static std::filesystem::path FindFile(const std::string& path, const std::vector<std::string>& extensions);

private:
    using ErasedLoader = std::function<std::shared_ptr<const void>(const std::string&)>;
    using DefaultLoader = std::shared_ptr<const void> (*)(const std::string&);
    template <typename T>
    static constexpr DefaultLoader SelfLoader() {
        if constexpr (SelfLoadingResource<T>)
            return [](const std::string& path) -> std::shared_ptr<const void> { return T::LoadResource(path); };
        else
            return nullptr;
    }
    // `fallback` (may be null) becomes T's loader when none is registered.
    static std::shared_ptr<const void> LoadErased(std::type_index type, const std::string& path, DefaultLoader fallback);
    static void RegisterErased(std::type_index type, ErasedLoader loader);
    static void ReplaceErased(std::type_index type, const std::string& path, std::shared_ptr<const void> resource);
};

} // namespace engine
