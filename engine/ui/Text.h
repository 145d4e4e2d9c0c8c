#pragma once
// A graphic that draws a UTF-8 text (Chinese and Latin) in its rectangle with the UI font.
//
// Glyphs are rasterised at the size the text has on screen (fontSize x the canvas's scale
// factor, whole pixels) and placed on the pixel grid, so text stays crisp at any window size.
// The layout is kept until the text, its settings, its rectangle or the scale change. A text is
// not a raycast target unless asked to be.
//
// A text given as a function (SetText(std::function)) is made again whenever the language
// changes (engine/text/Language.h), so a screen built once follows the language setting.

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    Text();

    // The text as shown now (made again first when it follows the language and that changed).
    const std::string& GetText() const;
    // A fixed text; it stops following the language.
    void SetText(std::string value);
    // A text made by `make` now and again after every change of language.
    void SetText(std::function<std::string()> make);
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

protected:
    void LateUpdate() override;

private:
    TextSettings Settings(float canvasScale) const;
    // Makes the text again when it follows the language and the language changed; true if it did.
    bool Remake() const;

    mutable std::string text;
    std::function<std::string()> maker;
    mutable unsigned madeForLanguage = 0;
    int fontSize = 20;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    TextWrap wrap = TextWrap::None;
    std::shared_ptr<GlyphAtlas> atlas;

    // The cached layout and what it was made for.
    mutable bool layoutValid = false;
    float layoutScale = 0.0f;
    float layoutWidth = 0.0f;
    float layoutHeight = 0.0f;
    std::vector<UiQuad> cached;
};

} // namespace engine
