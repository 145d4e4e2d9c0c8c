/*
 * Checks that the GL device stores, copies and reads back textures without changing them, and that
 * its float to byte copy rounds as the headless device does. RoundingPattern makes awkward float
 * colours and CopyToBytes sends them through the current device into an RGBA8 target; the bytes
 * are then compared with ToRgba8 and with the same copy on a HeadlessDevice. Textures and targets
 * are locals, so they are gone before the fixture takes the device down.
 */
#include "engine/render/HeadlessDevice.h"
#include "engine/render/Texture.h"
#include "tests/engine_gl/GlTestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using engine::testing::GlTest;

namespace {

// Describes a render target, with a depth and stencil buffer unless the caller turns it off, so
// most copies here also run against targets that carry depth.
TextureDesc Target(int w, int h, TextureFormat format, bool depth = true) {
    TextureDesc d;
    d.width = w;
    d.height = h;
    d.format = format;
    d.renderTarget = true;
    d.depthStencil = depth ? DepthStencilFormat::Depth24Stencil8 : DepthStencilFormat::None;
    return d;
}

// Floats that probe the rounding: every half step k + 0.5 (ties go to even), values just off the
// half steps, the ends, out-of-range values and a spread of others.
std::vector<Rgba> RoundingPattern(int count) {
    // Holds 256 * 4 + 10 + 997 = 2031 values. At k = 255 the half step is 255.5 / 255, just above
    // 1, so clamping is probed too.
    std::vector<float> v;
    for (int k = 0; k < 256; ++k) {
        v.push_back((float(k) + 0.5f) / 255.0f);
        v.push_back(float(k) / 255.0f);
        // One representable float below the tie, and on the next line one above: these must round
        // apart even if the tie itself comes out right.
        v.push_back(std::nextafter((float(k) + 0.5f) / 255.0f, 0.0f));
        v.push_back(std::nextafter((float(k) + 0.5f) / 255.0f, 1.0f));
    }
    for (float f : {-1.0f, -0.0f, 0.0f, 1.0f, 1.0001f, 2.0f, 1e9f, -1e9f, 0.25f, 0.75f}) v.push_back(f);
    // Runs from -0.05 to about 1.08, past both ends of the range.
    for (int i = 0; i < 997; ++i) v.push_back(float(i) * 0.0011337f - 0.05f);
    std::vector<Rgba> px(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < px.size(); ++i) {
        // Each pixel takes the next four values and wraps round. As 2031 is odd, the laps shift
        // against the channels, so 2031 pixels or more bring every value into every channel.
        const std::size_t j = (i * 4) % v.size();
        px[i] = {v[j], v[(j + 1) % v.size()], v[(j + 2) % v.size()], v[(j + 3) % v.size()]};
    }
    return px;
}

// Makes its textures on whichever device is current and returns plain bytes, so the same call can
// be run on the GL device and the headless one in turn.
std::vector<Rgba8> CopyToBytes(const std::vector<Rgba>& px, int w, int h) {
    Texture2D staging(w, h, TextureFormat::RGBAFloat);
    staging.SetPixels(px);
    staging.Apply();
    RenderTexture target(Target(w, h, TextureFormat::RGBA8));
    EXPECT_TRUE(target.Create());
    Graphics::CopyTexture(staging, target);
    return target.ReadPixels8();
}

} // namespace

using GlDevice_ = GlTest;

TEST_F(GlDevice_, UploadAndDownloadRoundTripEveryFormat) {
    struct Case {
        TextureFormat format;
        bool sRGB;
        bool renderTarget;
    };
    const Case cases[] = {{TextureFormat::RGBA8, false, false},     {TextureFormat::RGBA8, true, false},
                          {TextureFormat::RGBAFloat, false, false}, {TextureFormat::RGBA8, false, true},
                          {TextureFormat::RGBAFloat, false, true},  {TextureFormat::RGBA8, true, true}};
    for (const Case& c : cases) {
        TextureDesc d = Target(5, 3, c.format);
        d.sRGB = c.sRGB;
        d.renderTarget = c.renderTarget;
        std::unique_ptr<DeviceTexture> t = GraphicsDevice::Current().CreateTexture(d);
        std::vector<std::byte> in(d.ByteSize());
        // 37 is odd, so the bytes repeat only after 256 steps. The 60 bytes of a 5 x 3 RGBA8
        // texture all differ, and a swapped channel or row would show.
        for (std::size_t i = 0; i < in.size(); ++i) in[i] = std::byte((i * 37 + 11) & 0xFF);
        if (c.format == TextureFormat::RGBAFloat) {
            auto* f = reinterpret_cast<float*>(in.data());
            // Replaces the byte pattern with floats from -3 to 18.83, so clamping to 0 to 1 would
            // show.
            for (std::size_t i = 0; i < in.size() / 4; ++i) f[i] = float(i) * 0.37f - 3.0f; // floats keep any value
        }
        t->Upload(in);
        std::vector<std::byte> out(d.ByteSize());
        t->Download(out);
        // Compares raw bytes, so an sRGB texture must not be converted on the way in or out.
        EXPECT_EQ(in, out) << "format " << int(c.format) << " sRGB " << c.sRGB << " target " << c.renderTarget;
    }
}

