#pragma once
// The pieces every game screen is built from, so the menus, the match screens and the panels
// share one look: the palette, panels, labels, buttons (each with its click sound), sliders, a
// disc texture for swatches, and AspectLayout for rectangles that sit differently on a portrait
// screen than on a landscape one.

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/text/TextLayout.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class RectTransform;
class Slider;
class Text;
class Texture2D;
class UiImage;
} // namespace engine

namespace game::ScreenKit {

namespace Palette {
inline constexpr engine::Rgba Backdrop{0.05f, 0.05f, 0.06f, 0.55f};  // dims what is behind a panel
inline constexpr engine::Rgba Panel{0.11f, 0.11f, 0.12f, 0.90f};
inline constexpr engine::Rgba PanelLight{0.19f, 0.19f, 0.21f, 0.95f};
inline constexpr engine::Rgba Ink{0.96f, 0.94f, 0.89f, 1.0f};       // warm white text
inline constexpr engine::Rgba Dim{0.70f, 0.67f, 0.61f, 1.0f};
inline constexpr engine::Rgba Accent{0.86f, 0.62f, 0.30f, 1.0f};    // the wood's gold
inline constexpr engine::Rgba AccentInk{0.14f, 0.10f, 0.06f, 1.0f}; // text on the accent
inline constexpr engine::Rgba Button{0.25f, 0.25f, 0.27f, 1.0f};
} // namespace Palette

// A new rectangle under `parent`.
engine::RectTransform& Rect(engine::RectTransform& parent, const std::string& name);
// A solid (or textured) image on the rectangle's object.
engine::UiImage& Fill(engine::RectTransform& rect, engine::Rgba colour, const engine::Texture2D* texture = nullptr);
// A text child that fills `parent`, not a raycast target.
engine::Text& Label(engine::RectTransform& parent, const std::string& text, int size, engine::Rgba colour = Palette::Ink,
                    engine::HorizontalAlignment h = engine::HorizontalAlignment::Centre);
// The same with a text that follows the language: Label(r, engine::Words("暂停", "Paused"), 32).
engine::Text& Label(engine::RectTransform& parent, std::function<std::string()> text, int size,
                    engine::Rgba colour = Palette::Ink, engine::HorizontalAlignment h = engine::HorizontalAlignment::Centre);
// A button with a caption and the click sound; `primary` buttons wear the accent.
engine::Button& MakeButton(engine::RectTransform& parent, const std::string& name, const std::string& caption,
                           std::function<void()> onClick, bool primary = false, int fontSize = 24);
// The same with a caption that follows the language (engine::Words).
engine::Button& MakeButton(engine::RectTransform& parent, const std::string& name, std::function<std::string()> caption,
                           std::function<void()> onClick, bool primary = false, int fontSize = 24);
// A whole-number slider from `min` to `max` at `value`, with a track, a fill and a knob.
engine::Slider& MakeSlider(engine::RectTransform& parent, const std::string& name, float min, float max, float value);

// The disc texture (white, soft edge) of the screen `rect` belongs to: owned by its canvas object
// (made on first use), so it goes with the screen.
const engine::Texture2D* Disc(engine::RectTransform& rect);

// Two placements of one rectangle: the landscape one and the one used while the canvas is taller
// than wide. Applied every frame before the layout runs, so a resized window follows at once.
class AspectLayout : public engine::Component {
public:
    struct Placement {
        engine::Vec2 anchorMin{0.5f, 0.5f};
        engine::Vec2 anchorMax{0.5f, 0.5f};
        engine::Vec2 pivot{0.5f, 0.5f};
        engine::Vec2 sizeDelta{100, 100};
        engine::Vec2 anchoredPosition{0, 0};
    };
    AspectLayout(Placement landscapePlacement, Placement portraitPlacement)
        : landscape(landscapePlacement), portrait(portraitPlacement) {}

    Placement landscape;
    Placement portrait;

    // Whether the portrait placement is the one in use.
    bool Portrait() const { return isPortrait; }
    void Apply();

    std::string ClassName() const override { return "AspectLayout"; }

protected:
    void OnCreate() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    bool isPortrait = false;
};

// A placement at a fixed size: anchor point, position from it, size (pivot at the anchor point
// unless given).
AspectLayout::Placement At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
AspectLayout::Placement At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Vec2 pivot);

} // namespace game::ScreenKit
