#pragma once
// Compute programs: one GLSL source file holding several kernels, each found by name.
//
// File layout (assets/<path>.compute, loaded by resource path): code shared by every kernel, and
// each kernel as a function `void <Name>()`. The engine compiles one program per kernel, the first
// time FindKernel asks for it, by putting "#version 430 core" (or "#version 310 es" with highp
// defaults), then "#define <Name> main" and "#line 1" in front of the file; `#include "file"` works
// as in render shaders (ShaderSource). The file declares the work-group size once for all kernels.
//
// Resources are bound by name, and their binding points come from the file's own
// `layout(binding = N)` qualifiers (OpenGL ES allows no other way):
//   - a shader storage block named like the parameter ("_OwnerBuffer") takes a ComputeBuffer;
//     a block named "<name>_Counter" is the hidden counter of the append buffer bound as <name>;
//   - an image uniform takes a RenderTexture made with randomWrite (its format must match the
//     image's layout qualifier: rgba32f for float textures, rgba8 for byte ones).
// Integer, float and vector parameters belong to the shader as a whole: set once, every kernel that
// declares the uniform receives it at its next dispatch. Buffers and textures are bound per kernel.
//
// Dispatch binds everything the kernel uses (a resource it uses with nothing bound is an Error
// naming both), runs the groups and then issues a full memory barrier, so the next dispatch, upload,
// texture read or buffer read-back sees what the kernel wrote. Failures to find the file or a kernel,
// and compile errors, throw Error naming the shader and the kernel.

#include "engine/render/GraphicsDevice.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class ComputeBuffer;
class RenderTexture;

// The text of a compute shader file with its includes, as Resources::Load<ComputeShaderSource> gives it.
struct ComputeShaderSource {
    std::string name; // the resource path, for messages
    std::string code;

    // Resources::Load<ComputeShaderSource>(path): assets/<path>.compute, null when there is none.
    static std::shared_ptr<ComputeShaderSource> LoadResource(const std::string& path);
    // Whether the code defines a function `void <kernel>()`.
    bool DefinesKernel(std::string_view kernel) const;
};

class ComputeShader final : public DeviceObject {
public:
    // Throws Error when the current device has no compute (its MissingComputeSupport sentence).
    explicit ComputeShader(std::shared_ptr<const ComputeShaderSource> source);
    ~ComputeShader() override;

    // Loads the source by resource path; throws Error naming the path when there is none.
    static std::unique_ptr<ComputeShader> Load(const std::string& path);

    const std::string& Name() const { return source->name; }
    bool HasKernel(std::string_view kernel) const { return source->DefinesKernel(kernel); }
    // The index of a kernel, compiling it on first use; throws Error naming a missing kernel.
    int FindKernel(const std::string& kernel);
    // Threads per group of a compiled kernel (x, y, z).
    std::array<int, 3> GetKernelThreadGroupSizes(int kernel) const;

    void SetInt(const std::string& parameter, int value);
    void SetFloat(const std::string& parameter, float value);
    void SetVector(const std::string& parameter, const std::array<float, 4>& value);
    void SetBuffer(int kernel, const std::string& parameter, const ComputeBuffer& buffer);
    void SetTexture(int kernel, const std::string& parameter, const RenderTexture& texture);

    // Runs groupsX x groupsY x groupsZ work groups of the kernel, then a full memory barrier.
    void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ);
    // Dispatches since the shader was made (for tests and benchmarks).
    long DispatchCount() const { return dispatchCount; }

    struct Kernel;

private:
    Kernel& KernelAt(int kernel) const;

    using Value = std::variant<int, float, std::array<float, 4>>;
    std::shared_ptr<const ComputeShaderSource> source;
    std::vector<std::unique_ptr<Kernel>> kernels;
    std::map<std::string, Value, std::less<>> values;
    long dispatchCount = 0;
};

} // namespace engine
