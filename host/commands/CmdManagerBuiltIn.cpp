// The host commands of the program, listed once.
#include "host/commands/CmdManager.h"

#include "host/commands/EyePanel.h"
#include "host/commands/PlatformChangedEvent.h"
#include "host/commands/Reward.h"
#include "host/commands/SetOrientation.h"
#include "host/commands/SetPlatform.h"

namespace host {
namespace {

// Pairs a command name with its factory; the T is made only when CmdManager::Build calls the
// factory.
template <typename T>
std::pair<std::string, CmdManager::ExecutorFactory> Executor(const char* name) {
    return {name, [] { return std::make_unique<T>(); }};
}

} // namespace

CmdManager::Registrations CmdManager::BuiltIn() {
    Registrations r;
    r.initialisers.emplace_back("PlatformChangedEvent", [] { return std::make_unique<PlatformChangedEvent>(); });
    // These names are the text a host sends, matched exactly. AutoAdSettings itself relies on
    // "SetPlatform" at its first run, so renaming an entry breaks its senders.
    r.executors = {
        Executor<SetPlatform>("SetPlatform"),
        Executor<EyePanel>("EyePanel"),
        Executor<SetOrientation>("SetOrientation"),
        Executor<Reward>("Reward"),
    };
    return r;
}

} // namespace host
