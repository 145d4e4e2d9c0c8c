/*
 * Checks that OpenGL contexts can be made offscreen and through an SDL window, and that drawing
 * works on them. There is no shared fixture: a test that draws makes its own context, installs a
 * GlDevice on it and calls DrawRedQuad, which uses whichever device is current. Such a test ends
 * with Install(nullptr), so that the device goes before the context it was built on.
 */
#include "engine/core/Errors.h"
#include "engine/gl/GlContext.h"
#include "engine/sdl/Window.h"
#include "engine/gl/GlDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

// Holds both stages, chosen by VERTEX or FRAGMENT, and no version line, so the same text serves
// desktop GL and GLES. There is no matrix: doubling the positions is what stretches the plane over
// the whole target.
const char* FlatCode = R"(
#ifdef VERTEX
in vec3 aPosition;
void main() { gl_Position = vec4(aPosition * 2.0, 1.0); }
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color; }
#endif
)";

// Draws a full red quad on the current device into a 4 x 4 target and returns a pixel.
Rgba8 DrawRedQuad() {
    auto shader = std::make_shared<Shader>(ShaderSource{"Test/Flat", FlatCode});
    Material red(shader);
    red.SetColor(Rgba(1, 0, 0, 1));
    Mesh quad = MeshShapes::Plane();
    TextureDesc d;
    d.width = 4;
    d.height = 4;
    d.renderTarget = true;
    RenderTexture target(d);
    target.Create();
    RenderPass pass;
    pass.target = &target;
    pass.Draw(quad, red);
    GraphicsDevice::Current().Render(pass);
    // Index 5 is row 1, column 1 of the 4 x 4 target, an inner pixel away from the edges.
    return target.ReadPixels8()[5];
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : key(name) {
        // The old value is copied before setenv runs, because setenv may make the pointer from
        // getenv invalid.
        if (const char* old = std::getenv(name)) previous = old, hadValue = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (hadValue) setenv(key.c_str(), previous.c_str(), 1);
        else unsetenv(key.c_str());
    }

private:
    std::string key;
    std::string previous;
    // Tells a variable that was unset from one set to an empty string: previous is empty in both
    // cases, but the first must be unset again.
    bool hadValue = false;
};

} // namespace

TEST(GlContext, OffscreenDesktopContextIsAtLeast33Core) {
    auto context = GlContext::CreateOffscreen({GlApi::OpenGL33Core, 64, 32});
    EXPECT_EQ(context->Api(), GlApi::OpenGL33Core);
    EXPECT_EQ(context->BackbufferSize(), (PixelSize{64, 32}));
    EXPECT_NE(context->BackbufferFramebuffer(), 0u) << "the back buffer is the context's own framebuffer";
    EXPECT_FALSE(context->VersionText().empty());
}

TEST(GlContext, GlesContextRunsTheSameShaders) {
    auto context = GlContext::CreateOffscreen({GlApi::OpenGLES30, 16, 16});
    EXPECT_NE(context->VersionText().find("OpenGL ES"), std::string::npos) << context->VersionText();
    GraphicsDevice::Install(std::make_unique<GlDevice>(*context));
    Rgba8 pixel;
    EXPECT_NO_THROW(pixel = DrawRedQuad());
    EXPECT_EQ(pixel, (Rgba8{255, 0, 0, 255}));
    // Install hands back the device it replaces; the result is dropped here, which destroys the
    // GlDevice while its context is still alive.
    GraphicsDevice::Install(nullptr);
}

TEST(GlContext, TwoContextsLiveSideBySide) {
    auto first = GlContext::CreateOffscreen();
    auto second = GlContext::CreateOffscreen();
    second.reset(); // the shared display stays up for the first context
    // The second context was made later and is now destroyed, so the first is made current
    // explicitly before a device is built on it.
    first->MakeCurrent();
    GraphicsDevice::Install(std::make_unique<GlDevice>(*first));
    EXPECT_EQ(DrawRedQuad(), (Rgba8{255, 0, 0, 255}));
    GraphicsDevice::Install(nullptr);
}

TEST(GlContext, BadBackbufferSizeIsAnArgumentError) {
    EXPECT_THROW(GlContext::CreateOffscreen({GlApi::OpenGL33Core, 0, 16}), ArgumentOutOfRangeError);
}

TEST(Window, OpensOnSdlsOffscreenDriverAndDraws) {
    // Declared before the window, so the variable gets its old value back only after the window
    // has been destroyed.
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    WindowOptions options;
    options.width = 64;
    options.height = 48;
    options.hidden = true;
    options.vsync = false;
    auto window = Window::Open(options);
    EXPECT_EQ(window->Size(), (PixelSize{64, 48}));
    EXPECT_EQ(window->DrawableSize(), (PixelSize{64, 48}));
    // A window draws to GL's default framebuffer, number 0, unlike the offscreen context, which
    // has a framebuffer of its own.
    EXPECT_EQ(window->Context().BackbufferFramebuffer(), 0u);
    GraphicsDevice::Install(std::make_unique<GlDevice>(window->Context()));
    EXPECT_EQ(DrawRedQuad(), (Rgba8{255, 0, 0, 255}));
    // A pass without a target goes to the back buffer, and with no draws it just clears. The pixel
    // is read before SwapBuffers, since the back buffer's content is not defined after a swap.
    RenderPass screen;
    screen.clearColorValue = Rgba(0, 1, 0, 1);
    GraphicsDevice::Current().Render(screen);
    EXPECT_EQ(GraphicsDevice::Current().ReadBackbuffer()[0], (Rgba8{0, 255, 0, 255}));
    window->SwapBuffers();
    EXPECT_TRUE(window->ProcessEvents());
    GraphicsDevice::Install(nullptr);
}

TEST(Window, AWindowWithoutGlGivesOneClearError) {
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy"); // SDL's dummy driver has no OpenGL
    try {
        auto window = Window::Open({});
        FAIL() << "the dummy video driver cannot give a GL window";
    } catch (const Error& e) {
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(std::string(e.what()).rfind("Could not open a window: ", 0), 0u) << e.what();
    }
}
