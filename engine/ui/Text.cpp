/*
 * Holds a string, fixed or made by a function, and turns it into glyph quads. Changes to the text
 * or its settings only clear layoutValid; Populate lays the text out when it next needs to and
 * otherwise reuses the cached quads. Remake runs before the text is read, drawn or measured, so a
 * language change is picked up whichever comes first.
 */
#include "engine/ui/Text.h"

#include "engine/text/Language.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFonts.h"

#include <algorithm>
#include <cmath>

namespace engine {

Text::Text() { SetRaycastTarget(false); }

const std::string& Text::GetText() const {
    Remake();
    return text;
}

void Text::SetText(std::string value) {
    // Cleared before the comparison, so that setting an identical string still stops the text
    // following the language.
    maker = nullptr;
    if (value == text) return;
    text = std::move(value);
    layoutValid = false;
}

void Text::SetText(std::function<std::string()> make) {
    maker = std::move(make);
    madeForLanguage = LanguageGeneration();
    std::string value = maker ? maker() : std::string();
    if (value == text) return;
    text = std::move(value);
    layoutValid = false;
}

bool Text::Remake() const {
    if (!maker || madeForLanguage == LanguageGeneration()) return false;
    // Stored before the call, so a maker that reads this same text does not enter Remake again.
    madeForLanguage = LanguageGeneration();
    std::string value = maker();
    if (value == text) return false;
    text = std::move(value);
    layoutValid = false;
    return true;
}

void Text::LateUpdate() {
    // Before the layout pass, so groups sized by this text see its new length this frame.
    if (Remake()) LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void Text::SetFontSize(int value) {
    fontSize = std::max(1, value);
    layoutValid = false;
}

void Text::SetAlignment(HorizontalAlignment h, VerticalAlignment v) {
    horizontal = h;
    vertical = v;
    layoutValid = false;
}

void Text::SetWrap(TextWrap value) {
    wrap = value;
    layoutValid = false;
}

TextSettings Text::Settings(float canvasScale) const {
    TextSettings s;
    // Rounded to whole pixels: size 20 at scale 1.33 is 26.6, so 27.
    s.pixelSize = std::clamp(int(std::lround(float(fontSize) * canvasScale)), 1, Font::MaxPixelSize);
    s.horizontal = horizontal;
    s.vertical = vertical;
    s.wrap = wrap;
    return s;
}

void Text::Populate(std::vector<UiQuad>& out, float canvasScale) {
    Remake();
    if (text.empty()) return;
    // Kept as a member because the cached quads point at this atlas's page textures.
    if (!atlas) atlas = UiFonts::DefaultAtlas();
    const UiRect r = Rect().Rect();
    // The rectangle's position is not compared, since cached quads are relative to its corner;
    // moving the corner needs no new layout.
    if (!layoutValid || layoutScale != canvasScale || layoutWidth != r.width || layoutHeight != r.height) {
        // Laid out in pixels, from the rectangle's corner, then brought back to canvas units.
        const TextLayout layout =
            TextLayout::Build(*atlas, text, Settings(canvasScale), {0, 0, r.width * canvasScale, r.height * canvasScale});
        cached.clear();
        for (const GlyphQuad& q : layout.Quads())
            cached.push_back({q.min * (1.0f / canvasScale), q.max * (1.0f / canvasScale), q.uvMin, q.uvMax,
                              &atlas->PageTexture(q.page), Rgba::White()});
        layoutValid = true;
        layoutScale = canvasScale;
        layoutWidth = r.width;
        layoutHeight = r.height;
    }
    const Vec2 origin = r.Min();
    // Works on copies, leaving the cache free of origin and colour, so a colour change needs no
    // new layout either.
    for (UiQuad q : cached) {
        q.min += origin;
        q.max += origin;
        q.color = Color();
        out.push_back(q);
    }
}

float Text::PreferredWidth() const { return TextLayout::Measure(*UiFonts::DefaultFont(), GetText(), Settings(1.0f)).x; }

float Text::PreferredHeight() const {
    // Measured against the rectangle's current width, so the width should be settled before the
    // height is asked for.
    return TextLayout::Measure(*UiFonts::DefaultFont(), GetText(), Settings(1.0f), Rect().Rect().width).y;
}

} // namespace engine
