#include "engine/gl/GlDevice.h"
#include "engine/gl/GlInfoLog.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/gl/GlContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPass.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

struct GlFormat {
    GLenum internal = GL_RGBA8;
    GLenum type = GL_UNSIGNED_BYTE;
};

GlFormat FormatOf(const TextureDesc& d) {
    if (d.format == TextureFormat::RGBAFloat) return {GL_RGBA32F, GL_FLOAT};
    return {d.sRGB ? GLenum(GL_SRGB8_ALPHA8) : GLenum(GL_RGBA8), GL_UNSIGNED_BYTE};
}

std::string FormatName(const TextureDesc& d) {
    if (d.format == TextureFormat::RGBAFloat) return "RGBA32F";
    return d.sRGB ? "SRGB8_ALPHA8" : "RGBA8";
}

class GlTexture final : public DeviceTexture {
public:
    GlTexture(const TextureDesc& d, bool floatRenderable) : DeviceTexture(d) {
        const GlFormat f = FormatOf(d);
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        // Kernels write images only into immutable storage on OpenGL ES; desktop GL takes either.
        const bool immutable = d.randomWrite && !d.mipmaps && (epoxy_is_desktop_gl() ? epoxy_gl_version() >= 42 : epoxy_gl_version() >= 30);
        if (immutable) glTexStorage2D(GL_TEXTURE_2D, 1, f.internal, d.width, d.height);
        else glTexImage2D(GL_TEXTURE_2D, 0, GLint(f.internal), d.width, d.height, 0, GL_RGBA, f.type, nullptr);
        const bool linear = d.filter == FilterMode::Bilinear;
        const GLint mag = linear ? GL_LINEAR : GL_NEAREST;
        const GLint min = d.mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
        const GLint wrap = d.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (d.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        this->floatRenderable = floatRenderable;
        if (d.renderTarget) {
            if (d.depthStencil == DepthStencilFormat::Depth24Stencil8) {
                glGenRenderbuffers(1, &depth);
                glBindRenderbuffer(GL_RENDERBUFFER, depth);
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, d.width, d.height);
                glBindRenderbuffer(GL_RENDERBUFFER, 0);
            }
            Framebuffer(); // a render target must be complete from the start
        }
    }

    ~GlTexture() override {
        if (!DeviceAlive()) return; // its context went with the device
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (depth) glDeleteRenderbuffers(1, &depth);
        glDeleteTextures(1, &id);
    }

    void Upload(std::span<const std::byte> pixels) override {
        const TextureDesc& d = Desc();
        if (pixels.size() != d.ByteSize()) throw ArgumentError("Texture upload has the wrong size.");
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, d.width, d.height, GL_RGBA, FormatOf(d).type, pixels.data());
        if (d.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    void Download(std::span<std::byte> out) const override {
        const TextureDesc& d = Desc();
        if (out.size() != d.ByteSize()) throw ArgumentError("Texture read-back has the wrong size.");
        glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer());
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, d.width, d.height, GL_RGBA, FormatOf(d).type, out.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }

    // The framebuffer with this texture as its colour (made on first use: read-backs and copies
    // need one for any texture).
    GLuint Framebuffer() const {
        if (framebuffer) return framebuffer;
        const TextureDesc& d = Desc();
        if (d.format == TextureFormat::RGBAFloat && !floatRenderable)
            throw Error("OpenGL ES lacks EXT_color_buffer_float: 32-bit float textures cannot be drawn into or read back.");
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
        if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE)
            throw Error(fmt::format("OpenGL cannot draw into a {} texture of {} x {} (framebuffer status 0x{:04X}).",
                                    FormatName(d), d.width, d.height, status));
        return framebuffer;
    }

    GLuint id = 0;

private:
    GLuint depth = 0;
    mutable GLuint framebuffer = 0;
    bool floatRenderable = true;
};

