#pragma once
// Thrown by a command given more than one argument.

#include "engine/core/Errors.h"

namespace host {

class CmdException : public engine::Error {
public:
    CmdException() : engine::Error("Exception of type 'CmdException' was thrown.") {}
    explicit CmdException(const std::string& message) : engine::Error(message) {}
};

} // namespace host
