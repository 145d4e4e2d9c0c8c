/*
 * Asks a linked program for its active uniforms and merges the answer into the list that the
 * source declares. ReflectUniforms queries GL and tidies the names; DeclaredUniforms matches by
 * name, takes the type from GL and the order from the source, and appends what is left. GlShader
 * numbers texture units along this list, so its order decides them.
 */
#include "engine/gl/GlUniformReflection.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <utility>

namespace engine {
namespace {

// Types without an entry, such as mat2 or samplerCube, become Other, which FeedParameter skips.
UniformType TypeOf(GLenum t) {
    switch (t) {
    case GL_FLOAT: return UniformType::Float;
    case GL_INT: return UniformType::Int;
    case GL_BOOL: return UniformType::Bool;
    case GL_FLOAT_VEC2: return UniformType::Vec2;
    case GL_FLOAT_VEC3: return UniformType::Vec3;
    case GL_FLOAT_VEC4: return UniformType::Vec4;
    case GL_INT_VEC2: return UniformType::IVec2;
    case GL_INT_VEC3: return UniformType::IVec3;
    case GL_INT_VEC4: return UniformType::IVec4;
    case GL_FLOAT_MAT3: return UniformType::Mat3;
    case GL_FLOAT_MAT4: return UniformType::Mat4;
    case GL_SAMPLER_2D: return UniformType::Sampler2D;
    default: return UniformType::Other;
    }
}

} // namespace

std::vector<ShaderUniform> ReflectUniforms(unsigned program) {
    GLint count = 0;
    GLint maxLength = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<ShaderUniform> out;
    // The reported length includes the terminator and is 0 for a program without active uniforms;
    // the minimum of 1 keeps the buffer non-empty.
    std::string buffer(std::size_t(std::max(maxLength, 1)), '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(i), GLsizei(buffer.size()), &length, &size, &type, buffer.data());
        const auto index = GLuint(i);
        GLint block = -1;
        glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
        std::string name(buffer.data(), std::size_t(length));
        if (block != -1 || name.starts_with("gl_")) continue;
        // GL reports an array under its first element: _Weights[0] becomes _Weights, the form a
        // declaration is matched by.
        if (name.ends_with("[0]")) name.resize(name.size() - 3);
        out.push_back(ShaderUniform{std::move(name), TypeOf(type), int(size), true});
    }
    return out;
}

std::vector<ShaderUniform> DeclaredUniforms(unsigned program, const ShaderSource& source) {
    std::vector<ShaderUniform> reflected = ReflectUniforms(program);
    std::vector<ShaderUniform> declared = source.DeclaredUniforms();
    for (ShaderUniform& u : declared) {
        auto it = std::find_if(reflected.begin(), reflected.end(), [&](const ShaderUniform& r) { return r.name == u.name; });
        if (it == reflected.end()) {
            u.active = false;
        } else {
            // The compiler may shorten an array to the elements it reads; keep the declared length.
            const int declaredSize = u.arraySize;
            // This overwrites the whole entry, array size included, hence the copy taken above: 8
            // declared and 5 reflected ends as 8.
            u = *it;
            u.arraySize = std::max(u.arraySize, declaredSize);
            // Matched entries leave the list, so the loop below appends only the undeclared ones.
            reflected.erase(it);
        }
    }
    for (ShaderUniform& r : reflected) declared.push_back(std::move(r));
    return declared;
}

} // namespace engine
