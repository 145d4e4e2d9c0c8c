#pragma once
// A host command, and a piece of set-up that the command registry runs when it is built.

#include <string>
#include <vector>

namespace host {

class ICmdExecutor {
public:
    virtual ~ICmdExecutor() = default;
    // Runs the command with its arguments: none logs the current value, one sets it, more throw
    // CmdException; an argument that does not parse throws too.
    virtual void Execute(const std::vector<std::string>& value) = 0;
};

class ICmdInit {
public:
    virtual ~ICmdInit() = default;
    virtual void Init() = 0;
};

} // namespace host
