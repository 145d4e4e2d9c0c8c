/*
 * Lays out short texts and compares line starts, pen positions, quads and sizes with numbers
 * worked out by hand from the font's metrics. Text, settings and a rectangle go into
 * TextLayout::Build, which takes its glyphs from an atlas; Measure works from the font alone and
 * has to agree on the size. The expected numbers hold for the system font at 20 px, so another
 * font or default size would change them.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

// At 20 px the system font gives: ascender 19, line height 24, Chinese characters and "，" advance
// 20, "0" 11, a space 5.

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    std::shared_ptr<Font> font = std::make_shared<Font>(std::string(Font::SystemFontPath));
    // Has to be declared after the font: members are initialised in order, and the atlas is built
    // from it.
    GlyphAtlas atlas{font};

    // The rectangle is left, bottom, width and height, with y growing upwards.
    TextLayout Lay(std::string_view text, TextSettings s, TextRect rect) { return TextLayout::Build(atlas, text, s, rect); }

    static std::vector<int> Starts(const TextLayout& layout) {
        std::vector<int> starts;
        for (const TextLine& l : layout.Lines()) starts.push_back(l.begin);
        return starts;
    }

    // Wrapping has to be asked for; the overflow test relies on default settings leaving a line
    // that is too wide in one piece.
    TextSettings Wrapped(TextWrap wrap = TextWrap::Word) {
        TextSettings s;
        s.wrap = wrap;
        return s;
    }
};

} // namespace

TEST_F(TextLayoutTest, AlignsTheLineInsideTheRectangle) {
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        float x, baseline;
    };
    // Rectangle x 10..111, y 100..151; "黑方" is 40 wide and one line (24) high.
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 10, 132},     // 151 - 19
        {HorizontalAlignment::Centre, VerticalAlignment::Top, 40, 132},   // 10 + floor(61 / 2)
        {HorizontalAlignment::Right, VerticalAlignment::Top, 71, 132},    // 10 + 61
        {HorizontalAlignment::Left, VerticalAlignment::Middle, 10, 119},  // 151 - floor(27 / 2) - 19
        {HorizontalAlignment::Left, VerticalAlignment::Bottom, 10, 105},  // 100 + 24 - 19
        {HorizontalAlignment::Centre, VerticalAlignment::Middle, 40, 119},
    };
    for (const Case& c : cases) {
        TextSettings s;
        s.horizontal = c.h;
        s.vertical = c.v;
        // The free space is 101 - 40 = 61 across and 51 - 24 = 27 down. Both are odd, so centring
        // shows that the half is rounded down to a whole pixel.
        const TextLayout layout = Lay("黑方", s, {10, 100, 101, 51});
        ASSERT_EQ(layout.Lines().size(), 1u);
        EXPECT_EQ(layout.Lines()[0].x, c.x) << int(c.h) << "/" << int(c.v);
        EXPECT_EQ(layout.Lines()[0].baseline, c.baseline) << int(c.h) << "/" << int(c.v);
        EXPECT_EQ(layout.Size(), (Vec2{40, 24}));
    }
}

TEST_F(TextLayoutTest, QuadsSitOnThePenAndBaselineWithTheirAtlasPlace) {
    // The rectangle is exactly one line high, so vertical alignment has no room to move the text.
    const TextLayout layout = Lay("黑方  37.5%", {}, {0, 0, 200, 24});
    ASSERT_EQ(layout.Quads().size(), 7u) << "spaces draw nothing";
    std::vector<int> chars;
    for (const GlyphQuad& q : layout.Quads()) chars.push_back(q.charIndex);
    // Indices count characters, not UTF-8 bytes: the two Chinese characters are 0 and 1, the
    // undrawn spaces take 2 and 3, and "3" is 4.
    EXPECT_EQ(chars, (std::vector<int>{0, 1, 4, 5, 6, 7, 8}));

    const AtlasGlyph& hei = atlas.Glyph(U'黑', 20);
    const GlyphQuad& q = layout.Quads()[0];
    const float baseline = 24 - 19;
    // bearingY runs from the baseline up to the glyph's top, so taking off the height gives the
    // bottom edge, which is the quad's min with y upwards.
    EXPECT_EQ(q.min, (Vec2{float(hei.metrics.bearingX), baseline + float(hei.metrics.bearingY - hei.metrics.height)}));
    EXPECT_EQ(q.max - q.min, (Vec2{float(hei.metrics.width), float(hei.metrics.height)}));
    EXPECT_EQ(q.uvMin, hei.uvMin);
    EXPECT_EQ(q.uvMax, hei.uvMax);
    EXPECT_EQ(q.page, hei.page);
    EXPECT_EQ(layout.Quads()[2].min.x, float(50 + atlas.Glyph(U'3', 20).metrics.bearingX)) << "after 40 + two spaces";
    EXPECT_EQ(layout.Pages(), std::vector<int>{0});
}

TEST_F(TextLayoutTest, WrapsAtTheExpectedLineStarts) {
    struct Case {
        const char* text;
        TextWrap wrap;
        float width;
        std::vector<int> starts;
        const char* why;
    };
    // Widths follow from the advances. "黑方，" needs 60 and the limit is 50; the comma may not start
    // a line, so "方" moves down with it and the second line starts at 1. In "00 000" the first
    // four characters take 11 + 11 + 5 + 11 = 38 of 40, so breaking by character starts the next
    // line at 4, while breaking by word goes back to 3. A final line break opens an empty line
    // that starts at the end of the text, here 5.
    const Case cases[] = {
        {"黑方白方红方", TextWrap::Word, 50, {0, 2, 4}, "Chinese breaks between any two characters"},
        {"黑方白方红方", TextWrap::Word, 60, {0, 3}, "a line may fill the width exactly"},
        {"黑方  37.5%", TextWrap::Word, 60, {0, 4}, "Latin breaks at spaces, never inside 37.5%"},
        {"黑方，白方", TextWrap::Word, 50, {0, 1, 3}, "no line starts with a comma"},
        {"00 000", TextWrap::Word, 40, {0, 3}, "the word moves down whole"},
        {"00 000", TextWrap::Character, 40, {0, 4}, "any character may start a line"},
        {"00000", TextWrap::Word, 30, {0, 2, 4}, "a word wider than the line is broken"},
        {"黑\n\n方\n", TextWrap::None, 10, {0, 2, 3, 5}, "explicit breaks, empty lines kept"},
        {"黑方白方红方", TextWrap::None, 50, {0}, "no wrapping: the line overflows"},
    };
    for (const Case& c : cases) {
        const TextLayout layout = Lay(c.text, Wrapped(c.wrap), {0, 0, c.width, 100});
        EXPECT_EQ(Starts(layout), c.starts) << c.text << ": " << c.why;
        // Measure repeats the line breaking without a rectangle or an atlas, so this catches the
        // two drifting apart.
        EXPECT_EQ(layout.Size(), TextLayout::Measure(*font, c.text, Wrapped(c.wrap), c.width)) << c.text;
    }
}

TEST_F(TextLayoutTest, TrailingSpacesDoNotCountWhenCentring) {
    TextSettings s = Wrapped();
    s.horizontal = HorizontalAlignment::Centre;
    const TextLayout layout = Lay("黑方  37.5%", s, {0, 0, 60, 100});
    ASSERT_EQ(layout.Lines().size(), 2u);
    EXPECT_EQ(layout.Lines()[0].end, 4) << "the spaces end the first line";
    // The line's range takes in the two spaces but its width doesn't. Counting them would make it
    // 50 wide and put x at 5 instead of 10.
    EXPECT_EQ(layout.Lines()[0].width, 40);
    EXPECT_EQ(layout.Lines()[0].x, 10);
    // Kept as an int so that the halving below drops the fraction, as the layout does. The width
    // comes from the layout because the advances of "." and "%" are not among the known ones.
    const int second = layout.Lines()[1].width;
    EXPECT_EQ(layout.Lines()[1].x, float((60 - second) / 2));
    EXPECT_EQ(layout.Lines()[1].baseline, layout.Lines()[0].baseline - 24);
    // The size is that of the widest line, here the second, by two lines of 24.
    EXPECT_EQ(layout.Size(), (Vec2{float(second), 48}));
}

TEST_F(TextLayoutTest, OverflowSpillsPastEveryEdgeThatAlignmentPointsAway) {
    TextSettings s;
    s.horizontal = HorizontalAlignment::Centre;
    s.vertical = VerticalAlignment::Middle;
    // The text is 80 by 48 in a rectangle of 30 by 10, so the free space is negative: -50 across
    // and -38 down. The half is rounded down, not towards zero, and the text sticks out on both
    // sides. The short second line still fits, at 100 + (30 - 20) / 2 = 105.
    const TextLayout layout = Lay("黑方白方\n黑", s, {100, 100, 30, 10});
    ASSERT_EQ(layout.Lines().size(), 2u);
    EXPECT_EQ(layout.Lines()[0].x, 75) << "100 + floor(-50 / 2)";
    EXPECT_EQ(layout.Lines()[1].x, 105);
    EXPECT_EQ(layout.Lines()[0].baseline, 110) << "top 110 - floor(-38 / 2) = 129, less the ascender";
}

TEST_F(TextLayoutTest, MeasureGivesPreferredWidthAndHeightForAWidth) {
    const TextSettings s = Wrapped();
    EXPECT_EQ(TextLayout::Measure(*font, "黑方白方红方", s), (Vec2{120, 24})) << "unlimited width: one line";
    // Two characters fill 40 of the 50, which makes three lines of 24. The width reported is the
    // 40 in use, not the limit.
    EXPECT_EQ(TextLayout::Measure(*font, "黑方白方红方", s, 50), (Vec2{40, 72}));
    EXPECT_EQ(TextLayout::Measure(*font, "", s), (Vec2{0, 0}));
    TextSettings spaced;
    spaced.lineSpacing = 1.5f;
    // Spacing stretches the step from one line to the next, not the first line: 24, then 24 * 1.5
    // = 36.
    EXPECT_EQ(TextLayout::Measure(*font, "0\n0", spaced), (Vec2{11, 24 + 36}));
    EXPECT_EQ(atlas.GlyphCount(), 0) << "measuring rasterises nothing";
}

TEST(TextLayoutKerning, PairsMoveThePenByTheFontsKerning) {
    // The system font has no kerning table; DejaVu Sans (installed with most Debian systems) does.
    const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not installed";
    auto font = std::make_shared<Font>(path);
    GlyphAtlas atlas(font);
    const std::uint32_t a = font->GlyphIndex(U'A'), v = font->GlyphIndex(U'V');
    // Kerning is looked up by glyph index, not by character, and at the pixel size that the
    // default settings below use.
    const int kern = font->Kerning(a, v, 20);
    ASSERT_LT(kern, 0) << "A and V tuck together";

    const TextLayout layout = TextLayout::Build(atlas, "AV", {}, {0, 0, 100, 30});
    ASSERT_EQ(layout.Quads().size(), 2u);
    const int advanceA = font->Glyph(a, 20).advance;
    // Kerning shifts the pen before V's own bearing is added, and so it shortens the measured
    // width by the same amount.
    EXPECT_EQ(layout.Quads()[1].min.x, float(advanceA + kern + font->Glyph(v, 20).bearingX));
    EXPECT_EQ(layout.Size().x, float(advanceA + kern + font->Glyph(v, 20).advance));
}
