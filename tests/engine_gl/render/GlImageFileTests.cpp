/*
 * Renders with the GL device, writes the pixels to PNG files in the temporary directory and reads
 * them back. One test goes through a render target and also loads the file as a texture; the other
 * goes through the back buffer. Both remove their file at the end.
 */
#include "engine/render/ImageFile.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Texture.h"
#include "tests/engine_gl/GlTestContext.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using engine::testing::GlTest;

namespace {

// The model matrix leads straight to clip space with no camera, so its scale alone decides how
// much of the target the quad covers.
const char* VertexColourCode = R"(
uniform mat4 _ModelMatrix;
#ifdef VERTEX
in vec3 aPosition;
in vec4 aColor;
out vec4 tint;
void main() { tint = aColor; gl_Position = _ModelMatrix * vec4(aPosition, 1.0); }
#endif
#ifdef FRAGMENT
in vec4 tint;
out vec4 fragColor;
void main() { fragColor = tint; }
#endif
)";

std::filesystem::path TempFile(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string("tessel_gl_") + name);
}

} // namespace

using GlImageFile = GlTest;

TEST_F(GlImageFile, RenderedTargetSurvivesAPngRoundTrip) {
    auto shader = std::make_shared<Shader>(ShaderSource{"Test/VertexColour", VertexColourCode});
    Material material(shader);
    Mesh quad = MeshShapes::Plane();
    quad.SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}}); // a gradient of every shade
    TextureDesc d;
    // Unequal sides, so an exchange of width and height in the file would show.
    d.width = 40;
    d.height = 24;
    d.renderTarget = true;
    RenderTexture target(d);
    ASSERT_TRUE(target.Create());
    RenderPass pass;
    pass.target = &target;
    pass.clearColorValue = Rgba(0.2f, 0.3f, 0.4f, 1.0f);
    // A scale of 1.5 in x and y is less than the 2 that would fill the target, so a border of the
    // clear colour stays around the gradient.
    pass.Draw(quad, material, glm::mat4(1.5f, 0, 0, 0, 0, 1.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    GraphicsDevice::Current().Render(pass);

    const auto file = TempFile("roundtrip.png");
    ImageFile::WritePng(file, target);
    const Image image = ImageFile::Read(file);
    EXPECT_EQ(image.width, 40);
    EXPECT_EQ(image.height, 24);
    EXPECT_EQ(image.pixels, target.ReadPixels8()) << "PNG is lossless and rows keep their order";

    std::unique_ptr<Texture2D> loaded = ImageFile::ReadTexture(file);
    EXPECT_EQ(loaded->ReadPixels8(), image.pixels) << "the texture read from the file is on the GL device";
    std::filesystem::remove(file);
}

TEST_F(GlImageFile, BackbufferToPng) {
    // No target is set, so the pass clears the back buffer of the fixture's context.
    RenderPass pass;
    pass.clearColorValue = Rgba(1, 0, 0, 1);
    GraphicsDevice::Current().Render(pass);
    const auto file = TempFile("backbuffer.png");
    ImageFile::WriteBackbufferPng(file);
    const Image image = ImageFile::Read(file);
    // The fixture asks for no size, so 256 is the default width of an offscreen back buffer; a
    // change of that default breaks this line.
    ASSERT_EQ(image.width, 256);
    EXPECT_EQ(image.At(3, 200), (Rgba8{255, 0, 0, 255}));
    std::filesystem::remove(file);
}
