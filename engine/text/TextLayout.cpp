/*
 * Turns UTF-8 text into positioned glyph quads, or only into the size it needs. Characters decodes
 * the text and gives each code point a kind, advance and kerning, BreakLines cuts that array into
 * index spans, and BlockSize turns the spans into a size. Build and Measure share these steps and
 * differ in where glyph metrics come from: the atlas or the font itself. Build then aligns each
 * span in the rectangle and emits its quads.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

enum class CharKind { Newline, Control, Space, Visible };

struct CharInfo {
    char32_t codePoint = 0;
    CharKind kind = CharKind::Visible;
    int advance = 0;
    int kerning = 0;                  // with the previous character, dropped at a line start
    const AtlasGlyph* glyph = nullptr; // set when laying out for drawing
};

// Half-open range of indices into the character array. Trailing spaces lie inside the range but
// are left out of width.
struct LineSpan {
    int begin = 0;
    int end = 0;
    int width = 0;
};

constexpr int TabSpaces = 4;

CharKind KindOf(char32_t c) {
    if (c == U'\n') return CharKind::Newline;
    // Newline and tab are tested before the control range, which would otherwise take them. U+00A0
    // lies just past that range and so counts as visible: it adds to a line's width and gives no
    // break between Latin words.
    if (c == U' ' || c == U'\t' || c == U'\u3000') return CharKind::Space;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return CharKind::Control;
    return CharKind::Visible;
}

// Characters that are set one per cell and may be broken between: CJK ideographs, kana, Hangul,
// CJK punctuation and full-width forms.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool NoBreakBefore(char32_t c) {
    constexpr std::u32string_view closing = U"，。、；：！？）」』》】〉〕”’…·%,.;:!?)]}";
    return closing.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
    constexpr std::u32string_view opening = U"（「『《【〈〔“‘([{";
    return opening.find(c) != std::u32string_view::npos;
}

// Whether a line may start at visible character i (with i - 1 on the same line).
bool CanBreakBefore(const std::vector<CharInfo>& chars, int i, TextWrap wrap) {
    if (wrap == TextWrap::Character) return true;
    const CharInfo& prev = chars[std::size_t(i - 1)];
    const CharInfo& cur = chars[std::size_t(i)];
    if (prev.kind == CharKind::Space) return true;
    // A break needs a wide character on at least one side: "A" and "b" stay together, while "A"
    // and "中" may part unless the punctuation rules below forbid it.
    if (!IsWide(prev.codePoint) && !IsWide(cur.codePoint)) return false;
    return !NoBreakBefore(cur.codePoint) && !NoBreakAfter(prev.codePoint);
}

// Pen width of [begin, end) up to its last visible character.
int InkWidth(const std::vector<CharInfo>& chars, int begin, int end) {
    int pen = 0, ink = 0;
    for (int i = begin; i < end; ++i) {
        const CharInfo& c = chars[std::size_t(i)];
        pen += c.advance + (i > begin ? c.kerning : 0);
        if (c.kind == CharKind::Visible) ink = pen;
    }
    return ink;
}

// Greedy: each pass of the outer loop makes one line starting at begin. The line stops at end and
// the following one starts at next; the two differ only at a newline, which belongs to neither
// line. Empty text gives no lines at all.
std::vector<LineSpan> BreakLines(const std::vector<CharInfo>& chars, TextWrap wrap, float maxWidth) {
    std::vector<LineSpan> lines;
    const int n = int(chars.size());
    if (n == 0) return lines;
    // An infinite width, the default in Measure, turns wrapping off whatever the mode.
    const bool wrapping = wrap != TextWrap::None && std::isfinite(maxWidth);
    const float limit = maxWidth + 0.01f; // tolerate float noise in rectangle widths

    int begin = 0;
    while (true) {
        int pen = 0, lastBreak = -1, end = n, next = n;
        bool hasInk = false, hardBreak = false;
        for (int i = begin; i < n; ++i) {
            const CharInfo& c = chars[std::size_t(i)];
            if (c.kind == CharKind::Newline) {
                end = i;
                next = i + 1;
                hardBreak = true;
                break;
            }
            const int step = c.advance + (i > begin ? c.kerning : 0);
            if (c.kind != CharKind::Visible) { // spaces never overflow: they hang past the edge
                pen += step;
                continue;
            }
            // Recorded before the overflow test, so the character that overflows can itself start
            // the next line.
            if (i > begin && CanBreakBefore(chars, i, wrap)) lastBreak = i;
            // hasInk lets the first visible character through however wide it is. A cut therefore
            // falls after begin, and the loop moves forward even in a rectangle of zero width.
            if (wrapping && hasInk && float(pen + step) > limit) {
                // With advances of 10 and a width of 45, "ab cde" overflows at "d" (50), goes back
                // to the break before "c", and gives "ab " (width 20) and "cde" (30). With no
                // break recorded, the word is cut before the current character.
                end = next = lastBreak > begin ? lastBreak : i;
                break;
            }
            pen += step;
            hasInk = true;
        }
        lines.push_back(LineSpan{begin, end, InkWidth(chars, begin, end)});
        if (next >= n) {
            // "a\n" gives the spans 0 to 1 and 2 to 2.
            if (hardBreak) lines.push_back(LineSpan{n, n, 0}); // text ending in "\n" has an empty last line
            break;
        }
        begin = next;
    }
    return lines;
}

// Decodes and measures every character; `glyphOf` gives the metrics (and, for drawing, the
// atlas entry) of a code point.
template <class GlyphOf>
std::vector<CharInfo> Characters(std::string_view text, Font& font, int pixelSize, GlyphOf&& glyphOf) {
    const std::u32string codePoints = Utf8::Decode(text);
    std::vector<CharInfo> chars(codePoints.size());
    std::uint32_t prevGlyph = 0;
    int spaceAdvance = -1;
    for (std::size_t i = 0; i < codePoints.size(); ++i) {
        CharInfo& c = chars[i];
        c.codePoint = codePoints[i];
        c.kind = KindOf(c.codePoint);
        // These keep a zero advance and no glyph but still hold their place in the array, so
        // indices go on counting decoded code points. Clearing prevGlyph stops the next character
        // being kerned against the one before them.
        if (c.kind == CharKind::Newline || c.kind == CharKind::Control) {
            prevGlyph = 0;
            continue;
        }
        if (c.codePoint == U'\t') {
            // Looked up at the first tab only; -1 means not yet known. A tab has a fixed width and
            // does not align to tab stops.
            if (spaceAdvance < 0) spaceAdvance = font.Glyph(font.GlyphIndex(U' '), pixelSize).advance;
            c.advance = TabSpaces * spaceAdvance;
            prevGlyph = 0;
            continue;
        }
        const GlyphMetrics& m = glyphOf(c);
        c.advance = m.advance;
        c.kerning = font.Kerning(prevGlyph, m.glyphIndex, pixelSize);
        prevGlyph = m.glyphIndex;
    }
    return chars;
}

Vec2 BlockSize(const std::vector<LineSpan>& spans, const FontMetrics& m, int lineStep) {
    if (spans.empty()) return {};
    int width = 0;
    for (const LineSpan& s : spans) width = std::max(width, s.width);
    // The first line takes a full line height and each further one adds a step: three lines with
    // height 24 and step 30 need 84.
    return {float(width), float(m.lineHeight + (int(spans.size()) - 1) * lineStep)};
}

int LineStep(const FontMetrics& m, float lineSpacing) {
    // Whole-pixel steps keep baselines on the grid: height 25 at spacing 1.5 gives 38. The minimum
    // of 1 keeps later lines below earlier ones even for a zero or negative spacing.
    return std::max(1, int(std::lround(float(m.lineHeight) * lineSpacing)));
}

} // namespace

TextLayout TextLayout::Build(GlyphAtlas& atlas, std::string_view text, const TextSettings& settings, const TextRect& rect) {
    Font& font = atlas.SourceFont();
    const FontMetrics metrics = font.Metrics(settings.pixelSize);
    const int lineStep = LineStep(metrics, settings.lineSpacing);
    const std::vector<CharInfo> chars = Characters(text, font, settings.pixelSize, [&](CharInfo& c) -> const GlyphMetrics& {
        // The atlas keeps its glyphs in an unordered_map, whose elements stay at their addresses
        // as it grows, so pointers taken early in the text survive glyphs added later.
        c.glyph = &atlas.Glyph(c.codePoint, settings.pixelSize);
        return c.glyph->metrics;
    });
    const std::vector<LineSpan> spans = BreakLines(chars, settings.wrap, rect.width);

    TextLayout out;
    out.size = BlockSize(spans, metrics, lineStep);
    // Negative when the text is taller than the rectangle. Middle then overflows both ways: -11
    // gives floor(-5.5) = -6, so the top rises 6 pixels above the rectangle.
    const float freeHeight = rect.height - out.size.y;
    float top = rect.y + rect.height;
    if (settings.vertical == VerticalAlignment::Middle) top -= std::floor(freeHeight / 2.0f);
    if (settings.vertical == VerticalAlignment::Bottom) top -= std::floor(freeHeight);

    out.lines.reserve(spans.size());
    for (std::size_t li = 0; li < spans.size(); ++li) {
        const LineSpan& s = spans[li];
        const float freeWidth = rect.width - float(s.width);
        float x = rect.x;
        if (settings.horizontal == HorizontalAlignment::Centre) x += std::floor(freeWidth / 2.0f);
        if (settings.horizontal == HorizontalAlignment::Right) x += std::floor(freeWidth);
        // y points up, so the baseline lies an ascender below the top and each later line is lower
        // by one step.
        const float baseline = top - float(metrics.ascender) - float(int(li) * lineStep);
        out.lines.push_back(TextLine{s.begin, s.end, x, baseline, s.width});

        int pen = 0;
        for (int i = s.begin; i < s.end; ++i) {
            const CharInfo& c = chars[std::size_t(i)];
            // The same pen rule as in BreakLines and InkWidth; if they differed, the quads would
            // drift from the widths used for wrapping and alignment.
            if (i > s.begin) pen += c.kerning;
            if (c.glyph && c.glyph->HasBitmap()) {
                const GlyphMetrics& m = c.glyph->metrics;
                const float left = x + float(pen + m.bearingX);
                const float glyphTop = baseline + float(m.bearingY);
                out.quads.push_back(GlyphQuad{{left, glyphTop - float(m.height)},
                                              {left + float(m.width), glyphTop},
                                              c.glyph->uvMin,
                                              c.glyph->uvMax,
                                              c.glyph->page,
                                              i});
            }
            // Added for characters without a bitmap too, which is how spaces and tabs move the
            // pen.
            pen += c.advance;
        }
    }
    return out;
}

Vec2 TextLayout::Measure(Font& font, std::string_view text, const TextSettings& settings, float wrapWidth) {
    const FontMetrics metrics = font.Metrics(settings.pixelSize);
    // Takes metrics straight from the font and leaves each character's glyph pointer null, which
    // breaking and sizing do not read.
    const std::vector<CharInfo> chars = Characters(text, font, settings.pixelSize, [&](const CharInfo& c) -> const GlyphMetrics& {
        return font.Glyph(font.GlyphIndex(c.codePoint), settings.pixelSize);
    });
    return BlockSize(BreakLines(chars, settings.wrap, wrapWidth), metrics, LineStep(metrics, settings.lineSpacing));
}

std::vector<int> TextLayout::Pages() const {
    std::vector<int> pages;
    for (const GlyphQuad& q : quads)
        if (std::find(pages.begin(), pages.end(), q.page) == pages.end()) pages.push_back(q.page);
    std::sort(pages.begin(), pages.end());
    return pages;
}

} // namespace engine
