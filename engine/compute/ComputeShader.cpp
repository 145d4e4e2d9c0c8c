/*
 * Compiles kernels out of one shared source text and runs them with resources matched by name.
 * FindKernel builds a program on first request and asks GL which blocks, images and uniforms it
 * has; the two functions of KernelUsage narrow the blocks to those the kernel really touches. The
 * setters only record values, per shader for plain parameters and per kernel for buffers and
 * textures. Dispatch then joins the recorded values to the reflected resources and issues the GL
 * calls. A kernel index must therefore come from FindKernel before anything can be bound or run.
 */
#include "engine/compute/ComputeShader.h"

#include "engine/compute/ComputeBuffer.h"
#include "engine/compute/KernelUsage.h"
#include "engine/core/Errors.h"
#include "engine/gl/GlDevice.h"
#include "engine/gl/GlProgram.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace engine {

namespace {

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Asks for the length first, which includes the terminating null: "_Size" reports 6, 5 characters
// are written, and the final resize drops the spare one. The minimum of 1 keeps the buffer usable
// if the query gives nothing.
std::string ResourceName(GLuint program, GLenum interface, GLuint index) {
    GLint length = 0;
    const GLenum property = GL_NAME_LENGTH;
    glGetProgramResourceiv(program, interface, index, 1, &property, 1, nullptr, &length);
    std::string name(std::size_t(std::max(length, 1)), '\0');
    GLsizei written = 0;
    glGetProgramResourceName(program, interface, index, GLsizei(name.size()), &written, name.data());
    name.resize(std::size_t(std::max(written, 0)));
    return name;
}

// Separates uniforms that need a texture bound to an image unit from those set by value.
bool IsImageType(GLint type) {
    return type == GL_IMAGE_2D || type == GL_INT_IMAGE_2D || type == GL_UNSIGNED_INT_IMAGE_2D;
}

constexpr std::string_view CounterSuffix = "_Counter";

} // namespace

// One compiled program with two kinds of data: what reflection found, fixed once FindKernel
// returns, and what the caller bound, which stays from one dispatch to the next until replaced.
struct ComputeShader::Kernel {
    struct Block {
        std::string name;
        GLuint binding = 0;
    };
    // The GL type is kept so that Dispatch can convert between int and float.
    struct Uniform {
        std::string name;
        GLint location = -1;
        GLint type = 0;
    };
    struct Image {
        std::string name;
        GLint unit = 0;
    };
    // Holds the GL name and the format that glBindImageTexture needs, not the texture object
    // itself.
    struct BoundTexture {
        GLuint name = 0;
        GLenum format = GL_RGBA8;
    };

    std::string name;
    GLuint program = 0;
    std::array<int, 3> groupSize{1, 1, 1};
    std::vector<Block> blocks;
    std::vector<Uniform> uniforms;
    std::vector<Image> images;
    // The transparent comparison lets Dispatch look up a shortened string_view without building a
    // string. The counter name is 0 for buffers that have none.
    std::map<std::string, std::pair<GLuint, GLuint>, std::less<>> bufferNames; // data, counter
    std::map<std::string, BoundTexture, std::less<>> textures;
};

std::shared_ptr<ComputeShaderSource> ComputeShaderSource::LoadResource(const std::string& path) {
    const std::filesystem::path file = Resources::FindFile(path, {".compute"});
    if (file.empty()) return nullptr;
    ShaderSource text = ShaderSource::FromFile(file, path);
    auto out = std::make_shared<ComputeShaderSource>();
    out->name = path;
    out->code = std::move(text.code);
    return out;
}