// Uniforms the device feeds on every draw, whatever the material holds.
enum class Standard {
    None, Model, View, Projection, ViewProjection, NormalMatrix, CameraPosition, LightDirection, LightColor,
    AmbientColor, ScreenSize
};

Standard StandardOf(std::string_view name) {
    static constexpr std::pair<std::string_view, Standard> Names[] = {
        {"_ModelMatrix", Standard::Model},
        {"_ViewMatrix", Standard::View},
        {"_ProjectionMatrix", Standard::Projection},
        {"_ViewProjection", Standard::ViewProjection},
        {"_NormalMatrix", Standard::NormalMatrix},
        {"_CameraPosition", Standard::CameraPosition},
        {"_LightDirection", Standard::LightDirection},
        {"_LightColor", Standard::LightColor},
        {"_AmbientColor", Standard::AmbientColor},
        {"_ScreenSize", Standard::ScreenSize},
    };
    for (const auto& [n, s] : Names)
        if (n == name) return s;
    return Standard::None;
}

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

struct GlUniform {
    std::string name;
    UniformType type = UniformType::Other;
    GLint location = -1;
    int unit = -1; // texture unit of a sampler
    Standard standard = Standard::None;
};

GLuint CompileStage(const ShaderSource& source, ShaderStage stage, ShaderDialect dialect) {
    const std::string text = source.ForStage(stage, dialect);
    const GLuint shader = glCreateShader(stage == ShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* ptr = text.c_str();
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = GlInfoLog(shader, false);
        glDeleteShader(shader);
        throw Error(fmt::format("Shader '{}' failed to compile its {} stage:\n{}", source.name,
                                stage == ShaderStage::Vertex ? "vertex" : "fragment", log));
    }
    return shader;
}

GLuint LinkProgram(const ShaderSource& source, ShaderDialect dialect) {
    const GLuint vs = CompileStage(source, ShaderStage::Vertex, dialect);
    GLuint fs = 0;
    try {
        fs = CompileStage(source, ShaderStage::Fragment, dialect);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, 0, VertexAttribute::Position);
    glBindAttribLocation(program, 1, VertexAttribute::Normal);
    glBindAttribLocation(program, 2, VertexAttribute::TexCoord);
    glBindAttribLocation(program, 3, VertexAttribute::Color);
    glLinkProgram(program);
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = GlInfoLog(program, true);
        glDeleteProgram(program);
        throw Error(fmt::format("Shader '{}' failed to link:\n{}", source.name, log));
    }
    return program;
}

// Active uniforms of a linked program, outside uniform blocks, without "[0]" suffixes.
std::vector<ShaderUniform> Reflect(GLuint program) {
    GLint count = 0;
    GLint maxLength = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<ShaderUniform> out;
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
        if (name.ends_with("[0]")) name.resize(name.size() - 3);
        out.push_back(ShaderUniform{std::move(name), TypeOf(type), int(size), true});
    }
    return out;
}

class GlShader final : public DeviceShader {
public:
    GlShader(GLuint p, std::vector<ShaderUniform> declared) : DeviceShader(std::move(declared)), program(p) {
        glUseProgram(program);
        int nextUnit = 0;
        for (const ShaderUniform& u : Uniforms()) {
            if (!u.active) continue;
            GlUniform g;
            g.name = u.name;
            g.type = u.type;
            g.location = glGetUniformLocation(program, u.name.c_str());
            g.standard = StandardOf(u.name);
            if (g.location < 0) continue;
            if (u.type == UniformType::Sampler2D) {
                g.unit = nextUnit++;
                glUniform1i(g.location, g.unit);
            }
            fed.push_back(std::move(g));
        }
        glUseProgram(0);
    }
    ~GlShader() override {
        if (DeviceAlive()) glDeleteProgram(program);
    }

    GLuint program = 0;
    std::vector<GlUniform> fed;
};

