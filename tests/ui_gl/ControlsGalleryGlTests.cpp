/*
 * Renders the controls gallery off screen with real OpenGL and checks single pixels and the log.
 * The world is built, stepped and read back inside an inner scope, and the checks then run on the
 * copied pixels. The render target is declared outside that scope because the canvas draws into it
 * through a pointer.
 */
#include "tests/engine_gl/GlTestContext.h"

#include "engine/core/Log.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/DeviceInput.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "ui/ControlsGallery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

class GalleryGl : public engine::testing::GlTest {
protected:
    // The context can stay tiny because the gallery is drawn into its own 1280 x 720 texture.
    OffscreenContextOptions ContextOptions() const override { return {GlApi::OpenGL33Core, 64, 64}; }
};

// The mean of the three channels: the backdrop gives 31 and the button's blue 126, both well below
// the 180 that counts as ink.
int Brightness(Rgba8 p) { return (p.r + p.g + p.b) / 3; }

} // namespace

TEST_F(GalleryGl, ControlsDrawWhereTheirRectanglesAreAndChineseTextAsGlyphs) {
    TextureDesc desc;
    desc.width = 1280;
    desc.height = 720;
    desc.renderTarget = true;
    RenderTexture target(desc);
    ASSERT_TRUE(target.Create());
    std::vector<Rgba8> pixels;
    // Starts before the world is built, so messages from loading and drawing are counted too.
    LogCapture capture;
    {
        World world;
        HeadlessDriver driver(world);
        DeviceInput::Current().Reset();
        world.Start();
        game::ControlsGallery& gallery = game::BuildControlsGallery(world);
        gallery.Canvas()->SetTargetTexture(&target);
        gallery.Canvas()->SetClearColor(Rgba::Black());
        driver.Step(2);
        pixels = target.ReadPixels8();
        if (const char* png = std::getenv("TESSEL_GALLERY_PNG")) ImageFile::WritePng(png, target);
    }
    ASSERT_EQ(pixels.size(), 1280u * 720u);
    auto at = [&](int x, int y) { return pixels[std::size_t(y * 1280 + x)]; };

    // The InputButton's rectangle spans 25..175 x 570..630 in its accent blue; outside it, the backdrop.
    EXPECT_EQ(at(30, 575), (Rgba8{69, 120, 189, 255}));
    // Five pixels left of the edge at 25, while the check before it lies five pixels inside.
    EXPECT_EQ(at(20, 575), (Rgba8{28, 31, 36, 255}));

    // "中" at the circle's centre (640, 450): its long vertical stroke crosses the middle column.
    // A missing-glyph box would leave the middle of the glyph empty.
    int inked = 0;
    // Looks at 19 rows around the centre, of which 12 must be bright; the slack allows for soft
    // stroke ends.
    for (int y = 441; y <= 459; ++y)
        if (Brightness(at(640, y)) > 180) ++inked;
    EXPECT_GE(inked, 12) << "the vertical stroke of the Chinese glyph";
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0) << "no missing glyphs nor shaders";
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}