// Searches the text for the kernel name as a whole word between `void` and `(`. Looking for Fill,
// it passes over FillAll and ReFill by checking the characters on both sides, then goes on from
// the next character.
bool ComputeShaderSource::DefinesKernel(std::string_view kernel) const {
    if (kernel.empty()) return false;
    for (std::size_t at = code.find(kernel); at != std::string::npos; at = code.find(kernel, at + 1)) {
        if (at > 0 && IsIdentifierChar(code[at - 1])) continue;
        std::size_t end = at + kernel.size();
        if (end < code.size() && IsIdentifierChar(code[end])) continue;
        // `void` before it, `(` after it.
        std::size_t before = at;
        while (before > 0 && std::isspace(static_cast<unsigned char>(code[before - 1]))) --before;
        // Needs four characters before the gap, which also keeps the subtraction in range, and a
        // word boundary before them, so `avoid Fill(` does not count.
        if (before < 4 || code.compare(before - 4, 4, "void") != 0 || (before > 4 && IsIdentifierChar(code[before - 5])))
            continue;
        while (end < code.size() && std::isspace(static_cast<unsigned char>(code[end]))) ++end;
        if (end < code.size() && code[end] == '(') return true;
    }
    return false;
}

// The source is checked before the device because the message about missing compute support reads
// its name.
ComputeShader::ComputeShader(std::shared_ptr<const ComputeShaderSource> s) : source(std::move(s)) {
    if (!source) throw ArgumentNullError("source");
    GraphicsDevice& device = GraphicsDevice::Current();
    const std::string missing = device.MissingComputeSupport();
    if (!missing.empty()) throw Error(fmt::format("Compute shader \"{}\" cannot run here. {}", source->name, missing));
    device.Adopt(*this);
}

ComputeShader::~ComputeShader() {
    if (!DeviceAlive()) return; // its context went with the device
    for (const auto& k : kernels)
        if (k->program) glDeleteProgram(k->program);
}

// Turns the null result for a missing file into an Error, so callers get a usable shader or an
// exception.
std::unique_ptr<ComputeShader> ComputeShader::Load(const std::string& path) {
    auto found = Resources::Load<ComputeShaderSource>(path);
    if (!found) throw Error(fmt::format("The compute shader \"{}\" is missing.", path));
    return std::make_unique<ComputeShader>(std::move(found));
}

// Returns the index of an already built kernel, or compiles, links and reflects a new one. Kernels
// are only ever appended, so an index stays good for the life of the shader. The new entry is
// added last, so a compile or link failure leaves the list unchanged and a later call tries again.
int ComputeShader::FindKernel(const std::string& kernelName) {
    for (std::size_t i = 0; i < kernels.size(); ++i)
        if (kernels[i]->name == kernelName) return int(i);
    // Checked before compiling so that a wrong name gives this message rather than a link failure
    // about a missing main.
    if (!source->DefinesKernel(kernelName))
        throw Error(fmt::format("The compute shader \"{}\" has no kernel \"{}\".", source->name, kernelName));
    if (!DeviceAlive()) throw InvalidOperationError(fmt::format("The compute shader \"{}\" outlived its device.", source->name));

    const std::string header = epoxy_is_desktop_gl()
                                   ? std::string("#version 430 core\n")
                                   : std::string("#version 310 es\nprecision highp float;\nprecision highp int;\n"
                                                 "precision highp image2D;\n");
    // The version directive has to come first in GLSL, so the define follows it. For kernel Fill,
    // `void Fill()` becomes `void main()` while the other kernels remain ordinary functions.
    // Restarting the line count makes driver messages refer to the source text, not to the added
    // header.
    const std::string text = fmt::format("{}#define {} main\n#line 1\n{}", header, kernelName, source->code);
    const GLuint shader =
        CompileGlShader(GL_COMPUTE_SHADER, text,
                        fmt::format("Kernel \"{}\" of compute shader \"{}\" failed to compile", kernelName, source->name));
    const GLuint program =
        LinkGlProgram({shader}, fmt::format("Kernel \"{}\" of compute shader \"{}\" failed to link", kernelName, source->name));

    auto k = std::make_unique<Kernel>();
    k->name = kernelName;
    k->program = program;
    GLint size[3] = {1, 1, 1};
    glGetProgramiv(program, GL_COMPUTE_WORK_GROUP_SIZE, size);
    k->groupSize = {size[0], size[1], size[2]};

    // Drivers list every declared block as active: keep those the kernel's code names.
    const std::set<std::string> reachable = ReachableIdentifiers(source->code, kernelName);
    // Maps each block to its member names, since code refers to those and not to the block name.
    const auto blockMembers = StorageBlockMembers(source->code);
    GLint blocks = 0;
    glGetProgramInterfaceiv(program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &blocks);
    for (GLint i = 0; i < blocks; ++i) {
        const GLenum property = GL_BUFFER_BINDING;
        GLint values[1] = {0};
        glGetProgramResourceiv(program, GL_SHADER_STORAGE_BLOCK, GLuint(i), 1, &property, 1, nullptr, values);
        std::string blockName = ResourceName(program, GL_SHADER_STORAGE_BLOCK, GLuint(i));
        const auto members = blockMembers.find(blockName);
        // Keeps a block when the parser did not find it or found no members, so doubt leads to an
        // unbound-resource error at dispatch rather than a silently skipped binding. Otherwise a
        // block holding `cells` stays only if the kernel, or a function it reaches, mentions
        // `cells`.
        const bool used = members == blockMembers.end() || members->second.empty() ||
                          std::any_of(members->second.begin(), members->second.end(),
                                      [&](const std::string& m) { return reachable.count(m) > 0; });
        if (!used) continue; // declared for other kernels of the file
        k->blocks.push_back({std::move(blockName), GLuint(values[0])});
    }
    GLint uniforms = 0;
    glGetProgramInterfaceiv(program, GL_UNIFORM, GL_ACTIVE_RESOURCES, &uniforms);
    for (GLint i = 0; i < uniforms; ++i) {
        const GLenum properties[3] = {GL_BLOCK_INDEX, GL_TYPE, GL_LOCATION};
        GLint values[3] = {-1, 0, -1};
        glGetProgramResourceiv(program, GL_UNIFORM, GLuint(i), 3, properties, 3, nullptr, values);
        if (values[0] != -1 || values[2] < 0) continue; // a block member or a built-in
        std::string name = ResourceName(program, GL_UNIFORM, GLuint(i));
        if (IsImageType(values[1])) {
            // The unit is the uniform's initial value, set by its layout qualifier: `binding = 2`
            // reads back as 2.
            GLint unit = 0;
            glGetUniformiv(program, values[2], &unit);
            k->images.push_back({std::move(name), unit});
        } else {
            k->uniforms.push_back({std::move(name), values[2], values[1]});
        }
    }
    // Each kernel lives in its own allocation, so growing the list does not move existing ones.
    kernels.push_back(std::move(k));
    return int(kernels.size() - 1);
}

