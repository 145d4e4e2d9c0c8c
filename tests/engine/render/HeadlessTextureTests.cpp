/*
 * Checks texture storage and copies without drawing. A Texture2D keeps its pixels on the CPU until
 * Apply sends them to the device, a RenderTexture has storage only between Create and Release, and
 * Graphics::CopyTexture needs both textures created and equal in size.
 */
#include "engine/core/Errors.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Only describes a byte target; a RenderTexture built from it still needs Create.
TextureDesc Target8(int w, int h) {
    TextureDesc d;
    d.width = w;
    d.height = h;
    d.format = TextureFormat::RGBA8;
    d.depthStencil = DepthStencilFormat::Depth24Stencil8;
    return d;
}

} // namespace

TEST(HeadlessTexture, FloatStagingCopiedToByteTargetClampsAndRoundsHalfToEven) {
    Texture2D staging(2, 1, TextureFormat::RGBAFloat);
    // 0.5 * 255 = 127.5 rounds to the even 128; 1.5 clamps to 255; -1 clamps to 0.
    std::vector<Rgba> px{{0.5f, 1.5f, -1.0f, 0.25f}, {1.0f / 255.0f, 0.0f, 1.0f, 0.998f}};
    staging.SetPixels(px);
    staging.Apply();

    RenderTexture target(Target8(2, 1));
    ASSERT_TRUE(target.Create());
    Graphics::CopyTexture(staging, target);

    std::vector<Rgba8> out = target.ReadPixels8();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], (Rgba8{128, 255, 0, 64})) << "0.25 * 255 = 63.75 -> 64";
    // 1/255 scales back to 1, and 0.998 * 255 = 254.49 rounds down to 254.
    EXPECT_EQ(out[1], (Rgba8{1, 0, 255, 254}));
}

TEST(HeadlessTexture, CopyNeedsCreatedTexturesOfEqualSize) {
    Texture2D staging(4, 4, TextureFormat::RGBA8);
    RenderTexture target(Target8(4, 4));
    EXPECT_THROW(Graphics::CopyTexture(staging, target), InvalidOperationError) << "not created";
    RenderTexture other(Target8(2, 2));
    other.Create();
    // A wrong size is an argument error, unlike the missing Create above, which is an error of
    // state.
    EXPECT_THROW(Graphics::CopyTexture(staging, other), ArgumentError);
    target.Create();
    target.Release();
    EXPECT_FALSE(target.IsCreated());
    // Reading a released target gives no pixels and does not throw.
    EXPECT_TRUE(target.ReadPixels8().empty());
}

TEST(HeadlessTexture, SetPixelsChecksCountAndStagingKeepsCpuCopy) {
    Texture2D t(2, 2, TextureFormat::RGBA8);
    std::vector<Rgba8> wrong(3);
    EXPECT_THROW(t.SetPixels32(wrong), ArgumentError);
    std::vector<Rgba8> px{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    t.SetPixels32(px);
    EXPECT_EQ(ToRgba8(t.GetPixel(0, 1)), (Rgba8{9, 10, 11, 12})) << "row 1 starts at index 2";
    // With a width of 2, x may only be 0 or 1.
    EXPECT_THROW(t.GetPixel(2, 0), IndexOutOfRangeError);
    EXPECT_EQ(t.ReadPixels8()[0], (Rgba8{})) << "device storage changes only on Apply";
    t.Apply();
    EXPECT_EQ(t.ReadPixels8(), px);
}
