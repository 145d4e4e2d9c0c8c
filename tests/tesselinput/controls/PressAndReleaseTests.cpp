// Presses and releases of the controls as the registry sees them, frame by frame, for the
// sequences that used to lose input or leave a key pressed: taps within one frame, a release in
// the frame of a post, the child keys of the joysticks, several pointers on one control, clicks
// from code and lost interactability.

#include "InputScript.h"

#include "tesselinput/ButtonInput.h"
#include "tesselinput/InputButton.h"
#include "tesselinput/InputJoystick.h"
#include "tesselinput/InputJoystickFourDirect.h"
#include "tesselinput/InputJoystickTwoAxis.h"
#include "tesselinput/InputOneAxis.h"
#include "tesselinput/InputPositionPad.h"
#include "tesselinput/InputTouchPad.h"

using namespace TesselInput;
using namespace testing_controls;
using engine::FrameStage;
using engine::MouseButton;
using engine::RectTransform;
using engine::Vec2;

namespace {

// One of each control on a 1280 x 720 screen, placed by centre in pixels:
//   "Fire" button (100, 100) 80 x 80          "Mouse" position pad (400, 300) 200 x 200
//   "Rotate" touch pad (400, 600) 200 x 120    "Move" stick (800, 300), radius 100
//   four-direction stick (1100, 300), radius 100, keys "Up", "Down", "Left", "Right"
//   two-axis stick (1100, 600), radius 100, keys "Vertical", "Horizontal"
//   "Zoom" one-axis control with one button of direction +1 at (600, 100) 80 x 80
struct Controls {
    // These pointers refer to components living in the scene passed to Build, so they are valid no
    // longer than that scene.
    InputButton* fire = nullptr;
    InputPositionPad* mouse = nullptr;
    InputTouchPad* rotate = nullptr;
    InputJoystick* move = nullptr;
    InputJoystickFourDirect* four = nullptr;
    InputJoystickTwoAxis* two = nullptr;
};

// Builds a stick of radius 100 around `centre`: background under the area, handle under the
// background. The key is left at the stick type's default, which the rows then use, such as
// "Move".
template <typename Stick>
Stick& MakeStick(testing_ui::UiScene& scene, const std::string& name, Vec2 centre) {
    RectTransform& area = scene.Rect(name, centre, {200, 200});
    RectTransform& background = scene.Rect("Background", {0, 0}, {200, 200}, &area, false);
    RectTransform& handle = scene.Rect("Handle", {0, 0}, {60, 60}, &background, false);
    auto& stick = area.Owner().AddComponent<Stick>();
    stick.SetBackground(&background);
    stick.SetHandle(&handle);
    return stick;
}

// Places the controls apart from each other, so a finger meant for one does not press another. The
// caller must keep the scene alive for as long as it uses the returned pointers.
Controls Build(testing_ui::UiScene& scene) {
    Controls c;
    c.fire = &scene.Rect("Fire", {100, 100}, {80, 80}).Owner().AddComponent<InputButton>();
    c.fire->SetInputKey("Fire");
    c.mouse = &scene.Rect("Mouse", {400, 300}, {200, 200}).Owner().AddComponent<InputPositionPad>();
    c.mouse->SetInputKey("Mouse");
    c.rotate = &scene.Rect("Rotate", {400, 600}, {200, 120}).Owner().AddComponent<InputTouchPad>();
    c.move = &MakeStick<InputJoystick>(scene, "Move", {800, 300});
    c.four = &MakeStick<InputJoystickFourDirect>(scene, "Four", {1100, 300});
    c.two = &MakeStick<InputJoystickTwoAxis>(scene, "Two", {1100, 600});
    // Neither the button nor the axis is returned, because the rows reach them through a finger at
    // (600, 100) and the key "Zoom".
    auto& plus = scene.Rect("Plus", {600, 100}, {80, 80}).Owner().AddComponent<ButtonInput>();
    auto& zoom = scene.world.CreateObject("Zoom");
    zoom.SetActive(false); // the axis hooks its buttons when it wakes
    // The entry list is passed in while the object is still inactive, so the button is already
    // known when the axis wakes. Direction 1 makes a press read as 1.
    zoom.AddComponent<InputOneAxis>(std::vector<InputOneAxis::Entry>{{&plus, 1}}).SetInputKey("Zoom");
    zoom.SetActive(true);
    return c;
}

// One scenario: the key to watch, the kind of value to read from it and the script to play. The
// name appears in the failure message.
struct Row {
    const char* name;
    const char* key;
    ValueKind kind;
    // Each entry holds the pointer events of one frame, the text expected from the key in that
    // frame, and optionally an action with the stage it runs at. A post is applied at the next
    // tick, so the effect of a frame's events shows up in the text of the entry after it.
    std::vector<ScriptFrame> frames;
};

// Plays each row in a scene of its own, so no held key or finger carries over. `c` is taken by
// reference because the actions in the rows captured the caller's object: they were written before
// any control existed and read its pointers when they run.
void RunRows(Controls& c, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        testing_ui::UiScene scene;
        // This must come before RunScript; until then `c` is empty or still points into the
        // previous row's scene, which is gone.
        c = Build(scene);
        EXPECT_EQ(RunScript(scene, row.key, row.kind, row.frames), Expected(row.frames)) << row.name;
    }
}

// The centre of the "Fire" button, which reaches 40 pixels to each side, so the second finger at
// (110, 100) in later rows hits it too.
constexpr Vec2 OnFire{100, 100};
// Short names for the tables: Bool values read as true or false, Float as one number, Axis as a
// pair.
constexpr ValueKind Bool = ValueKind::Bool;
constexpr ValueKind Float = ValueKind::Float;
constexpr ValueKind Axis = ValueKind::Vec2;

} // namespace

// A press and release in one frame must not cancel out. The press is shown for one frame and the
// release in the next, although the finger is long gone by then.
TEST(PressAndRelease, ATapWithinOneFrameIsSeenOnceDownAndOnceUp) {
    Controls c;
    // With taps in two frames running, the second press arrives while the first is being shown. It
    // waits until the first release has been seen, so the key goes down, up, down, up over four
    // frames instead of merging. The stick needs no drag: pressing 50 pixels right of its centre
    // already gives 50 / 100 = 0.5.
    const std::vector<Row> rows = {
        {"button: finger down and up in one frame", "Fire", Bool,
         {{{Down(1, OnFire), Up(1, OnFire)}, "-"}, {{}, "down held true"}, {{}, "up false"}, {{}, "-"}}},
        {"button: mouse press and release in one batch", "Fire", Bool,
         {{{MouseDown(OnFire), MouseUp(OnFire)}, "-"}, {{}, "down held true"}, {{}, "up false"}, {{}, "-"}}},
        {"button: taps in two frames running", "Fire", Bool,
         {{{Down(1, OnFire), Up(1, OnFire)}, "-"},
          {{Down(2, OnFire), Up(2, OnFire)}, "down held true"},
          {{}, "up false"},
          {{}, "down held true"},
          {{}, "up false"}}},
        {"position pad", "Mouse", Axis,
         {{{Down(1, {420, 310}), Up(1, {420, 310})}, "-"}, {{}, "held (420, 310)"}, {{}, "up (0, 0)"}, {{}, "-"}}},
        {"touch pad", "Rotate", Axis,
         {{{Down(1, {400, 600}), Up(1, {400, 600})}, "-"}, {{}, "held (0, 0)"}, {{}, "up (0, 0)"}, {{}, "-"}}},
        {"stick tapped half way right", "Move", Axis,
         {{{Down(1, {850, 300}), Up(1, {850, 300})}, "-"}, {{}, "held (0.5, 0)"}, {{}, "up (0, 0)"}, {{}, "-"}}},
    };
    RunRows(c, rows);
}

// Disables or hides a control in a frame in which it has a press or value on its way. That post
// must still be seen for one frame, with the release following it and not replacing it.
TEST(PressAndRelease, AReleaseInTheFrameOfAPostIsAppliedAtTheNextTick) {
    Controls c;
    // No finger is lifted in these rows, so every release comes from the action. An action without
    // a stage runs after the button's early update but before the pads' late update;
    // FrameStage::Layout falls after the late update. The position pad gives the same result
    // either way, so a press that had not been posted yet is not lost.
    const std::vector<Row> rows = {
        {"button disabled after its early update posted the press", "Fire", Bool,
         {{{Down(1, OnFire)}, "-", [&] { c.fire->SetEnabled(false); }},
          {{}, "down held true"},
          {{}, "up false"},
          {{}, "-"}}},
        {"position pad disabled after its late update posted", "Mouse", Axis,
         {{{Down(1, {420, 310})}, "-", [&] { c.mouse->SetEnabled(false); }, FrameStage::Layout},
          {{}, "held (420, 310)"},
          {{}, "up (0, 0)"},
          {{}, "-"}}},
        {"position pad disabled in the frame it was pressed, before it posted", "Mouse", Axis,
         {{{Down(1, {420, 310})}, "-", [&] { c.mouse->SetEnabled(false); }},
          {{}, "held (420, 310)"},
          {{}, "up (0, 0)"},
          {{}, "-"}}},
        {"four-direction stick hidden after its late update posted", "Up", Float,
         {{{Down(1, {1100, 300})}, "-"},
          {{Move(1, {1100, 350})}, "held 0", [&] { c.four->Owner().SetActive(false); }, FrameStage::Layout},
          {{}, "held 0.35355338"},
          {{}, "up 0"},
          {{}, "-"}}},
    };
    RunRows(c, rows);
}

// The sticks post through child controls with keys of their own, so ending the stick's press has
// to release those keys as well, whether by lifting, disabling or destroying.
TEST(PressAndRelease, JoystickChildKeysReleaseWhenTheStickDoes) {
    Controls c;
    // The press at the centre gives 0, and the move 50 pixels up gives 0.5 x 0.70710677 =
    // 0.35355338 a frame later. Left stays at 0 but still counts as held, so it needs its release
    // too. After Destroy the key is held one frame longer than after SetEnabled(false).
    const std::vector<Row> rows = {
        {"four-direction stick let go: Up", "Up", Float,
         {{{Down(1, {1100, 300})}, "-"},
          {{Move(1, {1100, 350})}, "held 0"},
          {{Up(1, {1100, 350})}, "held 0.35355338"},
          {{}, "up 0"},
          {{}, "-"}}},
        {"four-direction stick let go: Left, the game's place key", "Left", Float,
         {{{Down(1, {1100, 300})}, "-"}, {{Move(1, {1100, 350})}, "held 0"}, {{Up(1, {1100, 350})}, "held 0"}, {{}, "up 0"}}},
        {"four-direction stick disabled while held", "Up", Float,
         {{{Down(1, {1100, 300})}, "-"},
          {{Move(1, {1100, 350})}, "held 0"},
          {{}, "held 0.35355338", [&] { c.four->SetEnabled(false); }},
          {{}, "up 0"},
          {{}, "-"}}},
        {"four-direction stick destroyed while held", "Up", Float,
         {{{Down(1, {1100, 300})}, "-"},
          {{Move(1, {1100, 350})}, "held 0"},
          {{}, "held 0.35355338", [&] { c.four->Owner().World().Destroy(c.four->Owner()); }},
          {{}, "held 0.35355338"},
          {{}, "up 0"}}},
        {"two-axis stick let go: Horizontal", "Horizontal", Float,
         {{{Down(1, {1100, 600})}, "-"}, {{Move(1, {1050, 600})}, "held 0"}, {{Up(1, {1050, 600})}, "held -0.5"}, {{}, "up 0"}}},
    };
    RunRows(c, rows);
}