TEST_F(GlDevice_, RowZeroIsTheBottomRow) {
    Texture2D t(1, 2, TextureFormat::RGBA8);
    // Red is given first and must come back first: a copy or a read that turned the rows over
    // would return blue first.
    std::vector<Rgba8> px{{255, 0, 0, 255}, {0, 0, 255, 255}};
    t.SetPixels32(px);
    t.Apply();
    RenderTexture target(Target(1, 2, TextureFormat::RGBA8));
    ASSERT_TRUE(target.Create());
    Graphics::CopyTexture(t, target);
    EXPECT_EQ(target.ReadPixels8(), px);
}

TEST_F(GlDevice_, FloatToByteCopyMatchesHeadlessRounding) {
    const int w = 64;
    const int h = 32;
    // 64 * 32 = 2048 pixels, more than the 2031 needed to put each pattern value into each
    // channel.
    const std::vector<Rgba> px = RoundingPattern(w * h);
    const std::vector<Rgba8> gl = CopyToBytes(px, w, h);

    std::vector<Rgba8> expected;
    for (const Rgba& c : px) expected.push_back(ToRgba8(c));
    ASSERT_EQ(gl.size(), expected.size());
    int mismatches = 0;
    for (std::size_t i = 0; i < gl.size(); ++i) {
        // The counter goes up only for a pixel that differs; the first five are printed in full
        // and the rest are just counted.
        if (gl[i] != expected[i] && ++mismatches <= 5)
            ADD_FAILURE() << "pixel " << i << ": " << px[i].r << " " << px[i].g << " " << px[i].b << " " << px[i].a
                          << " gave " << int(gl[i].r) << " " << int(gl[i].g) << " " << int(gl[i].b) << " "
                          << int(gl[i].a) << ", headless " << int(expected[i].r) << " " << int(expected[i].g) << " "
                          << int(expected[i].b) << " " << int(expected[i].a);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(GlDevice_, FloatToByteCopyEqualsTheHeadlessDeviceCopy) {
    const int w = 16;
    const int h = 16;
    const std::vector<Rgba> px = RoundingPattern(w * h);
    const std::vector<Rgba8> gl = CopyToBytes(px, w, h);
    // Install returns the GL device, which is kept here and put back below, so that the fixture
    // ends with the device it set up. CopyToBytes leaves no textures behind, so none outlives the
    // switch.
    auto glDevice = GraphicsDevice::Install(std::make_unique<HeadlessDevice>());
    const std::vector<Rgba8> headless = CopyToBytes(px, w, h);
    GraphicsDevice::Install(std::move(glDevice));
    EXPECT_EQ(gl, headless);
}

TEST_F(GlDevice_, ByteToFloatAndSameFormatCopies) {
    const int w = 16;
    const int h = 16;
    std::vector<Rgba8> bytes(std::size_t(w * h));
    // With 256 pixels red takes each byte value once and green the same in reverse, so every byte
    // to float conversion is checked, and checked for exact equality.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7), std::uint8_t(i * 13)};
    Texture2D source(w, h, TextureFormat::RGBA8);
    source.SetPixels32(bytes);
    source.Apply();

    RenderTexture floats(Target(w, h, TextureFormat::RGBAFloat));
    ASSERT_TRUE(floats.Create());
    Graphics::CopyTexture(source, floats);
    const std::vector<Rgba> f = floats.ReadPixels();
    for (std::size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(f[i], ToRgba(bytes[i])) << "pixel " << i;

    RenderTexture same(Target(w, h, TextureFormat::RGBA8, false));
    ASSERT_TRUE(same.Create());
    Graphics::CopyTexture(source, same);
    EXPECT_EQ(same.ReadPixels8(), bytes) << "a blit between equal formats is exact";
}

TEST_F(GlDevice_, CopyRejectsUnequalSizes) {
    // The heights agree and only the widths differ. The formats differ too, but that is allowed,
    // so the size must be what is refused.
    Texture2D a(4, 4, TextureFormat::RGBAFloat);
    RenderTexture b(Target(2, 4, TextureFormat::RGBA8));
    ASSERT_TRUE(b.Create());
    EXPECT_THROW(Graphics::CopyTexture(a, b), ArgumentError);
}

TEST_F(GlDevice_, NameNamesTheDriver) {
    EXPECT_NE(GraphicsDevice::Current().Name().find("OpenGL"), std::string::npos) << GraphicsDevice::Current().Name();
}
