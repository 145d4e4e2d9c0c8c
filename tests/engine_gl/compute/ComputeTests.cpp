/*
 * Runs small GLSL kernels on a real GL device and reads back what they wrote to buffers and an
 * image, then checks the error texts for a missing shader, kernel or binding. The fixture places
 * the kernel source in Resources, where ComputeShader::Load finds it by name. A test then looks up
 * a kernel, binds buffers or textures to that kernel's index, sets the uniforms and dispatches.
 * The last test does without the GL fixture and checks that the headless device refuses compute.
 */
#include "engine/compute/ComputeBuffer.h"
#include "engine/compute/ComputeShader.h"
#include "engine/core/Errors.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#include "tests/engine_gl/GlTestContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// Two kernels: one squares a buffer into another and appends the odd inputs; one writes an image.
constexpr const char* TestKernels = R"(
layout(local_size_x = 8, local_size_y = 1, local_size_z = 1) in;
uniform int _Count;
uniform float _Scale;
uniform vec4 _Colour;
layout(std430, binding = 0) readonly buffer _Input { int inputs[]; };
layout(std430, binding = 1) writeonly buffer _Output { int outputs[]; };
layout(std430, binding = 2) writeonly buffer _Odd { int odds[]; };
layout(std430, binding = 3) buffer _Odd_Counter { uint oddCount; };
layout(rgba32f, binding = 0) uniform writeonly highp image2D _Image;

void Square() {
    int i = int(gl_GlobalInvocationID.x);
    if (i >= _Count) return;
    outputs[i] = inputs[i] * inputs[i];
    if ((inputs[i] & 1) == 1) odds[atomicAdd(oddCount, 1u)] = inputs[i];
}

void Paint() {
    ivec2 xy = ivec2(gl_GlobalInvocationID.xy);
    imageStore(_Image, xy, _Colour * _Scale * float(xy.x + 1));
}
)";

// Puts the kernel source into Resources under "Tests/Kernels" for the length of one test. The
// replacement is undone before the base class takes down the runtime and the context, the reverse
// of the order in SetUp.
class ComputeTest : public engine::testing::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        auto src = std::make_shared<ComputeShaderSource>();
        src->name = "Tests/Kernels";
        src->code = TestKernels;
        Resources::Replace<ComputeShaderSource>("Tests/Kernels", src);
    }
    void TearDown() override {
        Resources::RestoreAll();
        GlTest::TearDown();
    }
};

} // namespace

