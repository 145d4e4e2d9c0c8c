#pragma once
// Lays out UTF-8 text in a rectangle: lines, alignment, wrapping, and one quad per visible glyph.
//
// Coordinates are pixels with y up, like the UI canvas and the textures: a rectangle is given by
// its bottom-left corner and size, and a quad's min is its bottom-left corner. Offsets inside the
// rectangle (line starts, baselines) are whole pixels, so glyphs land on the pixel grid whenever
// the rectangle does. Text may overflow the rectangle on any side; nothing is clipped.
//
// Lines end at "\n" and, when wrapping, where the next glyph would cross the right edge. Word
// wrapping breaks Latin text at spaces and Chinese text between any two characters (not before
// closing punctuation such as "，" or "%", nor after an opening bracket); a word wider than the
// rectangle is broken between characters. Spaces at the end of a line do not count towards its
// width, so they never push a line over the edge nor shift a centred or right-aligned line.

#include "engine/core/Vec2.h"
#include "engine/text/GlyphAtlas.h"

#include <limits>
#include <string_view>
#include <vector>

namespace engine {

enum class HorizontalAlignment { Left = 0, Centre = 1, Right = 2 };
enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };
enum class TextWrap {
    None = 0,      // only "\n" breaks lines
    Word = 1,      // at spaces and around Chinese characters
    Character = 2, // between any two characters
};

struct TextSettings {
    int pixelSize = 20;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    TextWrap wrap = TextWrap::None;
    float lineSpacing = 1.0f; // multiple of the font's line height between baselines
};

// A rectangle in pixels, y up: (x, y) is its bottom-left corner.
struct TextRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// One glyph to draw: a screen rectangle and the part of an atlas page that fills it.
struct GlyphQuad {
    Vec2 min;           // bottom-left corner, pixels, y up
    Vec2 max;           // top-right corner
    Vec2 uvMin;         // atlas texture coordinates at min
    Vec2 uvMax;         // and at max
    int page = 0;       // atlas page (GlyphAtlas::PageTexture)
    int charIndex = 0;  // index of its code point in the decoded text
};

// One line of the layout. Indices count code points of the decoded text.
struct TextLine {
    int begin = 0;         // first code point
    int end = 0;           // one past the last; a trailing "\n" is not part of the line
    float x = 0.0f;        // pen position at the line's start
    float baseline = 0.0f;
    int width = 0;         // advances of the line without its trailing spaces
};

class TextLayout {
public:
    // Lays out `text` in `rect`, rasterising missing glyphs into the atlas (which then needs
    // Apply before drawing). Wrapping, when on, uses the rectangle's width.
    static TextLayout Build(GlyphAtlas& atlas, std::string_view text, const TextSettings& settings, const TextRect& rect);

    // The size the text needs: the widest line and the height of all lines, wrapping (when the
    // settings wrap) at `wrapWidth`. Preferred width: Measure(...).x with no wrap width;
    // preferred height for a width w: Measure(..., w).y. Rasterises nothing.
    static Vec2 Measure(Font& font, std::string_view text, const TextSettings& settings,
                        float wrapWidth = std::numeric_limits<float>::infinity());

    const std::vector<GlyphQuad>& Quads() const { return quads; }
    const std::vector<TextLine>& Lines() const { return lines; }
    Vec2 Size() const { return size; } // as Measure gives it
    // The pages the quads use, in increasing order; draw one batch per page.
    std::vector<int> Pages() const;

private:
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    Vec2 size;
};

} // namespace engine
