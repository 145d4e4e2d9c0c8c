#pragma once
// Compiling and linking GL programs, written once for the GL device's shaders and the compute
// kernels: a failure throws Error with the driver's log. Needs the context current.

#include <functional>
#include <initializer_list>
#include <string>

namespace engine {

// Compiles `text` as a new shader object of GL kind `kind` (GL_VERTEX_SHADER, GL_COMPUTE_SHADER,
// ...). On failure deletes it and throws Error("<failure>:\n<the driver's log>").
unsigned CompileGlShader(unsigned kind, const std::string& text, const std::string& failure);

// Links the compiled `shaders` into a new program; `beforeLink`, when given, runs on the program
// just before the link (attribute locations). The shaders are detached and deleted either way. On
// failure deletes the program and throws Error("<failure>:\n<the driver's log>").
unsigned LinkGlProgram(std::initializer_list<unsigned> shaders, const std::string& failure,
                       const std::function<void(unsigned program)>& beforeLink = {});

} // namespace engine