class GlMesh final : public DeviceMesh {
public:
    GlMesh() {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
    }
    ~GlMesh() override {
        if (!DeviceAlive()) return;
        glDeleteBuffers(1, &indexBuffer);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vao);
    }

    void Upload(const Mesh& mesh) override {
        // One buffer, one block per attribute: positions, normals, texture coordinates, colours.
        const std::size_t n = mesh.Positions().size();
        const std::size_t posBytes = n * sizeof(Vec3);
        const std::size_t nrmBytes = mesh.Normals().size() * sizeof(Vec3);
        const std::size_t uvBytes = mesh.TexCoords().size() * sizeof(Vec2);
        const std::size_t colBytes = mesh.Colors().size() * sizeof(Rgba);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(posBytes + nrmBytes + uvBytes + colBytes), nullptr, GL_STATIC_DRAW);
        std::size_t offset = 0;
        auto block = [&](GLuint slot, const void* data, std::size_t bytes, GLint components) {
            if (bytes == 0) {
                glDisableVertexAttribArray(slot);
                return;
            }
            glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(bytes), data);
            glEnableVertexAttribArray(slot);
            glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
            offset += bytes;
        };
        block(0, mesh.Positions().data(), posBytes, 3);
        block(1, mesh.Normals().data(), nrmBytes, 3);
        block(2, mesh.TexCoords().data(), uvBytes, 2);
        block(3, mesh.Colors().data(), colBytes, 4);
        hasNormals = nrmBytes > 0;
        hasTexCoords = uvBytes > 0;
        hasColors = colBytes > 0;
        indexed = !mesh.Indices().empty();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices().size() * sizeof(std::uint32_t)),
                     mesh.Indices().data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        count = mesh.DrawCount();
    }

    void Draw() const {
        // Attributes a mesh lacks read the current constant value, which is context state.
        if (!hasNormals) glVertexAttrib3f(1, 0.0f, 0.0f, 1.0f);
        if (!hasTexCoords) glVertexAttrib2f(2, 0.0f, 0.0f);
        if (!hasColors) glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
        glBindVertexArray(vao);
        if (indexed) glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        else glDrawArrays(GL_TRIANGLES, 0, count);
        glBindVertexArray(0);
    }

private:
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei count = 0;
    bool indexed = false;
    bool hasNormals = false;
    bool hasTexCoords = false;
    bool hasColors = false;
};

// A full-target triangle that copies texels one to one. To a byte target it rounds first, so the
// stored byte is exactly the headless device's (clamp, scale by 255, halves to even): the value
// written is then within a rounding error of k / 255, which any conversion stores as k.
constexpr const char* CopyShaderCode = R"(
#ifdef VERTEX
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Source;
uniform int _ToBytes;
out vec4 fragColor;
void main() {
    vec4 c = texelFetch(_Source, ivec2(gl_FragCoord.xy), 0);
    if (_ToBytes == 1) c = roundEven(clamp(c, 0.0, 1.0) * 255.0) / 255.0;
    fragColor = c;
}
#endif
)";

} // namespace

struct GlDevice::Impl {
    GlContext& context;
    ShaderDialect dialect = ShaderDialect::Glsl330Core;
    bool floatRenderable = true;
    GLuint copyProgram = 0;
    GLint copyToBytes = -1;
    GLuint emptyVao = 0;
    GLuint whiteTexture = 0;

    explicit Impl(GlContext& c) : context(c) {}
};

