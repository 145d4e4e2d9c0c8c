/*
 * Packs rendered glyphs into square texture pages and records where each one lies. A lookup that
 * misses the cache rasterises the glyph through Font, finds room with TryPlace, adds a page if
 * none has any, and copies the coverage in with Blit. Drawing into a page changes only its CPU
 * pixels and marks it dirty. Apply must run before the textures show the new glyphs.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int ShelfStep = 4; // shelf heights round up to this, so glyphs of one size share shelves

// With step 4, 21 becomes 24 and 24 stays 24.
int RoundUp(int v, int step) { return (v + step - 1) / step * step; }

int PowerOfTwoAtLeast(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

} // namespace

GlyphAtlas::GlyphAtlas(std::shared_ptr<Font> font_, int firstPageSize_, int maxPageSize_)
    : font(std::move(font_)), firstPageSize(firstPageSize_), maxPageSize(maxPageSize_) {
    if (!font) throw ArgumentNullError("GlyphAtlas needs a font.");
    if (firstPageSize < 16 || maxPageSize < firstPageSize || maxPageSize > 8192)
        throw ArgumentOutOfRangeError("GlyphAtlas page sizes must satisfy 16 <= first <= max <= 8192.");
}

const AtlasGlyph& GlyphAtlas::Glyph(char32_t codePoint, int pixelSize) {
    return GlyphByIndex(font->GlyphIndex(codePoint), pixelSize);
}

// Glyphs without coverage, such as a space, take no page room; just their metrics are stored.
const AtlasGlyph& GlyphAtlas::GlyphByIndex(std::uint32_t glyphIndex, int pixelSize) {
    const std::uint64_t key = (std::uint64_t(pixelSize) << 32) | glyphIndex;
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;

    const GlyphBitmap bitmap = font->Rasterise(glyphIndex, pixelSize);
    AtlasGlyph g;
    g.metrics = bitmap.metrics;
    if (!bitmap.coverage.empty()) {
        // The reserved box includes Padding on all four sides, which keeps neighbours out of a
        // glyph's bilinear samples.
        const int w = bitmap.metrics.width + 2 * Padding, h = bitmap.metrics.height + 2 * Padding;
        int x = 0, y = 0, pageIndex = -1;
        for (int i = 0; i < int(pages.size()) && pageIndex < 0; ++i)
            if (TryPlace(pages[std::size_t(i)], w, h, x, y)) pageIndex = i;
        if (pageIndex < 0) {
            // With a first size of 256 and a maximum of 1024, pages grow 256, 512, 1024, 1024. A
            // glyph too big for that still gets a page: a 1030-pixel box makes one of 2048, beyond
            // maxPageSize.
            const int next = pages.empty() ? firstPageSize : std::min(pages.back().size * 2, maxPageSize);
            AddPage(std::max(next, PowerOfTwoAtLeast(std::max(w, h))));
            pageIndex = int(pages.size()) - 1;
            TryPlace(pages.back(), w, h, x, y); // always fits an empty page of that size
        }
        Page& page = pages[std::size_t(pageIndex)];
        g.page = pageIndex;
        g.x = x + Padding;
        g.y = y + Padding;
        const float s = float(page.size);
        // The UVs cover the glyph without its padding. On a 256 page, x = 2 and width 10 give u
        // from 2/256 to 12/256.
        g.uvMin = {float(g.x) / s, float(g.y) / s};
        g.uvMax = {float(g.x + g.metrics.width) / s, float(g.y + g.metrics.height) / s};
        Blit(page, g.x, g.y, bitmap);
    }
    return glyphs.emplace(key, g).first->second;
}

// A page is a stack of shelves, each filled from left to right. The lowest shelf that fits wins; a
// box of height 10 leaves a 24-high shelf alone and opens a 12-high one if the page has room, else
// it uses the 24. On false, x, y and the page are unchanged.
bool GlyphAtlas::TryPlace(Page& page, int width, int height, int& x, int& y) {
    if (width > page.size || height > page.size) return false;
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves)
        if (height <= s.height && s.nextX + width <= page.size && (!best || s.height < best->height)) best = &s;
    // A glyph much lower than the best shelf opens a shelf of its own while the page has room.
    const bool roomForShelf = page.usedHeight + height <= page.size;
    if (!best || (best->height > 2 * height && roomForShelf)) {
        if (!roomForShelf) return false;
        // Rounding must not pass the page's edge: at usedHeight 234 of 256, height 21 would round
        // to 24 but gets the 22 rows left.
        const int shelfHeight = std::min(RoundUp(height, ShelfStep), page.size - page.usedHeight);
        page.shelves.push_back(Shelf{page.usedHeight, shelfHeight, 0});
        page.usedHeight += shelfHeight;
        best = &page.shelves.back();
    }
    x = best->nextX;
    y = best->y;
    best->nextX += width;
    return true;
}

GlyphAtlas::Page& GlyphAtlas::AddPage(int size) {
    Page page;
    page.size = size;
    page.texture = std::make_unique<Texture2D>(size, size, TextureFormat::RGBA8, false, FilterMode::Bilinear,
                                               WrapMode::Clamp);
    // White everywhere, so bilinear fringes blend towards the text's own colour, not black.
    page.pixels.assign(std::size_t(size) * std::size_t(size), Rgba8{255, 255, 255, 0});
    // Marks the page for upload even before a glyph is drawn into it.
    page.dirty = true;
    pages.push_back(std::move(page));
    return pages.back();
}

// Writes alpha alone, so the white set by AddPage remains as the colour.
void GlyphAtlas::Blit(Page& page, int x, int y, const GlyphBitmap& bitmap) {
    const int w = bitmap.metrics.width, h = bitmap.metrics.height;
    for (int row = 0; row < h; ++row) {
        // Coverage is top row first; page rows count from the bottom.
        const std::uint8_t* src = bitmap.coverage.data() + std::size_t(row) * std::size_t(w);
        // For y = 10 and h = 3, bitmap row 0 goes to page row 12 and row 2 to page row 10.
        Rgba8* dst = page.pixels.data() + std::size_t(y + h - 1 - row) * std::size_t(page.size) + std::size_t(x);
        for (int col = 0; col < w; ++col) dst[col].a = src[col];
    }
    page.dirty = true;
}

Texture2D& GlyphAtlas::PageTexture(int page) const {
    if (page < 0 || page >= int(pages.size())) throw IndexOutOfRangeError();
    return *pages[std::size_t(page)].texture;
}

bool GlyphAtlas::IsDirty() const {
    return std::any_of(pages.begin(), pages.end(), [](const Page& p) { return p.dirty; });
}

// Hands over the whole page however few glyphs changed, so one call after a batch of lookups costs
// less than one per glyph.
void GlyphAtlas::Apply() {
    for (Page& page : pages) {
        if (!page.dirty) continue;
        page.texture->SetPixels32(page.pixels);
        page.texture->Apply();
        page.dirty = false;
    }
}

} // namespace engine
