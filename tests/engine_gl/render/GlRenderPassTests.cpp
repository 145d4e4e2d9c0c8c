/*
 * Draws small scenes through the GL device and compares single pixels of the result with colours
 * worked out by hand. A test fills a RenderPass with draws of a mesh, a material and an optional
 * model matrix, has the current GraphicsDevice render it, and reads the pixels back. The fixture
 * supplies a shader, a 32x32 target, a quad and a pass that clears to blue, so a pixel that no
 * draw touched reads as blue unless the test changes the clear colour. Most scenes leave the
 * camera at identity, so model coordinates are clip coordinates.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Texture.h"
#include "engine/render/ViewMath.h"
#include "tests/engine_gl/GlTestContext.h"

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace engine;
using engine::testing::GlTest;

namespace {

// Unlit: main colour times the main texture times the vertex colour.
const char* UnlitCode = R"(
uniform mat4 _ModelMatrix;
uniform mat4 _ViewProjection;
#ifdef VERTEX
in vec3 aPosition;
in vec2 aTexCoord;
in vec4 aColor;
out vec2 uv;
out vec4 tint;
void main() {
    uv = aTexCoord;
    tint = aColor;
    gl_Position = _ViewProjection * _ModelMatrix * vec4(aPosition, 1.0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
uniform sampler2D _MainTex;
in vec2 uv;
in vec4 tint;
out vec4 fragColor;
void main() { fragColor = _Color * texture(_MainTex, uv) * tint; }
#endif
)";

// The depth buffer is requested because the depth-order test draws into this same kind of target.
TextureDesc Target(int w, int h) {
    TextureDesc d;
    d.width = w;
    d.height = h;
    d.renderTarget = true;
    d.depthStencil = DepthStencilFormat::Depth24Stencil8;
    return d;
}

// Pixels are stored row by row from the bottom, so (16, 16) in a 32-wide image is index 16 + 32 *
// 16 = 528. Nothing checks the range: w must be the real image width and x and y must lie inside
// the image.
Rgba8 At(const std::vector<Rgba8>& px, int w, int x, int y) { return px[std::size_t(x) + std::size_t(w) * y]; }

// Channels of 0 or 255 convert exactly, so these can be compared with EXPECT_EQ without a rounding
// margin.
constexpr Rgba8 Red{255, 0, 0, 255};
constexpr Rgba8 Blue{0, 0, 255, 255};

class GlRenderPass : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the shader would be built after a failed start.
        if (HasFatalFailure()) return;
        shader = std::make_shared<Shader>(ShaderSource{"Test/Unlit", UnlitCode});
        target = std::make_unique<RenderTexture>(Target(32, 32));
        ASSERT_TRUE(target->Create());
        pass.target = target.get();
        pass.clearColorValue = Rgba(0, 0, 1, 1);
    }
    void TearDown() override {
        // The shader, target and mesh are released before the base teardown runs, the reverse of
        // SetUp, where the base goes first.
        target.reset();
        shader.reset();
        quad = Mesh();
        GlTest::TearDown();
    }

    Material Colored(Rgba c) const {
        Material m(shader);
        m.SetColor(c);
        return m;
    }
    // Renders the fixture's pass again on each call. The pass keeps its draws between calls, so a
    // test can change a material and call this a second time without submitting anything.
    std::vector<Rgba8> RenderAndRead() {
        GraphicsDevice::Current().Render(pass);
        return target->ReadPixels8();
    }

    std::shared_ptr<Shader> shader;
    std::unique_ptr<RenderTexture> target;
    Mesh quad = MeshShapes::Plane();
    RenderPass pass;
    const glm::mat4 fullScreen = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)); // identity camera: clip space
};

} // namespace

TEST_F(GlRenderPass, ColouredQuadCoversTheCentreOverTheClearColour) {
    Material red = Colored({1, 0, 0, 1});
    pass.Draw(quad, red);
    const std::vector<Rgba8> px = RenderAndRead();
    // The plane reaches from -0.5 to 0.5 in clip space, which maps to (-0.5 + 1) / 2 * 32 = 8 up
    // to, but not including, 24. The checks sit on both sides of these edges.
    EXPECT_EQ(At(px, 32, 16, 16), Red);
    EXPECT_EQ(At(px, 32, 8, 8), Red) << "the quad spans the middle half: pixels 8..23";
    EXPECT_EQ(At(px, 32, 23, 23), Red);
    EXPECT_EQ(At(px, 32, 7, 16), Blue);
    EXPECT_EQ(At(px, 32, 24, 16), Blue);
    EXPECT_EQ(At(px, 32, 0, 0), Blue);
}

TEST_F(GlRenderPass, TransparentDrawsBlendAfterOpaqueWhateverTheSubmissionOrder) {
    Material glass = Colored({0, 1, 0, 0.5f});
    glass.MakeTransparent();
    Material red = Colored({1, 0, 0, 1});
    pass.Draw(quad, glass, fullScreen);
    pass.Draw(quad, red, fullScreen);
    // Red first covers the blue clear, then half-transparent green leaves 0.5 red and 0.5 green,
    // about 128 each. Blue at 0 proves the order: glass blended straight onto the clear colour
    // would have picked up blue. The margin of 1 allows for rounding 127.5.
    const Rgba8 c = At(RenderAndRead(), 32, 16, 16);
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_NEAR(c.g, 128, 1);
    EXPECT_EQ(c.b, 0);
}

TEST_F(GlRenderPass, DepthTestKeepsTheNearerSurface) {
    Material red = Colored({1, 0, 0, 1});
    Material blue = Colored({0, 0, 1, 1});
    pass.clearColorValue = Rgba(0, 0, 0, 1);
    // With an identity camera, smaller z is nearer: -0.5 becomes depth 0.25 and 0.5 becomes 0.75.
    // The translation stands left of the scale, so the offset itself is not doubled.
    pass.Draw(quad, red, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -0.5f)) * fullScreen);
    pass.Draw(quad, blue, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 0.5f)) * fullScreen);
    EXPECT_EQ(At(RenderAndRead(), 32, 5, 5), Red) << "blue is farther and drawn later";
}

TEST_F(GlRenderPass, BackFacesAreCulledUnlessCullingIsOff) {
    Material red = Colored({1, 0, 0, 1});
    // Half a turn about y covers the same pixels but reverses the winding, so culling alone
    // decides whether the quad appears.
    const glm::mat4 flipped = glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), glm::vec3(0, 1, 0)) * fullScreen;
    pass.Draw(quad, red, flipped);
    EXPECT_EQ(At(RenderAndRead(), 32, 16, 16), Blue);
    red.SetCull(CullMode::Off);
    EXPECT_EQ(At(RenderAndRead(), 32, 16, 16), Red);
}

TEST_F(GlRenderPass, EveryUniformIsFedSoNoMaterialSeesAnothersValues) {
    Material red = Colored({1, 0, 0, 1});
    Material plain(shader); // no colour: the shader sees zero
    pass.clearColorValue = Rgba(0, 0, 1, 1);
    // The shifts put the quads side by side, red on columns 0 to 15 and plain on 16 to 31. If the
    // colour uniform were not set again for the second draw, it would keep red from the first.
    pass.Draw(quad, red, glm::translate(glm::mat4(1.0f), glm::vec3(-0.5f, 0, 0)));
    pass.Draw(quad, plain, glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0, 0)));
    const std::vector<Rgba8> px = RenderAndRead();
    EXPECT_EQ(At(px, 32, 8, 16), Red);
    // Alpha is 0 as well, because an opaque draw writes the shader's zero output without blending
    // it over the clear colour.
    EXPECT_EQ(At(px, 32, 24, 16), (Rgba8{0, 0, 0, 0}));
}

TEST_F(GlRenderPass, TexturesAreSampledAndAMissingTextureReadsWhite) {
    Texture2D checker(2, 2, TextureFormat::RGBA8, false, FilterMode::Point);
    const std::vector<Rgba8> texels{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    checker.SetPixels32(texels);
    checker.Apply();
    Material m = Colored({1, 1, 1, 1});
    m.SetMainTexture(&checker);
    pass.Draw(quad, m, fullScreen);
    std::vector<Rgba8> px = RenderAndRead();
    // Stretched over the target, each texel fills a 16x16 block, and point filtering keeps the
    // blocks free of mixed colours, so a sample well inside a block matches its texel exactly.
    EXPECT_EQ(At(px, 32, 4, 4), texels[0]) << "texel (0, 0) is the bottom left";
    EXPECT_EQ(At(px, 32, 28, 4), texels[1]);
    EXPECT_EQ(At(px, 32, 4, 28), texels[2]);
    EXPECT_EQ(At(px, 32, 28, 28), texels[3]);

    m.SetMainTexture(nullptr);
    m.SetColor(Rgba(0.2f, 0.4f, 0.6f, 1.0f));
    px = RenderAndRead();
    // White is the neutral factor in the shader's product, so the material colour must come
    // through unchanged.
    EXPECT_EQ(At(px, 32, 4, 4), ToRgba8({0.2f, 0.4f, 0.6f, 1.0f}));
}

TEST_F(GlRenderPass, VertexColoursTintTheMaterial) {
    Mesh tinted = MeshShapes::Plane();
    // One colour for each of the plane's four vertices. A mesh of its own keeps the tint off the
    // fixture's quad.
    tinted.SetColors(std::vector<Rgba>(4, Rgba(0, 1, 0, 1)));
    Material white = Colored({1, 1, 1, 1});
    pass.Draw(tinted, white, fullScreen);
    EXPECT_EQ(At(RenderAndRead(), 32, 16, 16), (Rgba8{0, 255, 0, 255}));
}

TEST_F(GlRenderPass, ViewportLimitsClearAndDraws) {
    Material red = Colored({1, 0, 0, 1});
    pass.clearColorValue = Rgba(0, 0, 1, 1);
    GraphicsDevice::Current().Render(pass); // all blue
    RenderPass left;
    left.target = target.get();
    left.viewport = Viewport{0, 0, 16, 32};
    left.clearColorValue = Rgba(0, 0, 0, 1);
    // In a 16x32 viewport the quad lands on columns 4 to 11 and rows 8 to 23, so (8, 16) is quad
    // and (1, 16) is this pass's black clear. GL clears ignore the viewport by themselves, which
    // is why the clear is tested too.
    left.Draw(quad, red); // the middle half of the left half
    GraphicsDevice::Current().Render(left);
    // Reads directly, since RenderAndRead would render the blue pass again and wipe out the left
    // half.
    const std::vector<Rgba8> px = target->ReadPixels8();
    EXPECT_EQ(At(px, 32, 8, 16), Red);
    EXPECT_EQ(At(px, 32, 1, 16), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(At(px, 32, 20, 16), Blue) << "outside the viewport nothing changes";
}

TEST_F(GlRenderPass, PerspectiveCameraPutsASphereWhereWorldToScreenPointSays) {
    Mesh stone = MeshShapes::Superellipsoid(0.5f, 0.19f, 0.19f, 0.75f, 48, 16);
    Material black = Colored({0.1f, 0.1f, 0.1f, 1});
    pass.clearColorValue = Rgba(1, 1, 1, 1);
    pass.view = ViewMath::LookAt({0, -3, 4}, {0, 0, 0}, {0, 0, 1});
    pass.projection = ViewMath::Perspective(40.0f, 1.0f, 0.1f, 20.0f);
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(0.6f, 0.3f, 0.0f));
    pass.Draw(stone, black, model);
    const std::vector<Rgba8> px = RenderAndRead();
    const Vec3 centre = ViewMath::WorldToScreenPoint({0.6f, 0.3f, 0.19f}, {0, 0, 32, 32}, pass.view, pass.projection);
    EXPECT_EQ(At(px, 32, int(centre.x), int(centre.y)), ToRgba8({0.1f, 0.1f, 0.1f, 1}));
    // The stone's position mirrored through the origin must show the background, so a picture
    // flipped in both axes would fail here.
    const Vec3 away = ViewMath::WorldToScreenPoint({-0.6f, -0.3f, 0.0f}, {0, 0, 32, 32}, pass.view, pass.projection);
    EXPECT_EQ(At(px, 32, int(away.x), int(away.y)), (Rgba8{255, 255, 255, 255}));
}

TEST_F(GlRenderPass, BackbufferOfTheOffscreenContext) {
    Material red = Colored({1, 0, 0, 1});
    // With no target set, the pass goes to the backbuffer. There the quad covers pixels 64 to 191
    // in both directions.
    RenderPass screen;
    screen.clearColorValue = Rgba(0, 0, 1, 1);
    screen.Draw(quad, red);
    GraphicsDevice::Current().Render(screen);
    const PixelSize size = GraphicsDevice::Current().BackbufferSize();
    ASSERT_EQ(size, (PixelSize{256, 256}));
    const std::vector<Rgba8> px = GraphicsDevice::Current().ReadBackbuffer();
    EXPECT_EQ(At(px, 256, 128, 128), Red);
    EXPECT_EQ(At(px, 256, 10, 10), Blue);
}
