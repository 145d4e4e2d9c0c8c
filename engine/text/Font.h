#pragma once
// A font face read with FreeType: metrics and glyph bitmaps in whole pixels at any pixel size.
//
// A Font owns its FreeType library and face, so fonts are independent of each other; it is not
// thread-safe (a face has one active size at a time). Size metrics and glyph metrics are cached
// per pixel size, so laying out text whose glyphs were seen before asks FreeType nothing. Glyphs
// are hinted lightly (vertically only), which keeps Chinese strokes crisp at small sizes, and
// advances are whole pixels. A code point the face lacks maps to glyph 0, the face's missing-glyph
// box, and is logged once per font.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Vertical metrics of a face at one pixel size, y up from the baseline.
struct FontMetrics {
    int ascender = 0;   // baseline to the top of the tallest glyphs, positive
    int descender = 0;  // baseline to the bottom of the lowest glyphs, negative
    int lineHeight = 0; // baseline to baseline
};

// One glyph at one pixel size, y up from the baseline.
struct GlyphMetrics {
    std::uint32_t glyphIndex = 0; // 0 is the missing-glyph box
    int advance = 0;              // pen movement to the next glyph
    int bearingX = 0;             // pen to the bitmap's left edge
    int bearingY = 0;             // baseline to the bitmap's top edge
    int width = 0;                // bitmap size in pixels; zero for blanks such as a space
    int height = 0;
};

struct GlyphBitmap {
    GlyphMetrics metrics;
    std::vector<std::uint8_t> coverage; // width * height bytes, top row first, 0..255
};

class Font {
public:
    // Debian's WenQuanYi Micro Hei: Chinese and Latin in one file.
    static constexpr std::string_view SystemFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int MaxPixelSize = 1024;

    // The game's font file: the environment variable TESSEL_FONT when set, else SystemFontPath.
    static std::string DefaultPath();
    // Opens DefaultPath(), face 0.
    static std::shared_ptr<Font> OpenDefault();

    // Opens face `faceIndex` of a font file (a .ttc collection holds several faces). Throws
    // engine::Error naming the path when the file is missing or is not a usable font.
    explicit Font(const std::string& path, int faceIndex = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path; }
    int FaceIndex() const { return faceIndex; }
    int FaceCount() const;          // faces in the file
    std::string FamilyName() const; // "WenQuanYi Micro Hei"
    bool HasKerning() const;        // the face has a kerning table

    // Pixel sizes run from 1 to MaxPixelSize; others throw ArgumentOutOfRangeError.
    FontMetrics Metrics(int pixelSize);
    // True when the face has a glyph of its own for the code point.
    bool HasGlyph(char32_t codePoint) const;
    // The glyph for a code point; 0 (the missing-glyph box) when the face lacks it, logged once.
    std::uint32_t GlyphIndex(char32_t codePoint);
    // Metrics of a glyph; the reference stays valid for the font's life.
    const GlyphMetrics& Glyph(std::uint32_t glyphIndex, int pixelSize);
    // Renders a glyph's coverage.
    GlyphBitmap Rasterise(std::uint32_t glyphIndex, int pixelSize);
    // Extra pen movement between two glyphs (usually negative); 0 when the face has no kerning.
    int Kerning(std::uint32_t left, std::uint32_t right, int pixelSize);

private:
    struct Face; // FreeType's objects, kept out of this header

    void UseSize(int pixelSize);
    GlyphBitmap Render(std::uint32_t glyphIndex, int pixelSize, bool wantCoverage);

    std::string path;
    int faceIndex = 0;
    std::unique_ptr<Face> face;
    int activeSize = 0;
    std::unordered_map<int, FontMetrics> metricsBySize;
    std::unordered_map<std::uint64_t, GlyphMetrics> glyphs; // by (pixel size, glyph index)
    std::unordered_map<char32_t, std::uint32_t> glyphIndices;
    std::unordered_set<char32_t> warnedMissing;
};

} // namespace engine
