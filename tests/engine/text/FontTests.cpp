/*
 * Checks how a font file is opened, measured and turned into coverage bitmaps, and how failures
 * are reported. The expected numbers, such as advances and line height, belong to the font
 * installed at Font::SystemFontPath, so the tests need that very font on the machine.
 */
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/text/Font.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>

using namespace engine;

namespace {

const std::string SystemFont(Font::SystemFontPath);

// Returns the message instead of letting the error through, so a test can compare the full text.
// If the font opens after all, "no error" makes that comparison fail visibly.
std::string OpenError(const std::string& path, int face = 0) {
    try {
        Font font(path, face);
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

// Adds up the ink of a glyph, where a fully covered pixel counts 255. A sum of 0 means a blank or
// empty bitmap.
int CoverageSum(const GlyphBitmap& b) { return std::accumulate(b.coverage.begin(), b.coverage.end(), 0); }

} // namespace

TEST(Font, OpensTheProportionalFaceOfTheCollection) {
    Font font(SystemFont);
    EXPECT_EQ(font.FamilyName(), "WenQuanYi Micro Hei");
    EXPECT_EQ(font.FaceCount(), 2);
    EXPECT_FALSE(font.HasKerning());
}

TEST(Font, MissingOrInvalidFileGivesAnErrorNamingThePath) {
    EXPECT_EQ(OpenError("/no/such/font.ttc"), "Cannot open font \"/no/such/font.ttc\": no such file.");

    const std::string notAFont = (std::filesystem::temp_directory_path() / "tessel-not-a-font.ttf").string();
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the font tries to read it.
    std::ofstream(notAFont) << "just some text, not a font";
    EXPECT_EQ(OpenError(notAFont), "Cannot open font \"" + notAFont + "\": not a font file.");
    std::filesystem::remove(notAFont);

    const std::string folder = std::filesystem::temp_directory_path().string();
    EXPECT_EQ(OpenError(folder), "Cannot open font \"" + folder + "\": not a file.");

    // The file itself is valid but holds two faces, so only the face number is at fault and the
    // message must say so.
    EXPECT_EQ(OpenError(SystemFont, 5), "Cannot open font \"" + SystemFont + "\": it has no face 5.");
}

TEST(Font, DefaultPathFollowsTesselFont) {
    // Changes the environment of the whole process, so the variable is removed again below; that
    // also makes the second check see the built-in path.
    ASSERT_EQ(setenv("TESSEL_FONT", "/tmp/other.ttf", 1), 0);
    EXPECT_EQ(Font::DefaultPath(), "/tmp/other.ttf");
    ASSERT_EQ(unsetenv("TESSEL_FONT"), 0);
    EXPECT_EQ(Font::DefaultPath(), SystemFont);
}

TEST(Font, MetricsAtTwentyPixels) {
    Font font(SystemFont);
    const FontMetrics m = font.Metrics(20);
    EXPECT_EQ(m.ascender, 19);
    EXPECT_EQ(m.descender, -5);
    // The descender is negative, so ascender minus descender is 19 + 5 = 24, more than the face's
    // own height.
    EXPECT_EQ(m.lineHeight, 24) << "the face's 23 px height is raised to ascender - descender";
}

TEST(Font, ChineseAndLatinGlyphsRasteriseWithCoverageAndTheirOwnAdvance) {
    Font font(SystemFont);
    // Glyph 0 is the box drawn for missing characters. Its bitmap is kept for comparison, to prove
    // that the real glyphs below are not that box.
    const GlyphBitmap missing = font.Rasterise(0, 20);
    struct Case {
        char32_t codePoint;
        int advance;
    };
    for (Case c : {Case{U'黑', 20}, Case{U'A', 12}, Case{U'0', 11}}) {
        const std::uint32_t index = font.GlyphIndex(c.codePoint);
        ASSERT_NE(index, 0u) << "U+" << std::hex << std::uint32_t(c.codePoint) << " must not be the missing box";
        const GlyphBitmap b = font.Rasterise(index, 20);
        EXPECT_EQ(b.metrics.advance, c.advance) << std::hex << std::uint32_t(c.codePoint);
        // There is one byte per pixel and no padding at the row ends, so a pixel lies at row *
        // width + column.
        ASSERT_EQ(b.coverage.size(), std::size_t(b.metrics.width * b.metrics.height));
        EXPECT_GT(CoverageSum(b), 255 * 10) << "at least ten pixels' worth of ink";
        EXPECT_NE(b.coverage, missing.coverage);
        EXPECT_GT(b.metrics.bearingY, 10) << "sits on the baseline, reaching well above it";
    }
}

TEST(Font, GlyphMetricsMatchTheRasterisedBitmap) {
    Font font(SystemFont);
    const std::uint32_t index = font.GlyphIndex(U'方');
    // Measuring and rasterising must agree, because a layout based on these metrics would
    // otherwise not fit the drawn bitmap.
    const GlyphMetrics m = font.Glyph(index, 32); // measured before it is ever rendered with coverage
    const GlyphBitmap b = font.Rasterise(index, 32);
    EXPECT_EQ(m.advance, b.metrics.advance);
    EXPECT_EQ(m.width, b.metrics.width);
    EXPECT_EQ(m.height, b.metrics.height);
    EXPECT_EQ(m.bearingX, b.metrics.bearingX);
    EXPECT_EQ(m.bearingY, b.metrics.bearingY);
    EXPECT_EQ(font.Glyph(font.GlyphIndex(U' '), 32).width, 0) << "a space has no bitmap";
}

TEST(Font, MissingCodePointMapsToTheBoxAndWarnsOnce) {
    Font font(SystemFont);
    LogCapture log;
    EXPECT_EQ(font.GlyphIndex(U'\uE000'), 0u);
    // The second lookup of the same code point must stay silent, as must HasGlyph below; one
    // warning is expected for all three calls.
    EXPECT_EQ(font.GlyphIndex(U'\uE000'), 0u);
    EXPECT_FALSE(font.HasGlyph(U'\uE000'));
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Records()[0].message,
              "Font \"" + SystemFont + "\" has no glyph for U+E000; drawing its missing-glyph box.");
    EXPECT_GT(CoverageSum(font.Rasterise(0, 20)), 0) << "the box is drawn, not blank";
}

TEST(Font, PixelSizeOutsideTheRangeIsRejected) {
    Font font(SystemFont);
    // Tries a size just past each end of the range: 0 below it and MaxPixelSize + 1 above it.
    EXPECT_THROW(font.Metrics(0), ArgumentOutOfRangeError);
    EXPECT_THROW(font.Rasterise(36, Font::MaxPixelSize + 1), ArgumentOutOfRangeError);
}