// Buttons and axis buttons stay held until the last pointer on them is gone, whichever one came
// first. Sticks and pads follow the finger that pressed first and ignore a second one completely.
TEST(PressAndRelease, EachControlFollowsThePointerThatStartedItsPress) {
    Controls c;
    // "down" appears once in each button row: a further finger or mouse button neither presses
    // again nor releases early. On the stick, the second finger at (800, 400) would give (0, 1),
    // yet the value stays (0.5, 0) until finger 1 moves. On the touch pad, finger 2 moves by -20
    // in the same frame as finger 1 by (10, -4), and the result is (1, -0.4) from finger 1 alone.
    const std::vector<Row> rows = {
        {"button: a second finger presses and lifts", "Fire", Bool,
         {{{Down(1, OnFire)}, "-"},
          {{Down(2, {110, 100})}, "down held true"},
          {{Up(2, {110, 100})}, "held"},
          {{}, "held"},
          {{Up(1, OnFire)}, "held"},
          {{}, "up false"}}},
        {"button: the first finger lifts while a second holds", "Fire", Bool,
         {{{Down(1, OnFire)}, "-"},
          {{Down(2, {110, 100})}, "down held true"},
          {{Up(1, OnFire)}, "held"},
          {{}, "held"},
          {{Up(2, {110, 100})}, "held"},
          {{}, "up false"}}},
        {"button: left held, right clicked", "Fire", Bool,
         {{{MouseDown(OnFire)}, "-"},
          {{MouseDown(OnFire, MouseButton::Right)}, "down held true"},
          {{MouseUp(OnFire, MouseButton::Right)}, "held"},
          {{}, "held"},
          {{MouseUp(OnFire)}, "held"},
          {{}, "up false"}}},
        {"axis button: a second finger presses and lifts", "Zoom", Float,
         {{{Down(1, {600, 100})}, "-"},
          {{Down(2, {610, 100})}, "held 1"},
          {{Up(2, {610, 100})}, "held 1"},
          {{}, "held 1"},
          {{Up(1, {600, 100})}, "held 1"},
          {{}, "up 0"}}},
        {"stick: a second finger presses, drags and lifts", "Move", Axis,
         {{{Down(1, {850, 300})}, "-"},
          {{Down(2, {800, 350})}, "held (0.5, 0)"},
          {{Move(2, {800, 400})}, "held (0.5, 0)"},
          {{Up(2, {800, 400})}, "held (0.5, 0)"},
          {{Move(1, {800, 250})}, "held (0.5, 0)"},
          {{Up(1, {800, 250})}, "held (0, -0.5)"},
          {{}, "up (0, 0)"}}},
        {"position pad: a second finger presses, drags and lifts", "Mouse", Axis,
         {{{Down(1, {420, 310})}, "-"},
          {{Down(2, {380, 280})}, "held (420, 310)"},
          {{Move(2, {390, 290})}, "held (420, 310)"},
          {{Up(2, {390, 290})}, "held (420, 310)"},
          {{Move(1, {430, 320})}, "held (420, 310)"},
          {{}, "held (430, 320)"}}},
        {"touch pad: only the first finger's movement counts", "Rotate", Axis,
         {{{Down(1, {400, 600})}, "-"},
          {{Down(2, {350, 600})}, "held (0, 0)"},
          {{Move(2, {330, 600}), Move(1, {410, 596})}, "held (0, 0)"},
          {{Up(2, {330, 600})}, "held (1, -0.4)"},
          {{}, "held (0, 0)"}}},
    };
    RunRows(c, rows);
}

// Calls the button's handlers directly, as code would, and takes away its interactability during a
// press.
TEST(PressAndRelease, AClickIsAPressThenAReleaseAndLosingInteractabilityReleases) {
    Controls c;
    // The actions capture both events by reference, so they are declared here, where they outlive
    // the run of the rows. A default event acts as a left click.
    engine::PointerEventData left;
    engine::PointerEventData right;
    right.button = MouseButton::Right;
    // A click from code shows up one frame later than a finger tap, because the action runs after
    // the button's early update of that frame. Made non-interactable, the button releases at once
    // with the finger still on it; the later lift adds no second release, and a new press is
    // ignored.
    const std::vector<Row> rows = {
        {"click from code", "Fire", Bool,
         {{{}, "-", [&] { c.fire->OnPointerClick(left); }}, {{}, "-"}, {{}, "down held true"}, {{}, "up false"}, {{}, "-"}}},
        {"submit from code", "Fire", Bool,
         {{{}, "-", [&] { c.fire->OnSubmit(); }}, {{}, "-"}, {{}, "down held true"}, {{}, "up false"}, {{}, "-"}}},
        {"a click of the right button does nothing", "Fire", Bool,
         {{{}, "-", [&] { c.fire->OnPointerClick(right); }}, {{}, "-"}, {{}, "-"}}},
        {"a click while a finger holds it leaves it held", "Fire", Bool,
         {{{Down(1, OnFire)}, "-"},
          {{}, "down held true", [&] { c.fire->OnPointerClick(left); }},
          {{}, "held"},
          {{Up(1, OnFire)}, "held"},
          {{}, "up false"}}},
        {"made non-interactable while held", "Fire", Bool,
         {{{Down(1, OnFire)}, "-"},
          {{}, "down held true", [&] { c.fire->SetInteractable(false); }},
          {{}, "up false"},
          {{Up(1, OnFire)}, "-"},
          {{Down(1, OnFire)}, "-"},
          {{}, "-"}}},
    };
    RunRows(c, rows);
}