GlDevice::GlDevice(GlContext& context) : impl(std::make_unique<Impl>(context)) {
    const bool gles = context.Api() == GlApi::OpenGLES30;
    impl->dialect = gles ? ShaderDialect::GlslEs300 : ShaderDialect::Glsl330Core;
    if (gles) {
        impl->floatRenderable = epoxy_has_gl_extension("GL_EXT_color_buffer_float");
        if (!impl->floatRenderable)
            Log::Warning("OpenGL ES lacks EXT_color_buffer_float: 32-bit float textures cannot be drawn into or read back.");
    }
    impl->copyProgram = LinkProgram(ShaderSource{"Hidden/Copy", CopyShaderCode}, impl->dialect);
    glUseProgram(impl->copyProgram);
    glUniform1i(glGetUniformLocation(impl->copyProgram, "_Source"), 0);
    impl->copyToBytes = glGetUniformLocation(impl->copyProgram, "_ToBytes");
    glUseProgram(0);
    glGenVertexArrays(1, &impl->emptyVao);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &impl->whiteTexture);
    glBindTexture(GL_TEXTURE_2D, impl->whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

GlDevice::~GlDevice() {
    glDeleteTextures(1, &impl->whiteTexture);
    glDeleteVertexArrays(1, &impl->emptyVao);
    glDeleteProgram(impl->copyProgram);
}

unsigned GlTextureName(const DeviceTexture& texture) {
    const auto* gl = dynamic_cast<const GlTexture*>(&texture);
    return gl ? gl->id : 0;
}

std::string GlDevice::MissingComputeSupport() const {
    const bool desktop = epoxy_is_desktop_gl();
    const int have = epoxy_gl_version();
    if (desktop ? have >= 43 : have >= 31) return {};
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return fmt::format("Compute shaders need {}, but the driver offers {} ({}).",
                       desktop ? "OpenGL 4.3 core" : "OpenGL ES 3.1", version ? version : "unknown",
                       renderer ? renderer : "unknown");
}

std::string GlDevice::Name() const {
    return fmt::format("OpenGL {} ({})", impl->context.VersionText(), impl->context.RendererText());
}

std::unique_ptr<DeviceTexture> GlDevice::NewTexture(const TextureDesc& desc) {
    if (desc.width <= 0 || desc.height <= 0) throw ArgumentOutOfRangeError("Texture size must be positive.");
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (desc.width > maxSize || desc.height > maxSize)
        throw ArgumentOutOfRangeError(fmt::format("Texture size exceeds the device's limit of {}.", maxSize));
    if (desc.msaaSamples > 1) Log::Warning("Multisampled render textures are not supported; drawing with one sample.");
    return std::make_unique<GlTexture>(desc, impl->floatRenderable);
}

void GlDevice::Copy(const DeviceTexture& source, DeviceTexture& target) {
    auto* src = static_cast<const GlTexture*>(&source);
    auto* dst = static_cast<GlTexture*>(&target);
    const TextureDesc& s = src->Desc();
    const TextureDesc& d = dst->Desc();
    if (s.width != d.width || s.height != d.height) throw ArgumentError("Texture copy needs equal sizes.");

    if (s.format == d.format && s.sRGB == d.sRGB) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, src->Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dst->Framebuffer());
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, d.width, d.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else if (s.format == TextureFormat::RGBA8) {
        // Bytes to floats: GPUs may divide by 255 a unit in the last place off, so the exact
        // headless conversion runs on the CPU (no game path copies this way).
        std::vector<Rgba8> bytes(std::size_t(s.width) * std::size_t(s.height));
        src->Download(std::as_writable_bytes(std::span(bytes)));
        std::vector<Rgba> floats(bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i) floats[i] = ToRgba(bytes[i]);
        dst->Upload(std::as_bytes(std::span(floats)));
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, dst->Framebuffer());
        glViewport(0, 0, d.width, d.height);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glUseProgram(impl->copyProgram);
        glUniform1i(impl->copyToBytes, 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, src->id);
        glBindVertexArray(impl->emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glUseProgram(0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::unique_ptr<DeviceShader> GlDevice::NewShader(const ShaderSource& source) {
    const GLuint program = LinkProgram(source, impl->dialect);
    // The declared list in declaration order, typed by reflection; a declaration the compiler
    // dropped as unused stays listed (inactive), so HasProperty matches the headless device.
    std::vector<ShaderUniform> reflected = Reflect(program);
    std::vector<ShaderUniform> declared = source.DeclaredUniforms();
    for (ShaderUniform& u : declared) {
        auto it = std::find_if(reflected.begin(), reflected.end(), [&](const ShaderUniform& r) { return r.name == u.name; });
        if (it == reflected.end()) {
            u.active = false;
        } else {
            // The compiler may shorten an array to the elements it reads; keep the declared length.
            const int declaredSize = u.arraySize;
            u = *it;
            u.arraySize = std::max(u.arraySize, declaredSize);
            reflected.erase(it);
        }
    }
    for (ShaderUniform& r : reflected) declared.push_back(std::move(r));
    return std::make_unique<GlShader>(program, std::move(declared));
}

std::unique_ptr<DeviceMesh> GlDevice::NewMesh() { return std::make_unique<GlMesh>(); }

PixelSize GlDevice::BackbufferSize() const { return impl->context.BackbufferSize(); }

std::vector<Rgba8> GlDevice::ReadBackbuffer() {
    const PixelSize size = BackbufferSize();
    std::vector<Rgba8> out(std::size_t(size.width) * std::size_t(size.height));
    const GLuint fb = impl->context.BackbufferFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fb);
    glReadBuffer(fb == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return out;
}

namespace {

void ApplyState(const RenderState& s) {
    if (s.blend == BlendMode::Alpha) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    if (s.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    if (s.depthOffsetFactor != 0.0f || s.depthOffsetUnits != 0.0f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(s.depthOffsetFactor, s.depthOffsetUnits);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

struct FrameValues {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 camera{0.0f};
    glm::vec3 light{0.0f, 0.0f, 1.0f};
    glm::vec4 lightColor{1.0f};
    glm::vec4 ambient{0.0f};
    glm::vec4 screen{1.0f};
};

void FeedStandard(const GlUniform& u, const FrameValues& f, const glm::mat4& model) {
    switch (u.standard) {
    case Standard::Model: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(model)); break;
    case Standard::View: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(f.view)); break;
    case Standard::Projection: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(f.projection)); break;
    case Standard::ViewProjection: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(f.viewProjection)); break;
    case Standard::NormalMatrix: {
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(n));
        break;
    }
    case Standard::CameraPosition: glUniform3fv(u.location, 1, glm::value_ptr(f.camera)); break;
    case Standard::LightDirection: glUniform3fv(u.location, 1, glm::value_ptr(f.light)); break;
    case Standard::LightColor: glUniform4fv(u.location, 1, glm::value_ptr(f.lightColor)); break;
    case Standard::AmbientColor: glUniform4fv(u.location, 1, glm::value_ptr(f.ambient)); break;
    case Standard::ScreenSize: glUniform4fv(u.location, 1, glm::value_ptr(f.screen)); break;
    case Standard::None: break;
    }
}

void FeedParameter(const GlUniform& u, const Material& m, GLuint white, const GraphicsDevice& device) {
    switch (u.type) {
    case UniformType::Float: glUniform1f(u.location, m.GetFloat(u.name)); break;
    case UniformType::Int:
    case UniformType::Bool: glUniform1i(u.location, m.GetInt(u.name)); break;
    case UniformType::Vec2: glUniform2fv(u.location, 1, glm::value_ptr(m.GetVector(u.name))); break;
    case UniformType::Vec3: glUniform3fv(u.location, 1, glm::value_ptr(m.GetVector(u.name))); break;
    case UniformType::Vec4: glUniform4fv(u.location, 1, glm::value_ptr(m.GetVector(u.name))); break;
    case UniformType::IVec2:
    case UniformType::IVec3:
    case UniformType::IVec4: {
        const glm::ivec4 v(m.GetVector(u.name));
        if (u.type == UniformType::IVec2) glUniform2iv(u.location, 1, glm::value_ptr(v));
        else if (u.type == UniformType::IVec3) glUniform3iv(u.location, 1, glm::value_ptr(v));
        else glUniform4iv(u.location, 1, glm::value_ptr(v));
        break;
    }
    case UniformType::Mat3: {
        const glm::mat3 v(m.GetMatrix(u.name));
        glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(v));
        break;
    }
    case UniformType::Mat4: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m.GetMatrix(u.name))); break;
    case UniformType::Sampler2D: {
        const Texture* t = m.GetTexture(u.name);
        if (t && t->Storage()) CheckDevice(*t->Storage(), device, fmt::format("The texture {} of material \"{}\"", u.name, m.Name()));
        const auto* storage = t ? dynamic_cast<const GlTexture*>(t->Storage()) : nullptr;
        glActiveTexture(GLenum(GL_TEXTURE0 + u.unit));
        glBindTexture(GL_TEXTURE_2D, storage ? storage->id : white);
        break;
    }
    case UniformType::Other: break;
    }
}

} // namespace

