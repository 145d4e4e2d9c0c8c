#pragma once
// A graphic that draws a UTF-8 text (Chinese and Latin) in its rectangle with the UI font.
//
// Glyphs are rasterised at the size the text has on screen (fontSize x the canvas's scale
// factor, whole pixels) and placed on the pixel grid, so text stays crisp at any window size.
// The layout is kept until the text, its settings, its rectangle or the scale change. A text is
// not a raycast target unless asked to be.

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

#include <memory>
#include <string>

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    // Size in canvas units.
    int FontSize() const { return fontSize; }
    void SetFontSize(int value);
    HorizontalAlignment Horizontal() const { return horizontal; }
    VerticalAlignment Vertical() const { return vertical; }
    void SetAlignment(HorizontalAlignment h, VerticalAlignment v);
    TextWrap Wrap() const { return wrap; }
    void SetWrap(TextWrap value);

    void Populate(std::vector<UiQuad>& out, float canvasScale) override;

    // Layout element: the preferred size is what the text needs unwrapped.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

private:
    TextSettings Settings(float canvasScale) const;

    std::string text;
    int fontSize = 20;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    TextWrap wrap = TextWrap::None;
    std::shared_ptr<GlyphAtlas> atlas;

    // The cached layout and what it was made for.
    bool layoutValid = false;
    float layoutScale = 0.0f;
    float layoutWidth = 0.0f;
    float layoutHeight = 0.0f;
    std::vector<UiQuad> cached;
};

} // namespace engine
