/*
 * Turns GLSL text into shader objects and those into a program, turning driver failures into
 * exceptions that carry the log. The caller owns the returned name; a shader passed to
 * LinkGlProgram is used up by it.
 */
#include "engine/gl/GlProgram.h"

#include "engine/core/Errors.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {
namespace {

// The driver's info log of `object` (a program when `program`, else a shader), trailing line ends
// trimmed; "(the driver gave no log)" when it is empty.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing null and may be 0, so at least one character is
    // reserved; `written` excludes the null, and the resize cuts to it.
    std::string log(std::size_t(std::max(length, 1)), '\0');
    GLsizei written = 0;
    if (program) glGetProgramInfoLog(object, GLsizei(log.size()), &written, log.data());
    else glGetShaderInfoLog(object, GLsizei(log.size()), &written, log.data());
    log.resize(std::size_t(std::max(written, 0)));
    while (!log.empty() && (log.back() == '\n' || log.back() == '\0')) log.pop_back();
    return log.empty() ? "(the driver gave no log)" : log;
}

} // namespace

unsigned CompileGlShader(unsigned kind, const std::string& text, const std::string& failure) {
    const GLuint shader = glCreateShader(kind);
    const char* ptr = text.c_str();
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object, so it is read before the delete.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw Error(failure + ":\n" + log);
    }
    return shader;
}

unsigned LinkGlProgram(std::initializer_list<unsigned> shaders, const std::string& failure,
                       const std::function<void(unsigned program)>& beforeLink) {
    const GLuint program = glCreateProgram();
    for (unsigned s : shaders) glAttachShader(program, s);
    // Attribute locations set on a program take effect at its next link, so later would be too
    // late.
    if (beforeLink) beforeLink(program);
    glLinkProgram(program);
    for (unsigned s : shaders) {
        // A deleted shader lives on while attached, so it is detached first. This happens before
        // the status check so that a failed link frees the shaders too.
        glDetachShader(program, s);
        glDeleteShader(s);
    }
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        throw Error(failure + ":\n" + log);
    }
    return program;
}

} // namespace engine
