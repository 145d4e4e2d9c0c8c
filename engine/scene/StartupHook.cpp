#include "engine/scene/StartupHook.h"

#include <algorithm>

namespace engine {
namespace {

// A function-local list: registrars of other translation units may run before this one's statics.
std::vector<StartupHook::Registered>& Hooks() {
    static std::vector<StartupHook::Registered> hooks;
    return hooks;
}

} // namespace

StartupHook::StartupHook(std::string name, int order, Function run) {
    Hooks().push_back({std::move(name), order, std::move(run)});
}

std::vector<StartupHook::Registered> StartupHook::All() {
    std::vector<Registered> all = Hooks();
    std::stable_sort(all.begin(), all.end(), [](const Registered& a, const Registered& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
    return all;
}

} // namespace engine
