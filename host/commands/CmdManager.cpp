/*
 * Runs a host command line against a registry that is put together on first use from the built-in
 * registrations followed by the added ones. Execute splits the line, looks the name up in
 * Executors() and hands the arguments to the executor found; an exception thrown on that path ends
 * as an error in the log. Registered() is read once, while the registry is built, so a command
 * registered later is not found.
 */
#include "host/commands/CmdManager.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <fmt/format.h>

namespace host {

// A function-local static, so registration objects at namespace scope in other files can append to
// it whatever the order of static initialisation.
CmdManager::Registrations& CmdManager::Registered() {
    static Registrations registrations;
    return registrations;
}

const std::vector<std::string>& CmdManager::Empty() {
    static const std::vector<std::string> empty;
    return empty;
}

CmdManager::Executors_t CmdManager::Build(const Registrations& registrations) {
    engine::Log::Debug("Init CmdManager");
    auto initialisers = registrations.initialisers;
    // Sorts a copy by name, so the order does not depend on which file registered first; equal
    // names keep the order in which they were added.
    std::stable_sort(initialisers.begin(), initialisers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, make] : initialisers) {
        try {
            // The initialiser is a temporary that is destroyed at the end of this statement, so
            // nothing it sets up may point back to it.
            make()->Init();
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("CmdManager: {} failed to initialise: {}", name, e.what()));
        }
    }
    Executors_t executors;
    for (const auto& [name, make] : registrations.executors) {
        // The first registration of a name wins. Executors() puts the built-in ones first, so an
        // added "Reward" is logged and skipped.
        if (executors.contains(name)) {
            engine::Log::Error(fmt::format("CmdManager: a command named {} is already registered", name));
            continue;
        }
        try {
            std::unique_ptr<ICmdExecutor> executor = make();
            if (!executor) throw engine::Error("no instance was made");
            executors.emplace(name, std::move(executor));
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("CmdManager: cannot create {}: {}", name, e.what()));
        }
    }
    return executors;
}

const CmdManager::Executors_t& CmdManager::Executors() {
    // Initialised once, even when several threads arrive first together. An Init() must not call
    // Executors() or Execute(), because re-entering this initialisation is undefined.
    static const Executors_t executors = [] {
        Registrations all = BuiltIn();
        const Registrations& added = Registered();
        all.initialisers.insert(all.initialisers.end(), added.initialisers.begin(), added.initialisers.end());
        all.executors.insert(all.executors.end(), added.executors.begin(), added.executors.end());
        return Build(all);
    }();
    return executors;
}

namespace {

// A command line as the error log shows it: whole up to a few hundred bytes, else its start and
// its length.
std::string Shown(const std::string& token) {
    constexpr std::size_t Shown = 200;
    if (token.size() <= Shown) return token;
    return fmt::format("{}... ({} bytes)", token.substr(0, Shown), token.size());
}

} // namespace

void CmdManager::Execute(const std::string& token) {
    try {
        const char split = Split[0];
        const std::size_t space = token.find(split);
        std::string name = token;
        std::vector<std::string> args;
        if (space != std::string::npos) {
            name = token.substr(0, space);
            // Counted before any is made: a line of spaces must not become a million empty strings.
            const std::size_t count = std::size_t(std::count(token.begin() + std::ptrdiff_t(space) + 1, token.end(), split)) + 1;
            if (count > MaxArguments)
                throw engine::ArgumentError(fmt::format("{} arguments, more than any command takes.", count));
            args.reserve(count);
            std::size_t from = space + 1;
            // The piece after the last space is taken as well, so "Reward " gives one empty
            // argument, not none, and goes on to fail as a Boolean.
            while (true) {
                const std::size_t next = token.find(split, from);
                args.push_back(token.substr(from, next == std::string::npos ? std::string::npos : next - from));
                if (next == std::string::npos) break;
                from = next + 1;
            }
        }
        const auto& all = Executors();
        const auto it = all.find(name);
        if (it == all.end()) throw engine::Error(fmt::format("No host command is named '{}'.", Shown(name)));
        it->second->Execute(space == std::string::npos ? Empty() : args);
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("Invalid token : {0}\n {1}", Shown(token), e.what()));
    } catch (...) {
        // Catches what does not derive from std::exception, so that such a throw does not reach
        // the caller either.
        engine::Log::Error(fmt::format("Invalid token : {0}\n {1}", Shown(token), "unknown error"));
    }
}

} // namespace host
