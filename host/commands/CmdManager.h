#pragma once
// The registry of host commands, and how one command line is run.
//
// The registry is built once, on first use: "Init CmdManager" is logged, every initialiser runs,
// then one instance of every executor is entered under its name. The program's commands are
// listed in one place, BuiltIn() (CmdManagerBuiltIn.cpp):
//
//   initialiser  PlatformChangedEvent
//   executors    SetPlatform, EyePanel, SetOrientation, Reward
//
// A program may add commands of its own before the first use (tests do):
//
//   const CmdManager::ExecutorRegistration<Probe> registerProbe{"Probe"};
//
// A command line is split at its first space: the name before it (matched case-sensitively),
// the arguments after it split at every single space with empty pieces kept ("A  B" has the
// arguments "" and "B"); a line without a space has no arguments. Whatever goes wrong (an unknown
// name, a wrong count, a value that does not parse) is logged as the error
// "Invalid token : <line>\n <what went wrong>" and changes nothing (a line of more than 200 bytes
// is shown by its start and its length). A line of more than MaxArguments arguments is refused
// before any argument is made.

#include "host/commands/ICmdExecutor.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {

class CmdManager {
public:
    static constexpr const char* Split = " ";
    // Every command takes at most one argument; more than this many are not even split.
    static constexpr std::size_t MaxArguments = 16;
    using Executors_t = std::map<std::string, std::unique_ptr<ICmdExecutor>>;

    // Runs one command line; never throws.
    static void Execute(const std::string& token);
    // Command name -> its executor (builds the registry on first use).
    static const Executors_t& Executors();
    // The arguments of a command line without any.
    static const std::vector<std::string>& Empty();

    // ---- registration
    using ExecutorFactory = std::function<std::unique_ptr<ICmdExecutor>()>;
    using InitFactory = std::function<std::unique_ptr<ICmdInit>()>;
    struct Registrations {
        std::vector<std::pair<std::string, InitFactory>> initialisers;
        std::vector<std::pair<std::string, ExecutorFactory>> executors;
    };
    // The program's commands (CmdManagerBuiltIn.cpp).
    static Registrations BuiltIn();
    // What the program added besides those (ExecutorRegistration, InitRegistration).
    static Registrations& Registered();
    // Builds a registry: logs "Init CmdManager", runs the initialisers (in name order), makes the
    // executors; a failure or a name already present is logged as an error and skipped.
    static Executors_t Build(const Registrations& registrations);

    template <typename T>
    struct ExecutorRegistration {
        explicit ExecutorRegistration(const char* name) {
            Registered().executors.emplace_back(name, [] { return std::make_unique<T>(); });
        }
    };
    template <typename T>
    struct InitRegistration {
        explicit InitRegistration(const char* name) {
            Registered().initialisers.emplace_back(name, [] { return std::make_unique<T>(); });
        }
    };
};

} // namespace host
