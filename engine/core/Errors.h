#pragma once
// The engine's error family. Every error carries a fixed text as its message, so a test can check
// both the kind (the C++ type) and the text. All derive from Error.

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// General failure, and the base of the family.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// An argument is not acceptable. It may name the parameter; the message stays the fixed text.
class ArgumentError : public Error {
public:
    using Error::Error;
    ArgumentError(const std::string& message, std::string parameter)
        : Error(message), paramName(std::move(parameter)) {}

    const std::string& ParamName() const { return paramName; }

private:
    std::string paramName;
};

// An argument lies outside the range it may take.
class ArgumentOutOfRangeError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

// A required argument is absent.
class ArgumentNullError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

// An index lies outside a collection.
class IndexOutOfRangeError : public Error {
public:
    using Error::Error;
    IndexOutOfRangeError() : Error("Index was outside the bounds of the array.") {}
};

// The operation is not available for these arguments.
class NotImplementedError : public Error {
public:
    using Error::Error;
    NotImplementedError() : Error("The method or operation is not implemented.") {}
};

// The object is not in a state that allows the operation.
class InvalidOperationError : public Error {
public:
    using Error::Error;
};

} // namespace engine
