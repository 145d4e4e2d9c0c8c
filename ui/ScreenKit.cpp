/*
 * Builds the widgets of the game's screens by adding child rectangles and components to a given
 * parent. Rect, Fill and Label are the basic steps, and MakeButton and MakeSlider are put together
 * from them. The functions return references to objects that live in the scene, so callers adjust
 * the result but do not own it. The disc texture is shared per canvas through a hidden component,
 * and AspectLayout keeps rewriting its rectangle from one of two stored placements.
 */
#include "ui/ScreenKit.h"

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/ClickSfx.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game::ScreenKit {
namespace {

// Owns the textures of one screen.
class ScreenTextures : public engine::Component {
public:
    // Disc hands out the raw pointer, so it is good only as long as this component exists.
    std::unique_ptr<engine::Texture2D> disc;
    std::string ClassName() const override { return "ScreenTextures"; }
};

std::unique_ptr<engine::Texture2D> MakeDisc() {
    constexpr int size = 64;
    auto disc = std::make_unique<engine::Texture2D>(size, size, engine::TextureFormat::RGBA8);
    std::vector<engine::Rgba8> pixels(std::size_t(size * size));
    const float c = float(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre to the middle of the texture, hence the added 0.5.
            const float d = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c);
            // Alpha falls from 1 to 0 over the last unit of the radius, which smooths the edge.
            // Pixel (0, 32) lies about 31.5 from the middle, so a is about 0.5; corner (0, 0) lies
            // about 44.5 away and is clamped to 0.
            const float a = std::clamp(c - d, 0.0f, 1.0f);
            pixels[std::size_t(y * size + x)] = {255, 255, 255, std::uint8_t(std::lround(a * 255))};
        }
    disc->SetPixels32(pixels);
    disc->Apply();
    return disc;
}

} // namespace

engine::RectTransform& Rect(engine::RectTransform& parent, const std::string& name) {
    return engine::RectTransform::CreateObject(name, parent);
}

engine::UiImage& Fill(engine::RectTransform& rect, engine::Rgba colour, const engine::Texture2D* texture) {
    auto& image = rect.Owner().AddComponent<engine::UiImage>();
    image.SetColor(colour);
    image.SetTexture(texture);
    return image;
}

engine::Text& Label(engine::RectTransform& parent, const std::string& text, int size, engine::Rgba colour,
                    engine::HorizontalAlignment h) {
    // The text gets a child of its own, so `parent` can carry an image from Fill as well.
    engine::RectTransform& r = Rect(parent, "Text");
    r.Stretch();
    auto& t = r.Owner().AddComponent<engine::Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetColor(colour);
    t.SetAlignment(h, engine::VerticalAlignment::Middle);
    return t;
}

engine::Text& Label(engine::RectTransform& parent, std::function<std::string()> text, int size, engine::Rgba colour,
                    engine::HorizontalAlignment h) {
    // The explicit std::string picks the overload above, which builds the label; the function then
    // replaces the empty text.
    engine::Text& t = Label(parent, std::string(), size, colour, h);
    t.SetText(std::move(text));
    return t;
}

engine::Button& MakeButton(engine::RectTransform& parent, const std::string& name, const std::string& caption,
                           std::function<void()> onClick, bool primary, int fontSize) {
    // The lambda holds its own copy of the caption, so the caller's string may go away.
    return MakeButton(parent, name, [caption] { return caption; }, std::move(onClick), primary, fontSize);
}

engine::Button& MakeButton(engine::RectTransform& parent, const std::string& name, std::function<std::string()> caption,
                           std::function<void()> onClick, bool primary, int fontSize) {
    engine::RectTransform& r = Rect(parent, name);
    Fill(r, primary ? Palette::Accent : Palette::Button);
    auto& button = r.Owner().AddComponent<engine::Button>();
    button.SetColors(engine::Rgba::White(), {0.78f, 0.78f, 0.78f, 1}, {0.6f, 0.6f, 0.6f, 0.5f});
    // Lit under the mouse and with the keyboard focus: the tint multiplies the fill.
    button.SetHighlightedColor(primary ? engine::Rgba{1.16f, 1.16f, 1.16f, 1} : engine::Rgba{1.6f, 1.6f, 1.6f, 1});
    Label(r, std::move(caption), fontSize, primary ? Palette::AccentInk : Palette::Ink);
    // An empty function is not added; such a button still gets its click sound.
    if (onClick) button.OnClick.Add(std::move(onClick));
    r.Owner().AddComponent<ClickSfx>();
    return button;
}