// The one place where kernel indices are checked; the setters and Dispatch reach a kernel through
// it.
ComputeShader::Kernel& ComputeShader::KernelAt(int kernel) const {
    if (kernel < 0 || std::size_t(kernel) >= kernels.size())
        throw ArgumentOutOfRangeError(fmt::format("Compute shader \"{}\" has no kernel index {}.", source->name, kernel));
    return *kernels[std::size_t(kernel)];
}

std::array<int, 3> ComputeShader::GetKernelThreadGroupSizes(int kernel) const { return KernelAt(kernel).groupSize; }

// These three make no GL call and do not check the name, so they work before any kernel is
// compiled. Setting a name again replaces its value and its type.
void ComputeShader::SetInt(const std::string& parameter, int value) { values[parameter] = value; }
void ComputeShader::SetFloat(const std::string& parameter, float value) { values[parameter] = value; }
void ComputeShader::SetVector(const std::string& parameter, const std::array<float, 4>& value) { values[parameter] = value; }

// Records GL names, not the buffer object: the buffer must stay unreleased until the dispatches
// that use it are done, and a replacement buffer must be bound again.
void ComputeShader::SetBuffer(int kernel, const std::string& parameter, const ComputeBuffer& buffer) {
    Kernel& k = KernelAt(kernel);
    if (!buffer.IsValid())
        throw InvalidOperationError(fmt::format("A released compute buffer cannot be bound to \"{}\".", parameter));
    k.bufferNames[parameter] = {buffer.GlName(), buffer.GlCounterName()};
}

