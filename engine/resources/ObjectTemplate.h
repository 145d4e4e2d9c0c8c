#pragma once
// Object templates: scene data written as code. A template is a builder function registered under
// its resource path; World::Instantiate(path) runs it, and the objects it makes run their creation
// hooks inside that call. Register one from its own .cpp with a static registrar:
//
//   const engine::ObjectTemplate::Registrar boardTemplate{"Prefabs/Board",
//       [](engine::World& w, engine::SceneObject* parent) -> engine::SceneObject& {
//           auto& o = w.CreateObject("Board", parent);
//           o.AddComponent<Board>();
//           return o;
//       }};
//
// Resources::Load<ObjectTemplate>(path) finds it; tests can Replace or Remove it like any resource.

#include <functional>
#include <string>
#include <utility>

namespace engine {

class SceneObject;
class World;

class ObjectTemplate {
public:
    // Makes the template's root object, under `parent` when one is given, and returns it.
    using Builder = std::function<SceneObject&(World&, SceneObject* parent)>;

    explicit ObjectTemplate(Builder b) : builder(std::move(b)) {}
    SceneObject& Build(World& world, SceneObject* parent) const { return builder(world, parent); }

    // Registers a builder under `path` (a later registration under the same path wins).
    static void Register(const std::string& path, Builder builder);

    struct Registrar {
        Registrar(const std::string& path, Builder builder) { Register(path, std::move(builder)); }
    };

private:
    Builder builder;
};

} // namespace engine
