/*
 * Feeds finger and mouse input into a test scene frame by frame and checks which object receives
 * which event. Input given between two Frame calls is handled together by the next one, so the
 * place of a Frame call decides which steps share a delta. Recorder components write what reaches
 * them into the fixture's log, with -1 as the mouse's pointer id and fingers numbered from 0. The
 * tests for buttons, sliders and dropdowns look at the control's state, look or callback instead.
 */
#include "UiTestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_ui::UiScene;

namespace {

// Writes down every pointer event it receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Not owned, and written to without a check, so it has to be set before the first event
    // arrives; Target does that.
    std::vector<std::string>* log = nullptr;
    void Write(const char* what, const PointerEventData& e) {
        log->push_back(fmt::format("{} {} {} ({},{})", Owner().Name(), what, e.pointerId, e.delta.x, e.delta.y));
    }
    void OnPointerDown(PointerEventData& e) override { Write("down", e); }
    void OnPointerUp(PointerEventData& e) override { Write("up", e); }
    void OnPointerClick(PointerEventData& e) override { Write("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Write("begin", e); }
    void OnDrag(PointerEventData& e) override { Write("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Write("end", e); }
};

} // namespace

struct EventSystemTest : ::testing::Test {
    UiScene scene;
    std::vector<std::string> log;
    // Objects made later lie on top of earlier ones, so the order of the Target calls matters
    // where they overlap.
    Recorder& Target(const std::string& name, Vec2 centre, Vec2 size = {100, 100}) {
        auto& r = scene.Rect(name, centre, size).Owner().AddComponent<Recorder>();
        r.log = &log;
        return r;
    }
};

TEST_F(EventSystemTest, TwoFingersAreRoutedToWhatEachPressedWithTheirOwnIds) {
    Target("A", {100, 100});
    Target("B", {400, 100});
    // Device ids can be any number. The event system hands out its own from 0 in the order of the
    // presses, so 9001 becomes 0 and 42 becomes 1.
    scene.FingerDown(9001, {100, 100});
    scene.FingerDown(42, {400, 100});
    scene.Frame();
    scene.FingerMove(9001, {130, 90}); // A's finger leaves A while dragging
    scene.Frame();
    // B's finger goes up while A's is still dragging; the log shows that this neither ends A's
    // drag nor changes its id.
    scene.FingerUp(42, {400, 100});
    scene.Frame();
    // A reaches from 50 to 150 both ways, so (130,90) is still over it. The release therefore
    // counts as a click even after a drag, and the end of the drag comes after the click.
    scene.FingerUp(9001, {130, 90});
    scene.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A down 0 (0,0)", "B down 1 (0,0)", "A begin 0 (30,-10)", "A drag 0 (30,-10)",
                                             "B up 1 (0,0)", "B click 1 (0,0)", "A up 0 (0,0)", "A click 0 (0,0)",
                                             "A end 0 (0,0)"}));
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverTheObjectThatTookThePress) {
    Target("A", {100, 100});
    Target("B", {400, 100});
    // Moving there in a frame of its own makes the press that follows arrive with a delta of
    // (0,0).
    scene.MouseMove({100, 100});
    scene.Frame();
    scene.MouseDown({100, 100});
    scene.Frame();
    // The jump to B and the release fall in one frame. The move is handled first, so A gets the
    // beginning of a drag and a drag before the up, all with the delta of 300.
    scene.MouseUp({400, 100});
    scene.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A down -1 (0,0)", "A begin -1 (300,0)", "A drag -1 (300,0)", "A up -1 (300,0)",
                                             "A end -1 (300,0)"}))
        << "the up goes to A, which took the down; B gets nothing and nobody is clicked";
}

