#pragma once
// Glyphs rasterised on demand into shelf-packed texture pages, so one shader draws text of any colour.
//
// Every page is an RGBA8 Texture2D holding white with the glyph's coverage in alpha; each glyph has
// Padding empty texels around it, so bilinear sampling never picks up a neighbour. A page never
// changes size once made: when no page has room, a new page twice the size of the last one (up to
// the maximum) is added, so the page and texture coordinates handed out for a glyph stay valid for
// the atlas's life. New glyphs only mark their page dirty; the renderer calls Apply once per frame
// to upload what changed. Row 0 of a page is its bottom row (see TextureDesc), and glyphs are
// stored upright: a glyph's top is at its larger v.

#include "engine/core/Vec2.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// A glyph at one pixel size and where it lies in the atlas.
struct AtlasGlyph {
    GlyphMetrics metrics;
    int page = -1;    // -1 for a glyph with no bitmap (a space): nothing to draw
    int x = 0;        // the bitmap's bottom-left texel in its page
    int y = 0;
    Vec2 uvMin;       // texture coordinates of the bitmap's bottom-left corner
    Vec2 uvMax;       // and of its top-right corner

    bool HasBitmap() const { return page >= 0; }
};

class GlyphAtlas {
public:
    static constexpr int Padding = 1; // empty texels on every side of a glyph

    // Pages start at firstPageSize squared and double up to maxPageSize (a glyph larger than that
    // gets a page of its own that fits it).
    explicit GlyphAtlas(std::shared_ptr<Font> font, int firstPageSize = 512, int maxPageSize = 2048);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    Font& SourceFont() const { return *font; }

    // The glyph for a code point, rasterised and packed the first time it is asked for. A code
    // point the font lacks gets the font's missing-glyph box (and one warning).
    const AtlasGlyph& Glyph(char32_t codePoint, int pixelSize);
    const AtlasGlyph& GlyphByIndex(std::uint32_t glyphIndex, int pixelSize);

    int GlyphCount() const { return int(glyphs.size()); }
    int PageCount() const { return int(pages.size()); }
    // The texture of a page; its device copy is current after Apply.
    Texture2D& PageTexture(int page) const;

    // True when glyphs were added since the last Apply.
    bool IsDirty() const;
    // Uploads the pages that changed; cheap when nothing did.
    void Apply();

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };
    struct Page {
        int size = 0;
        std::unique_ptr<Texture2D> texture;
        std::vector<Rgba8> pixels; // the CPU copy the glyphs are written into
        std::vector<Shelf> shelves;
        int usedHeight = 0;
        bool dirty = false;
    };

    static bool TryPlace(Page& page, int width, int height, int& x, int& y);
    Page& AddPage(int size);
    void Blit(Page& page, int x, int y, const GlyphBitmap& bitmap);

    std::shared_ptr<Font> font;
    int firstPageSize = 512;
    int maxPageSize = 2048;
    std::vector<Page> pages;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs; // by (pixel size, glyph index)
};

} // namespace engine