engine::Slider& MakeSlider(engine::RectTransform& parent, const std::string& name, float min, float max, float value) {
    engine::RectTransform& r = Rect(parent, name);
    Fill(r, {1, 1, 1, 0}); // the whole height takes the pointer
    engine::RectTransform& track = Rect(r, "Track");
    // Anchored to both side edges at half height, the track is as wide as the slider, and the size
    // delta gives it 8 units of height.
    track.SetAnchors({0, 0.5f}, {1, 0.5f});
    track.SetSizeDelta({0, 8});
    auto& trackImage = Fill(track, Palette::PanelLight);
    engine::RectTransform& fill = Rect(track, "Fill");
    fill.SetPivot({0, 0.5f});
    fill.SetSizeDelta({0, 0});
    Fill(fill, Palette::Accent);
    engine::RectTransform& knob = Rect(r, "Knob");
    // The height is relative: 44 - 14 = 30 matches the width. A slider of another height, say 60,
    // would get an oval knob of 30 by 46.
    knob.SetSizeDelta({30, -14}); // a round knob on the 44-unit-high slider
    Fill(knob, Palette::Ink, Disc(knob));
    auto& slider = r.Owner().AddComponent<engine::Slider>();
    slider.SetRange(min, max);
    slider.SetWholeNumbers(true);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&knob);
    // Set after the range, the whole-number rule and both rectangles, so it meets a slider that is
    // already set up. Callers can add listeners only after the return, so they do not hear of this
    // first value.
    slider.SetValue(value);
    slider.SetTargetGraphic(&trackImage); // the track lights up under the mouse and the focus
    slider.SetHighlightedColor({2.2f, 2.2f, 2.2f, 1});
    return slider;
}

const engine::Texture2D* Disc(engine::RectTransform& rect) {
    engine::Canvas* canvas = rect.Canvas();
    // Without a canvas the topmost object holds the texture instead.
    engine::SceneObject& owner = canvas ? canvas->Owner() : rect.Owner().Root();
    auto* textures = owner.GetComponent<ScreenTextures>();
    if (!textures) textures = &owner.AddComponent<ScreenTextures>();
    if (!textures->disc) textures->disc = MakeDisc();
    return textures->disc.get();
}

void AspectLayout::Apply() {
    auto* rect = Owner().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->Canvas() : nullptr;
    if (!rect) return;
    if (canvas) {
        const engine::Vec2 size = canvas->ScreenSize();
        // A square canvas counts as landscape. Without a canvas the last choice stays, which is
        // landscape at first.
        isPortrait = size.y > size.x;
    }
    const Placement& p = isPortrait ? portrait : landscape;
    // Apply runs every frame, so an unchanged rectangle is not written again. Changes made
    // directly to the rectangle are overwritten on the next frame; edit `landscape` or `portrait`
    // instead.
    if (rect->AnchorMin() == p.anchorMin && rect->AnchorMax() == p.anchorMax && rect->Pivot() == p.pivot &&
        rect->SizeDelta() == p.sizeDelta && rect->AnchoredPosition() == p.anchoredPosition)
        return;
    rect->SetAnchors(p.anchorMin, p.anchorMax);
    rect->SetPivot(p.pivot);
    rect->SetSizeDelta(p.sizeDelta);
    rect->SetAnchoredPosition(p.anchoredPosition);
}

AspectLayout::Placement At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    return At(anchor, position, size, anchor);
}

AspectLayout::Placement At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Vec2 pivot) {
    // Follows the field order of Placement, with size before position, the reverse of the
    // parameters. Both are Vec2, so a swap would still compile. Equal anchors make `size` the
    // actual size.
    return {anchor, anchor, pivot, size, position};
}

} // namespace game::ScreenKit
