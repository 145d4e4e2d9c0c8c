/*
 * Builds a canvas of touch controls that speak to the match only through registry keys: each
 * button and the pad is given a key, and no callback is wired here. KeyButton stacks the helpers:
 * Corner places the rectangle, an image colours it, the button component takes the key and Label
 * adds the caption. The returned component keeps references to the controls, and after the build
 * its methods only switch objects on and off.
 */
#include "matchinput/MatchControlsCanvas.h"

#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Language.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "matchinput/MatchInput.h"
#include "tesselinput/InputButton.h"
#include "tesselinput/InputPositionPad.h"

namespace game {
namespace {

using engine::Rgba;
using engine::RectTransform;
using engine::Vec2;

constexpr Rgba ButtonColour{0.17f, 0.19f, 0.23f, 0.82f};
constexpr Rgba PlaceColour{0.24f, 0.45f, 0.70f, 0.9f};
constexpr Rgba Ink{0.94f, 0.95f, 0.97f, 1.0f};

// A rectangle anchored to a corner of the screen (`anchor` 0 or 1 per axis), centred `offset`
// canvas units in from it.
RectTransform& Corner(RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size) {
    RectTransform& r = RectTransform::CreateObject(name, parent);
    // Turns the offset inwards from the chosen corner: anchor (1, 0) with offset (100, 56) gives
    // (-100, 56), and anchor (1, 1) with (70, 34) gives (-70, -34).
    const Vec2 at{anchor.x > 0.5f ? -offset.x : offset.x, anchor.y > 0.5f ? -offset.y : offset.y};
    r.Place(anchor, at, size);
    return r;
}

engine::Text& Label(RectTransform& parent, std::function<std::string()> text, int size) {
    RectTransform& r = RectTransform::CreateObject("Text", parent);
    r.Stretch();
    auto& t = r.Owner().AddComponent<engine::Text>();
    t.SetText(std::move(text));
    t.SetFontSize(size);
    t.SetColor(Ink);
    t.SetAlignment(engine::HorizontalAlignment::Centre, engine::VerticalAlignment::Middle);
    // The caption is stretched over its whole button, so it must not catch the pointer in place of
    // the button's image.
    t.SetRaycastTarget(false);
    return t;
}

TesselInput::InputButton& KeyButton(RectTransform& parent, const std::string& name, const char* key, std::function<std::string()> text,
                                    Vec2 anchor, Vec2 offset, Vec2 size, Rgba colour) {
    RectTransform& r = Corner(parent, name, anchor, offset, size);
    r.Owner().AddComponent<engine::UiImage>().SetColor(colour);
    auto& button = r.Owner().AddComponent<TesselInput::InputButton>();
    button.SetInputKey(key);
    Label(r, std::move(text), 22);
    return button;
}

} // namespace

void MatchControlsCanvas::ShowRemove(bool shown) {
    // The other buttons have fixed positions, so hiding this one leaves a gap and moves nothing.
    if (remove) remove->Owner().SetActive(shown);
}

bool MatchControlsCanvas::RemoveShown() const { return remove && remove->Owner().ActiveSelf(); }

// Switches the object that holds the canvas and this component; the choice made with ShowRemove is
// left as it was.
void MatchControlsCanvas::Show(bool shown) { Owner().SetActive(shown); }

MatchControlsCanvas& BuildMatchControlsCanvas(engine::World& world, engine::SceneObject* parent) {
    auto& canvasObject = world.CreateObject("Match Controls", parent);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(MatchControlsCanvas::SortingOrder);
    auto& controls = canvasObject.AddComponent<MatchControlsCanvas>();
    controls.canvas = &canvas;
    RectTransform& root = canvas.Rect();

    // First, so every button is drawn over it and takes its pointers first.
    RectTransform& padRect = RectTransform::CreateObject("Board Pad", root);
    padRect.Stretch();
    padRect.Owner().AddComponent<engine::UiImage>();
    auto& pad = padRect.Owner().AddComponent<TesselInput::InputPositionPad>();
    // The desktop bridge knows the board's area by this key on the pad under the mouse. With
    // another key it would count the pad as other UI and stop posting the mouse.
    pad.SetInputKey(MatchInput::MouseKey);
    controls.pad = &pad;

    // One column at the right edge, beside the board: the most used button lowest.
    const Vec2 bottomRight{1, 0}, topRight{1, 1};
    // Offsets are to button centres, so heights matter when moving one: Place spans 18 to 94 units
    // from the bottom, Pass 116 to 176, Free Place 190 to 250 and Remove 264 to 320.
    controls.place = &KeyButton(root, "Place", MatchInput::PlaceKey, engine::Words("落子", "Place"), bottomRight, {100, 56}, {170, 76}, PlaceColour);
    controls.pass = &KeyButton(root, "Pass", MatchInput::PassKey, engine::Words("停一手", "Pass"), bottomRight, {100, 146}, {170, 60}, ButtonColour);
    controls.remove = &KeyButton(root, "Remove", MatchInput::RemoveKey, engine::Words("提子", "Remove"), bottomRight, {100, 292}, {170, 56},
                                 ButtonColour);
    controls.pause = &KeyButton(root, "Pause", MatchControlsCanvas::PauseKey, engine::Words("暂停", "Pause"), topRight, {70, 34}, {120, 48},
                                ButtonColour);
    // Must follow the assignment of the remove reference; before it, the call would do nothing and
    // the button would stay visible.
    controls.ShowRemove(false);

    // The state itself is shown by the match screen's free-placement indicator; one label is enough.
    controls.freePlace = &KeyButton(root, "Free Place", MatchInput::FreePlaceKey, engine::Words("自由落子", "Free"), bottomRight, {100, 220},
                                    {170, 60}, ButtonColour);
    return controls;
}

} // namespace game
