/*
 * Builds shaders from source on a real GL context and checks what the Shader class reports about
 * them: the text of compile and link errors, and the list of uniforms with type, array size and
 * whether the linked program still uses them. The last test builds one source on both the GL and
 * the headless device and expects the same property names from each. It swaps the current device
 * for that, so the GL device has to be back in place before the test ends.
 */
#include "engine/render/HeadlessDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "tests/engine_gl/GlTestContext.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::GlTest;

namespace {

// "_Unused" is declared but never read, so the GL compiler drops it.
const char* TintCode = R"(
uniform mat4 _ModelMatrix;
uniform mat4 _ViewProjection;
uniform float _Unused;
#ifdef VERTEX
in vec3 aPosition;
in vec2 aTexCoord;
out vec2 uv;
void main() { uv = aTexCoord; gl_Position = _ViewProjection * _ModelMatrix * vec4(aPosition, 1.0); }
#endif
#ifdef FRAGMENT
uniform vec4 _Color;           // main colour
uniform sampler2D _MainTex;
uniform vec4 _PlayerColor[4];
uniform int _Mode;
in vec2 uv;
out vec4 fragColor;
void main() { fragColor = _Color * texture(_MainTex, uv) + (_Mode == 7 ? _PlayerColor[1] : vec4(0.0)); }
#endif
)";

} // namespace

using GlShader_ = GlTest;

TEST_F(GlShader_, CompileErrorNamesTheShaderStageAndLog) {
    ShaderSource bad{"Shaders/Broken", "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n"
                                       "#ifdef FRAGMENT\nout vec4 o;\nvoid main() {\n  o = undefinedThing;\n}\n#endif\n"};
    try {
        Shader shader(bad);
        FAIL() << "a broken shader must not build";
    } catch (const Error& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("Shader 'Shaders/Broken' failed to compile its fragment stage:"), std::string::npos) << text;
        EXPECT_NE(text.find("undefinedThing"), std::string::npos) << "the compiler's log is quoted: " << text;
        EXPECT_NE(text.find("0:7("), std::string::npos) << "the log names the file's own line 7: " << text;
    }
}

TEST_F(GlShader_, LinkErrorNamesTheShader) {
    // The vertex stage compiles but has no main function.
    ShaderSource bad{"Shaders/Unlinked", "#ifdef VERTEX\nvoid Helper() {}\n#endif\n"
                                         "#ifdef FRAGMENT\nout vec4 o;\nvoid main() { o = vec4(1.0); }\n#endif\n"};
    try {
        Shader shader(bad);
        FAIL() << "an unlinkable shader must not build";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Shader 'Shaders/Unlinked' failed to link:"), std::string::npos) << e.what();
    }
}

TEST_F(GlShader_, ReflectionTypesTheDeclaredUniformsAndKeepsDroppedOnes) {
    // Uniforms are expected in the order of declaration, across both stage blocks, because the
    // loop compares by index. _PlayerColor is the demanding entry: the shader reads just element 1
    // and GL may then report a smaller active size, yet 4 is expected, as declared.
    Shader shader(ShaderSource{"Test/Tint", TintCode});
    struct Expect {
        const char* name;
        UniformType type;
        int arraySize;
        bool active;
    };
    const Expect expected[] = {
        {"_ModelMatrix", UniformType::Mat4, 1, true}, {"_ViewProjection", UniformType::Mat4, 1, true},
        {"_Unused", UniformType::Float, 1, false},    {"_Color", UniformType::Vec4, 1, true},
        {"_MainTex", UniformType::Sampler2D, 1, true}, {"_PlayerColor", UniformType::Vec4, 4, true},
        {"_Mode", UniformType::Int, 1, true},
    };
    // Stops the test on a wrong count, since the loop below would otherwise index past the shorter
    // list.
    ASSERT_EQ(shader.Uniforms().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ShaderUniform& u = shader.Uniforms()[i];
        EXPECT_EQ(u.name, expected[i].name);
        EXPECT_EQ(u.type, expected[i].type) << u.name;
        EXPECT_EQ(u.arraySize, expected[i].arraySize) << u.name;
        EXPECT_EQ(u.active, expected[i].active) << u.name;
    }
}

TEST_F(GlShader_, HasPropertyAgreesOnBothDevices) {
    auto glShader = std::make_shared<Shader>(ShaderSource{"Test/Tint", TintCode});
    Material glMaterial(glShader);

    // Install hands back the device it replaces. The GL device is kept here and installed again
    // below, with no assertion in between that could return early and leave the headless one
    // current.
    auto gl = GraphicsDevice::Install(std::make_unique<HeadlessDevice>());
    auto headlessShader = std::make_shared<Shader>(ShaderSource{"Test/Tint", TintCode});
    Material headlessMaterial(headlessShader);
    GraphicsDevice::Install(std::move(gl));

    // _Unused counts as a property although the GL program dropped it, so the answer follows the
    // declaration and not the driver's optimiser.
    for (const char* name : {"_Color", "_MainTex", "_PlayerColor", "_Mode", "_Unused", "_ModelMatrix"}) {
        EXPECT_TRUE(glMaterial.HasProperty(name)) << name;
        EXPECT_TRUE(headlessMaterial.HasProperty(name)) << name;
    }
    // None of these is a declared uniform name: an undeclared name, a single array element, a
    // different letter case, a vertex attribute and a value passed between stages.
    for (const char* name : {"_DistributionMap", "_PlayerColor[1]", "_color", "aPosition", "uv"}) {
        EXPECT_FALSE(glMaterial.HasProperty(name)) << name;
        EXPECT_FALSE(headlessMaterial.HasProperty(name)) << name;
    }
    ASSERT_EQ(glShader->Uniforms().size(), headlessShader->Uniforms().size());
    for (std::size_t i = 0; i < glShader->Uniforms().size(); ++i) {
        EXPECT_EQ(glShader->Uniforms()[i].name, headlessShader->Uniforms()[i].name);
        EXPECT_EQ(glShader->Uniforms()[i].type, headlessShader->Uniforms()[i].type);
    }
}
