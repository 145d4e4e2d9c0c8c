// The web build's stand-in for libepoxy: WebGL 2 through emscripten's OpenGL ES 3.0 headers, with
// the few queries of libepoxy the engine asks. The context is always OpenGL ES 3.0, so the engine's
// checks refuse compute before any OpenGL ES 3.1 entry is reached; those entries exist here only
// so that the compute code links, and stop the program if one is ever called.
#pragma once
#include <GLES3/gl3.h>
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl31.h>
#include <GLES2/gl2ext.h>
#include <emscripten/html5_webgl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
// WebGL extensions must be enabled before use; enabling is also how one asks for them.
inline bool epoxy_has_gl_extension(const char* name) {
    const char* webgl = std::strncmp(name, "GL_", 3) == 0 ? name + 3 : name;
    return emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), webgl);
}
// Desktop OpenGL's double-precision clear (the engine takes the ES path on this context).
inline void glClearDepth(double depth) { glClearDepthf(float(depth)); }

[[noreturn]] inline void TesselNoWebGlEntry(const char* name) {
    std::fprintf(stderr, "%s: OpenGL ES 3.1 is not available in WebGL 2.\n", name);
    std::abort();
}
inline void glDispatchCompute(GLuint, GLuint, GLuint) { TesselNoWebGlEntry("glDispatchCompute"); }
inline void glMemoryBarrier(GLbitfield) { TesselNoWebGlEntry("glMemoryBarrier"); }
inline void glBindImageTexture(GLuint, GLuint, GLint, GLboolean, GLint, GLenum, GLenum) {
    TesselNoWebGlEntry("glBindImageTexture");
}
inline void glGetProgramInterfaceiv(GLuint, GLenum, GLenum, GLint*) { TesselNoWebGlEntry("glGetProgramInterfaceiv"); }
inline void glGetProgramResourceName(GLuint, GLenum, GLuint, GLsizei, GLsizei*, GLchar*) {
    TesselNoWebGlEntry("glGetProgramResourceName");
}
inline void glGetProgramResourceiv(GLuint, GLenum, GLuint, GLsizei, const GLenum*, GLsizei, GLsizei*, GLint*) {
    TesselNoWebGlEntry("glGetProgramResourceiv");
}
