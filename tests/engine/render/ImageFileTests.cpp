#include "engine/core/Errors.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stb_image.h>

using namespace engine;

TEST(ImageFile, PngRoundTripKeepsPixelsAndRowOrder) {
    Image image{3, 2, {{1, 2, 3, 255}, {4, 5, 6, 128}, {7, 8, 9, 0}, {10, 11, 12, 255}, {13, 14, 15, 1}, {255, 0, 255, 255}}};
    const auto file = std::filesystem::temp_directory_path() / "tessel_image_roundtrip.png";
    ImageFile::WritePng(file, image);
    const Image back = ImageFile::Read(file);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, image.pixels);
    EXPECT_EQ(back.At(0, 1), (Rgba8{10, 11, 12, 255}));

    TextureDesc desc;
    desc.sRGB = true;
    desc.filter = FilterMode::Point;
    std::unique_ptr<Texture2D> texture = ImageFile::ReadTexture(file, desc);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_TRUE(texture->Desc().sRGB);
    EXPECT_EQ(texture->ReadPixels8(), image.pixels);
    std::filesystem::remove(file);
}

TEST(ImageFile, TopRowOfTheFileIsTheTopRowOfTheTexture) {
    // Written bottom row first in memory: the file's first row must be the last row here.
    Image image{1, 2, {{255, 0, 0, 255}, {0, 0, 255, 255}}};
    const auto file = std::filesystem::temp_directory_path() / "tessel_image_rows.png";
    ImageFile::WritePng(file, image);
    int w = 0, h = 0, n = 0;
    unsigned char* raw = stbi_load(file.string().c_str(), &w, &h, &n, 4); // stb reads top row first
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw[0], 0);
    EXPECT_EQ(raw[2], 255) << "the first row in the file is the blue top row";
    stbi_image_free(raw);
    std::filesystem::remove(file);
}

TEST(ImageFile, FailuresNameTheFile) {
    try {
        ImageFile::Read("/nonexistent/board.png");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Could not read image '/nonexistent/board.png': ", 0), 0u) << e.what();
    }
    EXPECT_THROW(ImageFile::WritePng("/tmp/x.png", Image{2, 2, {}}), ArgumentError);
}