TEST_F(ComputeTest, KernelSquaresAppendsAndCountsOnTheGpu) {
    auto shader = ComputeShader::Load("Tests/Kernels");
    const int square = shader->FindKernel("Square");
    EXPECT_EQ(shader->FindKernel("Square"), square) << "found once, then by index";
    EXPECT_EQ(shader->GetKernelThreadGroupSizes(square), (std::array<int, 3>{8, 1, 1}));

    // Eleven values do not fill whole groups of eight, so the test also covers the kernel's early
    // return: of the 16 invocations, those with index 11 to 15 write nothing.
    const std::vector<std::int32_t> in{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    ComputeBuffer input(int(in.size()), 4), output(int(in.size()), 4), odd(16, 4, ComputeBufferType::Append);
    ComputeBuffer count(1, 4, ComputeBufferType::Raw);
    input.SetData(std::span<const std::int32_t>(in));
    // Square takes each append slot from this counter with atomicAdd, so it must start at 0 for
    // the six odd values to land in elements 0 to 5.
    odd.SetCounterValue(0);
    shader->SetInt("_Count", int(in.size()));
    shader->SetBuffer(square, "_Input", input);
    shader->SetBuffer(square, "_Output", output);
    shader->SetBuffer(square, "_Odd", odd);
    // Two groups of local size 8 give 16 invocations, enough for 11 inputs; one group would leave
    // the last three outputs unwritten.
    shader->Dispatch(square, 2, 1, 1);
    EXPECT_EQ(output.GetData<std::int32_t>(0, 11), (std::vector<std::int32_t>{1, 4, 9, 16, 25, 36, 49, 64, 81, 100, 121}));
    // The number of appended items lives in the counter, apart from the items, so it is copied
    // into a raw buffer at offset 0 to be read.
    ComputeBuffer::CopyCount(odd, count, 0);
    const std::int32_t odds = count.GetData<std::int32_t>(0, 1)[0];
    // Asserted, not just expected, because the count is the length of the next read.
    ASSERT_EQ(odds, 6) << "1, 3, 5, 7, 9, 11 appended";
    std::vector<std::int32_t> appended = odd.GetData<std::int32_t>(0, odds);
    // Invocations run in no fixed order, so the slots hold the odd values in any order; sorting
    // makes the comparison stable.
    std::sort(appended.begin(), appended.end());
    EXPECT_EQ(appended, (std::vector<std::int32_t>{1, 3, 5, 7, 9, 11}));
    EXPECT_EQ(output.GetData<std::int32_t>(10, 1), (std::vector<std::int32_t>{121})) << "a read from an element offset";
}

TEST_F(ComputeTest, KernelWritesARandomWriteTextureThatReadsBack) {
    auto shader = ComputeShader::Load("Tests/Kernels");
    const int paint = shader->FindKernel("Paint");
    TextureDesc d;
    d.width = 8;
    d.height = 2;
    // The format has to agree with the rgba32f layout of _Image in the shader, and randomWrite
    // below is what lets a kernel store into the texture.
    d.format = TextureFormat::RGBAFloat;
    d.renderTarget = true;
    d.randomWrite = true;
    RenderTexture image(d);
    ASSERT_TRUE(image.Create());
    shader->SetFloat("_Scale", 0.5f);
    shader->SetVector("_Colour", {1.0f, 2.0f, 3.0f, 4.0f});
    shader->SetTexture(paint, "_Image", image);
    // Paint shares the local size 8 x 1 x 1, so one group across and two down cover the 8 x 2
    // image exactly.
    shader->Dispatch(paint, 1, 2, 1);
    const std::vector<Rgba> pixels = image.ReadPixels();
    // Stops here on a wrong size, since the checks below index into the pixels directly.
    ASSERT_EQ(pixels.size(), 16u);
    EXPECT_EQ(pixels[3].r, 2.0f) << "column 3: 1 * 0.5 * 4, unclamped float";
    EXPECT_EQ(pixels[8 + 7].a, 16.0f) << "row 1, column 7: 4 * 0.5 * 8";
}

TEST_F(ComputeTest, MissingKernelsFilesAndBindingsAreNamed) {
    try {
        ComputeShader::Load("Tests/NoSuchShader");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "The compute shader \"Tests/NoSuchShader\" is missing.");
    }
    auto shader = ComputeShader::Load("Tests/Kernels");
    EXPECT_FALSE(shader->HasKernel("Squ")) << "a name is matched whole";
    // _Count does occur in the source, but as a uniform: a kernel is a function, not just a name
    // found in the text.
    EXPECT_FALSE(shader->HasKernel("_Count"));
    try {
        shader->FindKernel("Cube");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "The compute shader \"Tests/Kernels\" has no kernel \"Cube\".");
    }
    const int square = shader->FindKernel("Square");
    // Only _Input gets a buffer, so the dispatch must stop at _Output and name it.
    ComputeBuffer input(4, 4);
    shader->SetBuffer(square, "_Input", input);
    try {
        shader->Dispatch(square, 1, 1, 1);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Kernel \"Square\" of compute shader \"Tests/Kernels\" has nothing bound to \"_Output\".");
    }
    // The refused dispatch must not be counted, so the bindings are checked before the counter
    // goes up.
    EXPECT_EQ(shader->DispatchCount(), 0);
}

// Uses the device that is current when no fixture has installed one. The reason it reports on
// request is also the text thrown when a buffer is made, so code can ask beforehand or catch the
// error and see the same words.
TEST(ComputeHeadless, TheHeadlessDeviceSaysItHasNoCompute) {
    const std::string expected = "The headless graphics device has no compute shaders: it runs no GPU code.";
    EXPECT_EQ(GraphicsDevice::Current().MissingComputeSupport(), expected);
    try {
        ComputeBuffer b(1, 4);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), expected);
    }
}