void GlDevice::Render(const RenderPass& pass) {
    GLuint framebuffer = impl->context.BackbufferFramebuffer();
    PixelSize size = impl->context.BackbufferSize();
    if (pass.target) {
        if (!pass.target->Storage()) throw InvalidOperationError("The render target is not created.");
        CheckDevice(*pass.target->Storage(), *this, "The render target");
        auto* target = static_cast<GlTexture*>(pass.target->Storage());
        framebuffer = target->Framebuffer();
        size = {target->Desc().width, target->Desc().height};
    }
    const Viewport vp = pass.viewport.value_or(Viewport{0, 0, size.width, size.height});
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(vp.x, vp.y, vp.width, vp.height);

    if (pass.clearColor || pass.clearDepth) {
        // A clear covers the viewport only, like the draws.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.width, vp.height);
        GLbitfield bits = 0;
        if (pass.clearColor) {
            const Rgba& c = pass.clearColorValue;
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(c.r, c.g, c.b, c.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (pass.clearDepth) {
            glDepthMask(GL_TRUE);
            if (impl->dialect == ShaderDialect::GlslEs300) glClearDepthf(pass.clearDepthValue);
            else glClearDepth(pass.clearDepthValue);
            glStencilMask(0xFF);
            glClearStencil(0);
            bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        }
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }

    FrameValues f;
    f.view = pass.view;
    f.projection = pass.projection;
    f.viewProjection = pass.projection * pass.view;
    const Vec3 eye = pass.CameraPosition();
    f.camera = {eye.x, eye.y, eye.z};
    const Vec3 light = pass.lightDirection.Normalized();
    f.light = {light.x, light.y, light.z};
    f.lightColor = {pass.lightColor.r, pass.lightColor.g, pass.lightColor.b, pass.lightColor.a};
    f.ambient = {pass.ambientColor.r, pass.ambientColor.g, pass.ambientColor.b, pass.ambientColor.a};
    const float w = float(std::max(vp.width, 1));
    const float h = float(std::max(vp.height, 1));
    f.screen = {w, h, 1.0f / w, 1.0f / h};

    for (const DrawCall* draw : pass.SortedDraws()) {
        const Material& material = *draw->material;
        CheckDevice(material.GetShader()->Storage(), *this, fmt::format("The shader \"{}\"", material.GetShader()->Name()));
        CheckDevice(draw->mesh->Storage(), *this, fmt::format("The mesh \"{}\"", draw->mesh->Name()));
        const auto* shader = static_cast<const GlShader*>(&material.GetShader()->Storage());
        const auto* mesh = static_cast<const GlMesh*>(&draw->mesh->Storage());
        ApplyState(material.State());
        glUseProgram(shader->program);
        for (const GlUniform& u : shader->fed) {
            if (u.standard != Standard::None) FeedStandard(u, f, draw->model);
            else FeedParameter(u, material, impl->whiteTexture, *this);
        }
        mesh->Draw();
    }
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine
