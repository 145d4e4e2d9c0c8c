/*
 * Builds a screen that shows the TesselInput controls next to a live list of the values they
 * report. BuildControlsGallery creates the event system, the canvas and the controls, then
 * registers one readout per input key through AddReadout. From then on the controls and the list
 * meet only in InputCtrl: each LateUpdate queries it by key, updates the press and release counts
 * and rewrites the text lines. The plain click button, slider and dropdown bypass this path and
 * update their own captions through callbacks. The gallery component owns the disc texture that
 * the round images share, so it has to exist before they are built.
 */
#include "ui/ControlsGallery.h"

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tesselinput/ButtonInput.h"
#include "tesselinput/EventSystemCtrl.h"
#include "tesselinput/InputButton.h"
#include "tesselinput/InputCtrl.h"
#include "tesselinput/InputJoystick.h"
#include "tesselinput/InputJoystickFourDirect.h"
#include "tesselinput/InputJoystickTwoAxis.h"
#include "tesselinput/InputOneAxis.h"
#include "tesselinput/InputPositionPad.h"
#include "tesselinput/InputScrollWheel.h"
#include "tesselinput/InputTouchPad.h"
#include "tesselinput/InputTwoAxis.h"
#include "ui/CircleLayoutElement.h"
#include "ui/CircleLayoutGroup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using engine::Rgba;
using engine::Vec2;
using engine::RectTransform;

constexpr Rgba Panel{0.19f, 0.21f, 0.25f, 1.0f};
constexpr Rgba Accent{0.27f, 0.47f, 0.74f, 1.0f};
constexpr Rgba Warm{0.80f, 0.52f, 0.25f, 1.0f};
constexpr Rgba Ink{0.92f, 0.93f, 0.95f, 1.0f};
constexpr Rgba Dim{0.62f, 0.66f, 0.72f, 1.0f};

// A rectangle centred at `at` (canvas units from the bottom-left corner when under the canvas).
RectTransform& Box(RectTransform& parent, const std::string& name, Vec2 at, Vec2 size, bool fromCorner = true) {
    // `fromCorner` picks the anchor: the parent's bottom-left corner, or its centre, from which
    // `at` is then measured. Sticks use the centre so that (0, 0) puts a part in the middle of its
    // parent.
    RectTransform& r = RectTransform::CreateObject(name, parent);
    r.Place(fromCorner ? Vec2{0, 0} : Vec2{0.5f, 0.5f}, at, size);
    return r;
}

// Adds a new image component on each call, so it is meant to run once per object. Without a
// texture the image has the colour alone.
engine::UiImage& Fill(RectTransform& r, Rgba colour, const engine::Texture* texture = nullptr) {
    auto& image = r.Owner().AddComponent<engine::UiImage>();
    image.SetColor(colour);
    image.SetTexture(texture);
    return image;
}

engine::Text& Label(RectTransform& parent, const std::string& text, int size = 20, Rgba colour = Ink,
                    engine::HorizontalAlignment h = engine::HorizontalAlignment::Centre) {
    // The text gets a child object of its own, stretched over the parent, so the parent stays free
    // to carry the image and the control.
    RectTransform& r = RectTransform::CreateObject("Text", parent);
    r.Stretch();
    auto& t = r.Owner().AddComponent<engine::Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetColor(colour);
    t.SetAlignment(h, engine::VerticalAlignment::Middle);
    return t;
}

// A caption below (or above) a control.
engine::Text& Caption(RectTransform& canvas, const std::string& text, Vec2 at, float width = 200) {
    RectTransform& r = Box(canvas, "Caption", at, {width, 24});
    return Label(r, text, 16, Dim);
}

// The disc is white with its shape in the alpha channel, so one texture serves for every colour
// that Fill is given.
std::unique_ptr<engine::Texture2D> MakeDisc(int size) {
    auto t = std::make_unique<engine::Texture2D>(size, size, engine::TextureFormat::RGBA8);
    std::vector<engine::Rgba8> pixels(std::size_t(size * size));
    const float c = float(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the texel's centre to the disc's centre. For size 128, c is 64: the
            // texel at (0, 63) lies about 63.5 away, so its alpha is about 0.5 and is stored as
            // 127, while the corner texel, about 89.8 away, is clamped to 0.
            const float d = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c);
            const float a = std::clamp(c - d, 0.0f, 1.0f); // one texel of soft edge
            pixels[std::size_t(y * size + x)] = {255, 255, 255, std::uint8_t(std::lround(a * 255))};
        }
    t->SetPixels32(pixels);
    t->Apply();
    return t;
}

// Builds the three nested parts of a stick: a transparent area that takes the pointer, a round
// background, and a handle in its middle. `Stick` can be any component with SetBackground and
// SetHandle. No input key is set here, so each stick keeps the key its own class starts with.
template <typename Stick>
Stick& MakeStick(RectTransform& canvas, const engine::Texture* disc, const std::string& name, Vec2 at) {
    RectTransform& area = Box(canvas, name, at, {150, 150});
    Fill(area, {1, 1, 1, 0}); // takes the pointer, shows nothing
    RectTransform& background = Box(area, "Background", {0, 0}, {150, 150}, false);
    Fill(background, Panel, disc);
    RectTransform& handle = Box(background, "Handle", {0, 0}, {64, 64}, false);
    Fill(handle, Accent, disc);
    auto& stick = area.Owner().AddComponent<Stick>();
    stick.SetBackground(&background);
    stick.SetHandle(&handle);
    return stick;
}

} // namespace

// Defaulted here rather than inline, where Texture.h is included and the texture that `disc` holds
// is a complete type.
ControlsGallery::~ControlsGallery() = default;

// BuildControlsGallery asks for the disc right after adding this component, so this has to have
// run by then. The images receive a plain pointer, and ownership stays with the gallery.
void ControlsGallery::OnCreate() { disc = MakeDisc(128); }

// `text` may be null; the line is then still built and can be read through ReadoutLine, but is not
// shown.
void ControlsGallery::AddReadout(std::string key, ReadoutKind kind, engine::Text* text) {
    Readout r;
    r.key = std::move(key);
    r.kind = kind;
    r.text = text;
    readouts.push_back(std::move(r));
}

// Mixes two sources: the value is read from InputCtrl on the spot, while the held state and the
// counts come from `r`, so LateUpdate brings those up to date first. A float at 1 held for the
// first time reads "Zoom: 1.000 held  ↓1 ↑0"; a button has no number between the colon and the
// state.
std::string ControlsGallery::Line(const Readout& r) const {
    using TesselInput::InputCtrl;
    std::string value;
    switch (r.kind) {
    case ReadoutKind::Button: break;
    case ReadoutKind::Float: value = fmt::format("{:.3f} ", InputCtrl::GetValue<float>(r.key)); break;
    case ReadoutKind::Vec2: {
        const engine::Vec2 v = InputCtrl::GetAxis2D(r.key);
        value = fmt::format("({:.2f}, {:.2f}) ", v.x, v.y);
        break;
    }
    }
    return fmt::format("{}: {}{}  ↓{} ↑{}", r.key, value, r.held ? "held" : "—", r.downs, r.ups);
}

// Returns the line as LateUpdate last built it, not a fresh reading. An unknown key gives an empty
// string, and of two readouts with the same key the first one added answers.
std::string ControlsGallery::ReadoutLine(const std::string& key) const {
    for (const Readout& r : readouts)
        if (r.key == key) return r.line;
    return {};
}

std::vector<std::string> ControlsGallery::ReadoutLines() const {
    std::vector<std::string> lines;
    for (const Readout& r : readouts) lines.push_back(r.line);
    return lines;
}

void ControlsGallery::LateUpdate() {
    using TesselInput::InputCtrl;
    for (Readout& r : readouts) {
        const bool held = InputCtrl::IsPressed(r.key);
        // A button's presses are taken from GetButtonDown. Axes count the change from not held to
        // held instead: the frames off, on, on, off, on make 2 presses. That comparison needs last
        // frame's r.held, so the field must not be overwritten before this line.
        if (r.kind == ReadoutKind::Button ? InputCtrl::GetButtonDown(r.key) : held && !r.held) ++r.downs;
        if (InputCtrl::WasReleasedThisFrame(r.key)) ++r.ups;
        r.held = held;
        // Built after the counts and the held state are stored, so the line shows this frame's
        // numbers.
        r.line = Line(r);
        if (r.text) r.text->SetText(r.line);
    }
}

// Fills the world with the whole gallery and returns the component, which belongs to the canvas
// object. The event system is added along with the canvas, so a world that already has one would
// end up with two.
ControlsGallery& BuildControlsGallery(engine::World& world) {
    auto& eventsObject = world.CreateObject("EventSystem");
    eventsObject.AddComponent<engine::EventSystem>();
    eventsObject.AddComponent<TesselInput::EventSystemCtrl>();

    auto& canvasObject = world.CreateObject("Controls Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    // The positions below are laid out for this 1280 by 720 space, counted from the bottom-left
    // corner. The title, for instance, is centred at y 684 and 44 high, so it ends at 706, 14
    // units under the top edge.
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetMatchWidthOrHeight(0.5f);
    auto& gallery = canvasObject.AddComponent<ControlsGallery>();
    gallery.canvas = &canvas;
    RectTransform& root = canvas.Rect();
    const engine::Texture* disc = gallery.Disc();

    RectTransform& backdrop = RectTransform::CreateObject("Backdrop", root);
    backdrop.Stretch();
    Fill(backdrop, {0.11f, 0.12f, 0.14f, 1});
    RectTransform& title = Box(root, "Title", {440, 684}, {840, 44});
    Label(title, "TesselInput 控件一览  ·  Controls gallery", 28, Ink, engine::HorizontalAlignment::Left);

    // ---- row 1: buttons, slider, dropdown
    RectTransform& fire = Box(root, "Button", {100, 600}, {150, 60});
    Fill(fire, Accent);
    fire.Owner().AddComponent<TesselInput::InputButton>();
    Label(fire, "按钮 Button", 20);
    Caption(root, "InputButton", {100, 556});

    RectTransform& click = Box(root, "Click", {280, 600}, {150, 60});
    Fill(click, Panel);
    auto& clickButton = click.Owner().AddComponent<engine::Button>();
    gallery.clickText = &Label(click, "点击 Click: 0", 20);
    // The callbacks hold this Ref instead of a plain reference and test it on each call, so a
    // click that arrives after the gallery is gone does nothing.
    engine::Ref<ControlsGallery> self(gallery);
    clickButton.OnClick.Add([self] {
        if (!self) return;
        ++self->clicks;
        if (self->clickText) self->clickText->SetText(fmt::format("点击 Click: {}", self->clicks));
    });
    Caption(root, "Button", {280, 556});

    RectTransform& slider = Box(root, "Slider", {520, 600}, {240, 22});
    Fill(slider, Panel);
    RectTransform& fill = RectTransform::CreateObject("Fill", slider);
    fill.SetPivot({0, 0.5f});
    fill.SetSizeDelta({0, 0});
    Fill(fill, Accent);
    RectTransform& knob = RectTransform::CreateObject("Knob", slider);
    knob.SetSizeDelta({22, 14});
    Fill(knob, Ink, disc);
    auto& sliderControl = slider.Owner().AddComponent<engine::Slider>();
    sliderControl.SetRange(0, 10);
    sliderControl.SetWholeNumbers(true);
    sliderControl.SetFillRect(&fill);
    sliderControl.SetHandleRect(&knob);
    // Set before the listener below is added, so this change does not reach the caption. The
    // caption's starting text repeats the 4 by hand; change both together.
    sliderControl.SetValue(4);
    gallery.sliderText = &Caption(root, "Slider 滑块: 4", {520, 556}, 240);
    sliderControl.OnValueChanged.Add([self](float v) {
        if (self && self->sliderText) self->sliderText->SetText(fmt::format("Slider 滑块: {}", v));
    });

    RectTransform& dropdown = Box(root, "Dropdown", {750, 600}, {200, 44});
    Fill(dropdown, Panel);
    auto& dropdownControl = dropdown.Owner().AddComponent<engine::Dropdown>();
    // The label starts empty and is handed to the dropdown as the place for its caption.
    dropdownControl.SetCaptionText(&Label(dropdown, "", 20));
    dropdownControl.SetOptions({"两人 2 players", "三人 3 players", "四人 4 players"});
    // The number shown is the option's index, not the number of players: picking "四人 4 players"
    // shows 2.
    gallery.dropdownText = &Caption(root, "Dropdown 下拉: 0", {750, 556});
    dropdownControl.OnValueChanged.Add([self](int v) {
        if (self && self->dropdownText) self->dropdownText->SetText(fmt::format("Dropdown 下拉: {}", v));
    });

    // ---- row 2: button axes and the circle layout
    auto axisButton = [&](const std::string& name, const std::string& text, Vec2 at) -> TesselInput::ButtonInput& {
        RectTransform& r = Box(root, name, at, {56, 56});
        Fill(r, Panel);
        Label(r, text, 24);
        return r.Owner().AddComponent<TesselInput::ButtonInput>();
    };
    auto& minus = axisButton("Minus", "−", {70, 450});
    auto& plus = axisButton("Plus", "+", {140, 450});
    {
        auto& o = world.CreateObject("Zoom Axis", &root.Owner());
        o.SetActive(false); // the axis hooks its buttons when it wakes
        // Minus counts as -1 and plus as 1. The key is set while the object is still inactive, so
        // it is already in place when the axis wakes, and it has to match the "Zoom" entry of the
        // readout table below.
        o.AddComponent<TesselInput::InputOneAxis>(std::vector<TesselInput::InputOneAxis::Entry>{{&minus, -1}, {&plus, 1}})
            .SetInputKey("Zoom");
        o.SetActive(true);
    }
    Caption(root, "InputOneAxis", {105, 406});

    auto& up = axisButton("ArrowUp", "↑", {330, 490});
    auto& down = axisButton("ArrowDown", "↓", {330, 410});
    auto& left = axisButton("ArrowLeft", "←", {270, 450});
    auto& right = axisButton("ArrowRight", "→", {390, 450});
    {
        auto& o = world.CreateObject("Arrows Axis", &root.Owner());
        // Kept asleep for the same reason as the zoom axis: its four buttons and its key must be
        // in place before it wakes.
        o.SetActive(false);
        o.AddComponent<TesselInput::InputTwoAxis>(std::vector<TesselInput::InputTwoAxis::Entry>{
                                                      {&up, {0, 1}}, {&down, {0, -1}}, {&left, {-1, 0}}, {&right, {1, 0}}})
            .SetInputKey("Arrows");
        o.SetActive(true);
    }
    Caption(root, "InputTwoAxis", {330, 366});

    // With zero size, the box's top-left corner, which is the centre of the circle, lies exactly
    // at (640, 450), and the pivot that the group sets on itself does not shift it.
    RectTransform& circle = Box(root, "Circle", {640, 450}, {0, 0});
    auto& group = circle.Owner().AddComponent<CircleLayoutGroup>();
    // The six numbers sit 60 degrees apart, so neighbouring centres are 72 units from each other,
    // as in a hexagon. With discs 44 wide that leaves a gap of 28, and 24 between each of them and
    // the 52-wide hub.
    group.SetRadius(72);
    const char* numbers[] = {"一", "二", "三", "四", "五", "六"};
    // Creation order is the order on the circle: the first number stands at the top and the rest
    // follow clockwise.
    for (const char* n : numbers) {
        RectTransform& b = RectTransform::CreateObject(std::string("Circle ") + n, circle);
        b.SetSizeDelta({44, 44});
        Fill(b, Warm, disc);
        b.Owner().AddComponent<engine::Button>();
        Label(b, n, 20);
    }
    RectTransform& hub = RectTransform::CreateObject("Circle Centre", circle);
    hub.SetSizeDelta({52, 52});
    Fill(hub, Accent, disc);
    hub.Owner().AddComponent<engine::Button>();
    // Takes the hub off the arc. Counted as a seventh arc child, it would shrink the step from 60
    // to about 51 degrees and leave the middle empty.
    hub.Owner().AddComponent<CircleLayoutElement>().SetIsCenter(true);
    Label(hub, "中", 22);
    Caption(root, "CircleLayoutGroup", {640, 350});

    // ---- row 3: sticks and the wheel
    auto& move = MakeStick<TesselInput::InputJoystick>(root, disc, "Joystick", {100, 240});
    move.SetSnapX(true);
    move.SetSnapY(true);
    Caption(root, "InputJoystick", {100, 150});
    MakeStick<TesselInput::InputJoystickFourDirect>(root, disc, "Joystick Four", {280, 240});
    Caption(root, "FourDirect", {280, 150});
    MakeStick<TesselInput::InputJoystickTwoAxis>(root, disc, "Joystick Two", {460, 240});
    Caption(root, "TwoAxis", {460, 150});

    RectTransform& wheel = Box(root, "Scroll Wheel", {620, 240}, {60, 170});
    Fill(wheel, {0.55f, 0.6f, 0.7f, 1});
    // Its look from the start, not only from the first turn.
    wheel.Owner().AddComponent<TesselInput::InputScrollWheel>().Target();
    Caption(root, "ScrollWheel", {620, 140}, 120);

    // ---- row 4: pads, shown faintly so they can be found
    RectTransform& touch = Box(root, "Touch Pad", {200, 70}, {340, 80});
    touch.Owner().AddComponent<TesselInput::InputTouchPad>().SetInvisible(false);
    Fill(touch, {0.25f, 0.3f, 0.36f, 1});
    Label(touch, "InputTouchPad · 拖动 drag", 18, Dim);
    RectTransform& position = Box(root, "Position Pad", {590, 70}, {340, 80});
    auto& positionPad = position.Owner().AddComponent<TesselInput::InputPositionPad>();
    positionPad.SetInvisible(false);
    // Must stay equal to the "Mouse" entry in the readout table. The touch pad above is given no
    // key here and keeps its own.
    positionPad.SetInputKey("Mouse");
    Fill(position, {0.25f, 0.3f, 0.36f, 1});
    Label(position, "InputPositionPad · 按住 hold", 18, Dim);

    // ---- readouts
    RectTransform& panel = Box(root, "Readouts", {1065, 370}, {390, 640});
    Fill(panel, {0.15f, 0.16f, 0.19f, 1});
    RectTransform& heading = RectTransform::CreateObject("Heading", panel);
    // Anchor and pivot are both the panel's top-left corner, so y is negative going down. The
    // readout lines below use the same frame.
    heading.Place({0, 1}, {16, -14}, {360, 30}, {0, 1});
    Label(heading, "注册表 Registry", 22, Ink, engine::HorizontalAlignment::Left);
    struct Key {
        const char* key;
        ControlsGallery::ReadoutKind kind;
    };
    using K = ControlsGallery::ReadoutKind;
    // Each name is looked up in InputCtrl as it stands, so it must match the key a control reports
    // under; a misspelt one would still get a line, but not that control's values. The kind
    // decides how the value is read and how presses are counted.
    const Key keys[] = {{"Button", K::Button},    {"Zoom", K::Float},         {"Arrows", K::Vec2},  {"Move", K::Vec2},
                        {"Up", K::Float},         {"Down", K::Float},         {"Left", K::Float},   {"Right", K::Float},
                        {"Vertical", K::Float},   {"Horizontal", K::Float},   {"ScrollWheel", K::Float},
                        {"Rotate", K::Vec2},      {"Mouse", K::Vec2}};
    // The first line starts 56 below the panel's top, under the heading, and each next one 40
    // lower. The thirteenth starts at -536 and ends at -564, inside the 640-high panel; at this
    // spacing one more line still fits.
    float y = -56;
    for (const Key& k : keys) {
        RectTransform& line = RectTransform::CreateObject(std::string("Readout ") + k.key, panel);
        line.Place({0, 1}, {20, y}, {360, 28}, {0, 1});
        // Shows the bare key until the first LateUpdate replaces it with a full line.
        auto& text = Label(line, std::string(k.key) + ":", 18, Ink, engine::HorizontalAlignment::Left);
        gallery.AddReadout(k.key, k.kind, &text);
        y -= 40;
    }
    return gallery;
}

} // namespace game
