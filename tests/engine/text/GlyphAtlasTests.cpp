/*
 * Checks how glyphs are placed on atlas pages and how their pixels reach the page textures. Asking
 * for a glyph places it on first use and returns the stored entry later; new pixels leave the
 * atlas dirty until Apply uploads them. The tests compare positions, page sizes and texels with
 * values worked out from the same font.
 */
#include "engine/core/Log.h"
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::shared_ptr<Font> LoadSystemFont() { return std::make_shared<Font>(std::string(Font::SystemFontPath)); }

// The texels a glyph owns, padding included.
struct Cell {
    // The upper bounds are exclusive: x1 and y1 are the first texels beyond the cell.
    int page, x0, y0, x1, y1;
};

// Widens the bitmap's rectangle by the padding on all four sides, so an overlap test on cells also
// fails when two glyphs merely share padding.
Cell CellOf(const AtlasGlyph& g) {
    const int p = GlyphAtlas::Padding;
    return {g.page, g.x - p, g.y - p, g.x + g.metrics.width + p, g.y + g.metrics.height + p};
}

// Cells that only touch do not overlap: with x ranges 0 to 10 and 10 to 20, the test 10 < 10
// fails. Cells on different pages never overlap.
bool Overlap(const Cell& a, const Cell& b) {
    return a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

} // namespace

TEST(GlyphAtlas, PacksManyGlyphsWithoutOverlapAndAddsLargerPagesWhenFull) {
    // The first page is 128 texels wide and pages may grow to 256.
    GlyphAtlas atlas(LoadSystemFont(), 128, 256);
    std::vector<AtlasGlyph> placed;
    // Each size places 94 printable ASCII characters and 120 Chinese ones, which makes 428 glyphs
    // in all. The same character at another size needs an entry of its own.
    for (int size : {12, 24}) {
        for (char32_t c = U'!'; c <= U'~'; ++c) placed.push_back(atlas.Glyph(c, size));
        for (char32_t c = U'一'; c < U'一' + 120; ++c) placed.push_back(atlas.Glyph(c, size));
    }
    const AtlasGlyph first = placed.front();
    ASSERT_GE(atlas.PageCount(), 3) << "a 128 px page holds far fewer than 400 glyphs";
    EXPECT_EQ(atlas.PageTexture(0).Width(), 128);
    EXPECT_EQ(atlas.PageTexture(1).Width(), 256);
    EXPECT_EQ(atlas.PageTexture(2).Width(), 256) << "pages stop growing at the maximum";

    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Cell a = CellOf(placed[i]);
        ASSERT_TRUE(placed[i].HasBitmap());
        const int size = atlas.PageTexture(a.page).Width();
        ASSERT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= size && a.y1 <= size) << "glyph " << i << " leaves its page";
        // Compares each pair once by starting after i, as the overlap test gives the same answer
        // both ways round.
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            ASSERT_FALSE(Overlap(a, CellOf(placed[j]))) << "glyphs " << i << " and " << j << " overlap";
    }
    // The very first glyph is asked for again after several pages were added; coordinates handed
    // out earlier must still be valid.
    const AtlasGlyph again = atlas.Glyph(U'!', 12);
    EXPECT_EQ(again.page, first.page);
    EXPECT_EQ(again.uvMin, first.uvMin) << "a glyph keeps its place when the atlas grows";
    EXPECT_EQ(again.uvMax, first.uvMax);
}

TEST(GlyphAtlas, UploadsWhiteTexelsWithUprightCoverageInAlpha) {
    GlyphAtlas atlas(LoadSystemFont(), 64, 64);
    const AtlasGlyph g = atlas.Glyph(U'黑', 20);
    // Rasterised separately from the atlas to give the expected coverage, with the glyph index
    // that the atlas itself reports.
    const GlyphBitmap bitmap = atlas.SourceFont().Rasterise(g.metrics.glyphIndex, 20);
    EXPECT_TRUE(atlas.IsDirty());
    atlas.Apply();
    EXPECT_FALSE(atlas.IsDirty());

    const Texture2D& page = atlas.PageTexture(g.page);
    const std::vector<Rgba8> texels = page.ReadPixels8();
    const int w = g.metrics.width, h = g.metrics.height;
    EXPECT_EQ(g.uvMin, (Vec2{float(g.x) / 64.0f, float(g.y) / 64.0f}));
    EXPECT_EQ(g.uvMax, (Vec2{float(g.x + w) / 64.0f, float(g.y + h) / 64.0f}));
    // Runs from -1 to h, and the columns from -1 to w, to take in the ring of texels around the
    // bitmap as well. Row 0 is read at page row g.y + h - 1, and row h at g.y - 1, just below the
    // glyph.
    for (int row = -1; row <= h; ++row) {
        for (int col = -1; col <= w; ++col) {
            // The bitmap's top row is the page row with the largest y.
            const Rgba8 t = texels[std::size_t(g.x + col) + 64u * std::size_t(g.y + h - 1 - row)];
            const bool inside = row >= 0 && row < h && col >= 0 && col < w;
            // The ring must have zero alpha but still be white; only the alpha differs between
            // ink, empty parts and padding.
            const std::uint8_t expected = inside ? bitmap.coverage[std::size_t(row * w + col)] : 0;
            ASSERT_EQ(t, (Rgba8{255, 255, 255, expected})) << "row " << row << " col " << col;
        }
    }

    atlas.Glyph(U'黑', 20);
    EXPECT_FALSE(atlas.IsDirty()) << "a cached glyph changes nothing";
    atlas.Glyph(U'方', 20);
    EXPECT_TRUE(atlas.IsDirty());
}

TEST(GlyphAtlas, MissingCodePointsShareTheBoxAndBlanksTakeNoSpace) {
    GlyphAtlas atlas(LoadSystemFont());
    LogCapture log;
    const AtlasGlyph& box = atlas.Glyph(U'\uE000', 20);
    const AtlasGlyph& other = atlas.Glyph(U'\uE001', 20);
    // Compares addresses, not contents, so two equal entries would fail. The box entry is used
    // again after later calls, so adding glyphs must not move it.
    EXPECT_EQ(&box, &other) << "one atlas entry for the missing-glyph box";
    EXPECT_TRUE(box.HasBitmap());
    EXPECT_EQ(log.Count(LogLevel::Warning, "U+E000"), 1);
    // Sharing the entry does not merge the warnings: each missing code point is still reported by
    // its own number.
    EXPECT_EQ(log.Count(LogLevel::Warning, "U+E001"), 1);

    const AtlasGlyph& space = atlas.Glyph(U' ', 20);
    EXPECT_FALSE(space.HasBitmap());
    EXPECT_EQ(space.metrics.advance, 5);
    // The box counts once for both missing characters, and the space has an entry for its advance
    // although it takes no room on a page.
    EXPECT_EQ(atlas.GlyphCount(), 2);
}

TEST(GlyphAtlas, AGlyphLargerThanThePageGetsAPageThatFits) {
    GlyphAtlas atlas(LoadSystemFont(), 16, 16);
    const AtlasGlyph g = atlas.Glyph(U'黑', 40);
    // The page is made larger than the maximum of 16 given above: a glyph that could not fit
    // otherwise takes priority over that limit.
    EXPECT_EQ(atlas.PageTexture(g.page).Width(), 64);
    EXPECT_EQ(g.metrics.advance, 40);
}
