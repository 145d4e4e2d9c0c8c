#include "engine/gl/GlInfoLog.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

std::string GlInfoLog(unsigned int object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(std::size_t(std::max(length, 1)), '\0');
    GLsizei written = 0;
    if (program) glGetProgramInfoLog(object, GLsizei(log.size()), &written, log.data());
    else glGetShaderInfoLog(object, GLsizei(log.size()), &written, log.data());
    log.resize(std::size_t(std::max(written, 0)));
    while (!log.empty() && (log.back() == '\n' || log.back() == '\0')) log.pop_back();
    return log.empty() ? "(the driver gave no log)" : log;
}

} // namespace engine
