#pragma once
// Start-up hooks: code that runs once when a world starts, before its first scene is built.
// A library joins by defining a registrar in its own .cpp:
//
//   const engine::StartupHook startTesselInput{"TesselInput", 0, [](engine::World& w) { ... }};
//
// Hooks run in (order, name) order, so the result does not depend on the order in which the
// linker happened to initialise the translation units.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class World;

class StartupHook {
public:
    using Function = std::function<void(World&)>;

    struct Registered {
        std::string name;
        int order = 0;
        Function run;
    };

    StartupHook(std::string name, int order, Function run);

    // Every registered hook, in the order they run.
    static std::vector<Registered> All();
};

} // namespace engine