// Like SetBuffer, records only the GL name, so a texture whose storage is remade must be bound
// again.
void ComputeShader::SetTexture(int kernel, const std::string& parameter, const RenderTexture& texture) {
    Kernel& k = KernelAt(kernel);
    const DeviceTexture* storage = texture.Storage();
    const GLuint name = storage ? GlTextureName(*storage) : 0;
    if (!name)
        throw InvalidOperationError(fmt::format("The texture bound to \"{}\" of compute shader \"{}\" has no GL storage.",
                                                parameter, source->name));
    if (!texture.Desc().randomWrite)
        throw InvalidOperationError(fmt::format("The texture bound to \"{}\" of compute shader \"{}\" was not made "
                                                "with random write access.", parameter, source->name));
    // Only the float format maps to rgba32f; every other one is bound as rgba8.
    k.textures[parameter] = {name, texture.Format() == TextureFormat::RGBAFloat ? GLenum(GL_RGBA32F) : GLenum(GL_RGBA8)};
}

// Checks the arguments, binds buffers and images, sets uniforms, then runs. Each missing resource
// throws before glDispatchCompute, so a kernel never starts half bound, and the dispatch is not
// counted.
void ComputeShader::Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
    Kernel& k = KernelAt(kernel);
    if (!DeviceAlive()) throw InvalidOperationError(fmt::format("The compute shader \"{}\" outlived its device.", source->name));
    if (groupsX < 1 || groupsY < 1 || groupsZ < 1)
        throw ArgumentOutOfRangeError(fmt::format("Kernel \"{}\" needs at least one group per axis, not {} x {} x {}.",
                                                  k.name, groupsX, groupsY, groupsZ));
    const auto unbound = [&](const std::string& what) {
        return Error(fmt::format("Kernel \"{}\" of compute shader \"{}\" has nothing bound to \"{}\".", k.name,
                                 source->name, what));
    };
    for (const Kernel::Block& b : k.blocks) {
        std::string_view name = b.name;
        // Block "_Owners_Counter" is looked up as "_Owners" and takes the second name of the pair.
        // The size test keeps a block called just "_Counter" from being cut down to an empty name.
        const bool counter = name.size() > CounterSuffix.size() && name.ends_with(CounterSuffix);
        if (counter) name.remove_suffix(CounterSuffix.size());
        const auto found = k.bufferNames.find(name);
        if (found == k.bufferNames.end()) throw unbound(b.name);
        const GLuint buffer = counter ? found->second.second : found->second.first;
        // Catches a counter block whose buffer is not an append buffer: the entry exists but its
        // counter name is 0.
        if (!buffer) throw unbound(b.name);
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, b.binding, buffer);
    }
    for (const Kernel::Image& im : k.images) {
        const auto found = k.textures.find(im.name);
        if (found == k.textures.end()) throw unbound(im.name);
        // Binds mip level 0 as a single layer. Read-write access covers kernels that load, store
        // or do both.
        glBindImageTexture(GLuint(im.unit), found->second.name, 0, GL_FALSE, 0, GL_READ_WRITE, found->second.format);
    }
    // Must come before the loop, since glUniform calls act on the program in use.
    glUseProgram(k.program);
    for (const Kernel::Uniform& u : k.uniforms) {
        const auto found = values.find(u.name);
        if (found == values.end()) continue; // stays at its default (zero)
        const Value& v = found->second;
        if (const int* i = std::get_if<int>(&v)) {
            // GL rejects a glUniform call of the wrong basic type, so the value is converted:
            // SetInt with 3 reaches a float uniform as 3.0.
            if (u.type == GL_FLOAT) glUniform1f(u.location, float(*i));
            else glUniform1i(u.location, *i);
        } else if (const float* f = std::get_if<float>(&v)) {
            // The cast truncates toward zero: SetFloat with 2.7 reaches an int uniform as 2.
            if (u.type == GL_INT) glUniform1i(u.location, int(*f));
            else glUniform1f(u.location, *f);
        } else {
            const auto& a = std::get<std::array<float, 4>>(v);
            glUniform4f(u.location, a[0], a[1], a[2], a[3]);
        }
    }
    glDispatchCompute(GLuint(groupsX), GLuint(groupsY), GLuint(groupsZ));
    // Has to follow the dispatch, because it orders that kernel's writes before later GL commands.
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
    glUseProgram(0);
    ++dispatchCount;
}

} // namespace engine
