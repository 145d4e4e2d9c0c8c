/*
 * Checks Material as a set of named values and render state on top of a shared Shader. A setter
 * stores its value whether or not the shader declares the name, while HasProperty looks only at
 * the uniforms in the shader's source. Getters convert between related kinds and give a default
 * for a name that is not there. A copy has its own values and state but keeps the same shader.
 */
#include "engine/core/Errors.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The source holds only uniform declarations, which is enough because nothing here is drawn. Each
// call makes a new shader, so two materials share one only by copying.
std::shared_ptr<Shader> DisplayShader() {
    return std::make_shared<Shader>(ShaderSource{"Shaders/Test", R"(
uniform sampler2D _DistributionMap;
uniform float _Threshold;
uniform vec4 _PlayerColor0;
uniform int _Mode;
uniform mat4 _Warp;
)"});
}

} // namespace

TEST(Material, HasPropertyAnswersFromTheShadersDeclaredUniforms) {
    Material m(DisplayShader());
    EXPECT_TRUE(m.HasProperty("_DistributionMap"));
    EXPECT_TRUE(m.HasProperty("_PlayerColor0"));
    EXPECT_FALSE(m.HasProperty("_MainTex"));
    m.SetFloat("_NotDeclared", 2.0f);
    EXPECT_FALSE(m.HasProperty("_NotDeclared")) << "a stored parameter is not a property of the shader";
    EXPECT_EQ(m.GetFloat("_NotDeclared"), 2.0f) << "but it is kept";
}

TEST(Material, SetAndGetEveryKindWithConversionsAndDefaults) {
    Material m(DisplayShader());
    m.SetFloat("_Threshold", 0.5f);
    m.SetInt("_Mode", 3);
    m.SetColor("_PlayerColor0", Rgba(1, 0, 1, 1));
    // The shader does not declare _Offset; it is stored and read back like the others.
    m.SetVector("_Offset", glm::vec4(1, 2, 3, 4));
    m.SetMatrix("_Warp", glm::mat4(2.0f));
    Texture2D tex(2, 2, TextureFormat::RGBA8);
    m.SetTexture("_DistributionMap", &tex);

    EXPECT_EQ(m.GetFloat("_Threshold"), 0.5f);
    EXPECT_EQ(m.GetInt("_Mode"), 3);
    EXPECT_EQ(m.GetFloat("_Mode"), 3.0f) << "ints read as floats";
    // 0.5 is cut to 0, not rounded.
    EXPECT_EQ(m.GetInt("_Threshold"), 0) << "floats read as ints truncate";
    EXPECT_EQ(m.GetColor("_PlayerColor0"), Rgba(1, 0, 1, 1));
    EXPECT_EQ(m.GetVector("_PlayerColor0"), glm::vec4(1, 0, 1, 1)) << "colours read as vectors";
    EXPECT_EQ(m.GetColor("_Offset"), Rgba(1, 2, 3, 4));
    EXPECT_EQ(m.GetMatrix("_Warp"), glm::mat4(2.0f));
    EXPECT_EQ(m.GetTexture("_DistributionMap"), &tex);

    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.GetColor("_Missing"), Rgba::Clear());
    // A missing matrix reads as the identity, not as zeros, so multiplying by it changes nothing.
    EXPECT_EQ(m.GetMatrix("_Missing"), glm::mat4(1.0f));
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
    // Asking for the wrong kind gives the same null as a missing name.
    EXPECT_EQ(m.GetTexture("_Threshold"), nullptr) << "a float is no texture";

    m.SetFloat("_Threshold", 0.25f);
    EXPECT_EQ(m.GetFloat("_Threshold"), 0.25f) << "setting again replaces";
    // Six names were set. Setting _Threshold twice keeps one entry, and reading _Missing adds
    // none.
    EXPECT_EQ(m.Parameters().size(), 6u);
}

TEST(Material, MainColourAndTextureUseTheirStandardNames) {
    Material m(DisplayShader());
    m.SetColor(Rgba(0.1f, 0.2f, 0.3f, 0.4f));
    // The setter without a name writes _Color, even though this shader does not declare it.
    EXPECT_EQ(m.GetColor("_Color"), Rgba(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.Color(), Rgba(0.1f, 0.2f, 0.3f, 0.4f));
    Texture2D tex(1, 1, TextureFormat::RGBA8);
    m.SetMainTexture(&tex);
    EXPECT_EQ(m.GetTexture("_MainTex"), &tex);
}

TEST(Material, CopyIsAnIndependentInstanceOnTheSameShader) {
    Material original(DisplayShader());
    original.SetName("Materials/Stone");
    original.SetColor(Rgba(0, 0, 0, 1));
    // Turns on alpha blending, stops depth writes and moves the material to the transparent queue.
    // It runs before the copy, so the instance starts with all three.
    original.MakeTransparent();
    Material instance = original;
    instance.SetColor(Rgba(1, 1, 1, 0.5f));
    instance.SetRenderQueue(3100);
    EXPECT_EQ(original.Color(), Rgba(0, 0, 0, 1));
    EXPECT_EQ(instance.Color(), Rgba(1, 1, 1, 0.5f));
    // The instance's queue of 3100 has not reached the original.
    EXPECT_EQ(original.RenderQueue(), RenderQueue::Transparent);
    EXPECT_EQ(instance.GetShader(), original.GetShader());
    EXPECT_EQ(instance.Name(), "Materials/Stone");
    EXPECT_EQ(instance.Blend(), BlendMode::Alpha);
    EXPECT_FALSE(instance.DepthWrite());
}

TEST(Material, DefaultStateIsOpaqueGeometry) {
    Material m(DisplayShader());
    // The whole state equals a default RenderState; the checks below spell out its values, so a
    // changed default is noticed.
    EXPECT_EQ(m.State(), RenderState{});
    EXPECT_EQ(m.Blend(), BlendMode::Opaque);
    EXPECT_TRUE(m.DepthWrite());
    EXPECT_EQ(m.Cull(), CullMode::Back);
    EXPECT_EQ(m.RenderQueue(), RenderQueue::Geometry);
    EXPECT_FALSE(m.State().IsTransparent());
    EXPECT_EQ(m.Name(), "Shaders/Test") << "a new material is named after its shader";
}

TEST(Material, NeedsAShader) {
    EXPECT_THROW(Material(nullptr), ArgumentNullError);
    Material m(DisplayShader());
    // Null is refused on a later change as well as at construction, so neither way leaves a
    // material without a shader.
    EXPECT_THROW(m.SetShader(nullptr), ArgumentNullError);
}