TEST_F(EventSystemTest, TheTopmostRaycastTargetTakesThePressAndEventsBubbleToParents) {
    Recorder& back = Target("Back", {200, 200}, {300, 300});
    Target("Front", {200, 200}, {50, 50});
    auto* backRect = back.Owner().GetComponent<RectTransform>();
    // A text over Front is not a raycast target; an image without handlers passes the press up.
    scene.Rect("Label", {0, 0}, {40, 40}, backRect, false).Owner().AddComponent<Text>().SetText("x");
    // Children are placed from the parent's centre, so this one lies around (200 - 100, 200 - 100)
    // = (100,100), where the second press lands.
    scene.Rect("Plain", {-100, -100}, {40, 40}, backRect);
    scene.MouseMove({200, 200});
    scene.Frame();
    scene.MouseDown({200, 200});
    // Press and release within one frame still arrive as down, up and click; a quick click isn't
    // lost on a slow frame.
    scene.MouseUp({200, 200});
    scene.Frame();
    scene.MouseMove({100, 100});
    scene.Frame();
    scene.MouseDown({100, 100});
    scene.MouseUp({100, 100});
    scene.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Front down -1 (0,0)", "Front up -1 (0,0)", "Front click -1 (0,0)",
                                             "Back down -1 (0,0)", "Back up -1 (0,0)", "Back click -1 (0,0)"}));
}

TEST_F(EventSystemTest, OnlyThePrimaryButtonClicksAButton) {
    auto& r = scene.Rect("Button", {100, 100}, {100, 40});
    auto& button = r.Owner().AddComponent<Button>();
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    scene.MouseDown({100, 100}, MouseButton::Right);
    scene.MouseUp({100, 100}, MouseButton::Right);
    scene.Frame();
    EXPECT_EQ(clicks, 0);
    scene.MouseDown({100, 100});
    scene.Frame();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_NE(r.Owner().GetComponent<UiImage>()->Tint(), Rgba::White()) << "the pressed look";
    // Remembered because letting go doesn't lead straight back to white: the mouse is still over
    // the button, which then shows its highlighted look until the mouse moves away.
    const Rgba pressedLook = r.Owner().GetComponent<UiImage>()->Tint();
    scene.MouseUp({100, 100});
    scene.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(r.Owner().GetComponent<UiImage>()->Tint(), pressedLook) << "let go";
    scene.MouseMove({400, 400});
    scene.Frame();
    EXPECT_EQ(r.Owner().GetComponent<UiImage>()->Tint(), Rgba::White()) << "the mouse gone: the normal look";
}

TEST_F(EventSystemTest, TheMouseOverAButtonHighlightsItUntilItLeaves) {
    auto& a = scene.Rect("A", {100, 100}, {100, 40});
    auto& b = scene.Rect("B", {300, 100}, {100, 40});
    auto& buttonA = a.Owner().AddComponent<Button>();
    auto& buttonB = b.Owner().AddComponent<Button>();
    auto tint = [](RectTransform& r) { return r.Owner().GetComponent<UiImage>()->Tint(); };
    scene.MouseMove({100, 100});
    scene.Frame();
    EXPECT_TRUE(buttonA.IsHovered());
    // White is already 1, so a lighter tint has to go above 1.
    EXPECT_GT(tint(a).r, 1.0f) << "a lighter look while the mouse is over it";
    EXPECT_EQ(tint(b), Rgba::White());
    EXPECT_EQ(scene.events->Hovered(), &a.Owner());
    scene.MouseMove({300, 100});
    scene.Frame();
    EXPECT_FALSE(buttonA.IsHovered());
    EXPECT_TRUE(buttonB.IsHovered());
    EXPECT_EQ(tint(a), Rgba::White()) << "the look goes with the mouse";
    // No frame runs between this and the check, so the disabled look has to show at once.
    buttonB.SetInteractable(false);
    EXPECT_LT(tint(b).a, 1.0f) << "a disabled button shows disabled, hovered or not";
    // The position stays over B. Hovering has to end because the mouse is absent, not because it
    // moved.
    scene.Then([](DeviceInput& in) { in.SetMousePresent(false); });
    scene.Frame();
    EXPECT_FALSE(buttonB.IsHovered()) << "the mouse left the window";
}

TEST_F(EventSystemTest, SliderFollowsThePointerWithinItsRangeInWholeNumbers) {
    // Centred on 300 and 200 wide, the slider runs from x 200 to 400, so 250 is a quarter of the
    // way.
    auto& r = scene.Rect("Slider", {300, 100}, {200, 20});
    auto& slider = r.Owner().AddComponent<Slider>();
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    std::vector<float> seen;
    slider.OnValueChanged.Add([&](float v) { seen.push_back(v); });
    scene.FingerDown(1, {250, 100}); // a quarter along: 2.5 rounds to even
    scene.Frame();
    scene.FingerMove(1, {500, 100}); // beyond the end
    scene.Frame();
    scene.FingerUp(1, {500, 100});
    scene.Frame();
    // The press alone sets a value, without a move. A position beyond the end is held at 10, and
    // the release there reports nothing more because the value stays the same.
    EXPECT_EQ(seen, (std::vector<float>{2, 10}));
    EXPECT_EQ(slider.Value(), 10);
}

TEST_F(EventSystemTest, DropdownOpensItsListAndAClickOnAnOptionSelectsIt) {
    // The box reaches from y 380 to 420, so the list starts at 380 and the third option's centre
    // is 380 - 80 - 20 = 280.
    auto& r = scene.Rect("Dropdown", {300, 400}, {200, 40});
    auto& dropdown = r.Owner().AddComponent<Dropdown>();
    dropdown.SetOptions({"两人", "三人", "四人"});
    // Not a valid option, so the check below can't pass unless the callback ran.
    int changed = -1;
    dropdown.OnValueChanged.Add([&](int v) { changed = v; });
    EXPECT_EQ(dropdown.Value(), 0);
    scene.MouseDown({300, 400});
    scene.MouseUp({300, 400});
    scene.Frame();
    ASSERT_TRUE(dropdown.IsExpanded());
    // The list hangs below the dropdown, 40 units per option: the third option's centre.
    scene.MouseDown({300, 380 - 40 * 2 - 20});
    scene.MouseUp({300, 380 - 40 * 2 - 20});
    scene.Frame();
    EXPECT_EQ(changed, 2);
    EXPECT_FALSE(dropdown.IsExpanded());
}

TEST_F(EventSystemTest, AMouseButtonLetGoOutsideTheWindowStillReleasesWhatItPressed) {
    Target("A", {100, 100});
    struct Case {
        const char* name;
        // One function for each frame: what it does to the input is handled together.
        std::vector<std::function<void(DeviceInput&)>> frames;
        std::vector<std::string> log;
    };
    // In the first case the mouse is already absent when the button goes up, yet A must get its up
    // and the end of its drag or it would stay pressed. There is no click, as x -40 is outside A.
    // In the second the button goes down while the mouse is absent, so its release does nothing,
    // even though the mouse comes back right over A.
    const Case cases[] = {
        {"pressed inside, let go outside",
         {[](DeviceInput& in) { in.MoveMouse({100, 100}); },
          [](DeviceInput& in) { in.PressMouseButton(MouseButton::Left); },
          [](DeviceInput& in) {
              in.MoveMouse({-40, 100});
              in.SetMousePresent(false);
              in.ReleaseMouseButton(MouseButton::Left);
          },
          [](DeviceInput& in) { in.SetMousePresent(true); }},
         {"A down -1 (0,0)", "A begin -1 (-140,0)", "A drag -1 (-140,0)", "A up -1 (-140,0)", "A end -1 (-140,0)"}},
        {"pressed outside: nothing",
         {[](DeviceInput& in) { in.SetMousePresent(false); in.MoveMouse({100, 100}); },
          [](DeviceInput& in) { in.PressMouseButton(MouseButton::Left); },
          [](DeviceInput& in) { in.ReleaseMouseButton(MouseButton::Left); in.SetMousePresent(true); }},
         {}},
    };
    for (const Case& c : cases) {
        // The cases share one scene, and the mouse stays where the last case left it.
        log.clear();
        for (const auto& f : c.frames) {
            scene.Then(f);
            scene.Frame();
        }
        EXPECT_EQ(log, c.log) << c.name;
    }
}
