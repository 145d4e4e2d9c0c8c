// The keyboard in the UI: the focus in the navigation scope on top, Tab and the arrows, Enter,
// Space and Escape, and the mouse moving the focus.
#include "UiTestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/NavigationScope.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_ui::UiScene;

namespace {

struct FocusNavigatorTest : ::testing::Test {
    UiScene scene;
    std::vector<std::string> clicks;

    Button& MakeButton(const std::string& name, Vec2 at, RectTransform* parent = nullptr) {
        auto& button = scene.Rect(name, at, {100, 40}, parent).Owner().AddComponent<Button>();
        button.OnClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }
    // Press and release take a frame each, so calling this twice with the same key gives two
    // separate presses. Shift goes down before the key and up after it, so that it is held for the
    // whole press.
    void Key(KeyCode key, bool shift = false) {
        scene.Then([=](DeviceInput& in) {
            if (shift) in.PressKey(KeyCode::LeftShift);
            in.PressKey(key);
        });
        scene.Frame();
        scene.Then([=](DeviceInput& in) {
            in.ReleaseKey(key);
            if (shift) in.ReleaseKey(KeyCode::LeftShift);
        });
        scene.Frame();
    }
    // Null when nothing has the focus.
    Selectable* Focused() { return scene.events->Navigator().Focused(); }
};

} // namespace

TEST_F(FocusNavigatorTest, TabAndTheArrowsWalkTheScopeAndEnterOrSpaceClicks) {
    RectTransform& panel = scene.Rect("Panel", {640, 360}, {600, 400});
    panel.Owner().AddComponent<NavigationScope>();
    // The controls are made from top to bottom, so creation order and position agree, and the walk
    // expected below fits both.
    Button& a = MakeButton("A", {0, 100}, &panel);
    Button& off = MakeButton("Off", {0, 50}, &panel);
    off.SetInteractable(false);
    auto& slider = scene.Rect("Slider", {0, 0}, {200, 20}, &panel).Owner().AddComponent<Slider>();
    slider.SetRange(2, 4);
    slider.SetWholeNumbers(true);
    Button& b = MakeButton("B", {0, -100}, &panel);
    Button& outside = MakeButton("Outside", {100, 600}); // not in the scope
    scene.Frame();
    EXPECT_EQ(Focused(), &a) << "the scope's first selectable";
    EXPECT_TRUE(a.IsFocused());
    EXPECT_GT(a.TargetGraphic()->Tint().r, 1.0f) << "the focused control shows the highlighted look";

    struct Step {
        KeyCode key;
        bool shift;
        Selectable* then;
        const char* why;
    };
    // One continuous walk, not separate cases: each step starts from the focus the last one left,
    // beginning at A. It has to end on the slider, because the checks after the loop go on from
    // there.
    const Step steps[] = {
        {KeyCode::Tab, false, &slider, "a control that is not interactable is passed over"},
        {KeyCode::Tab, false, &b, "next"},
        {KeyCode::Tab, false, &a, "wraps round; the control outside the scope is never visited"},
        {KeyCode::Tab, true, &b, "Shift+Tab goes back, wrapping"},
        {KeyCode::UpArrow, false, &slider, "Up is back"},
        {KeyCode::DownArrow, false, &b, "Down is next"},
        {KeyCode::LeftArrow, false, &slider, "Left on a button moves back"},
    };
    for (const Step& s : steps) {
        Key(s.key, s.shift);
        EXPECT_EQ(Focused(), s.then) << s.why;
    }
    EXPECT_FALSE(a.IsFocused()) << "one focus at a time";
    // Left and Right belong to the slider while it has the focus. Its value starts at 2, the low
    // end of its range, and one key press moves it by a whole 1.
    Key(KeyCode::RightArrow);
    EXPECT_EQ(slider.Value(), 3.0f) << "Right on a slider steps its value";
    EXPECT_EQ(Focused(), &slider) << "and keeps the focus there";
    Key(KeyCode::LeftArrow);
    // The first Left goes from 3 to 2; the second would go below the range and changes nothing.
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(slider.Value(), 2.0f) << "within its range";
    // Up and Down still move the focus on a slider, so this leads on to B, which then gets both
    // clicks.
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    Key(KeyCode::Space);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "B"})) << "Enter and Space click the focused button";
    (void)outside;
}

TEST_F(FocusNavigatorTest, TheScopeOnTopHoldsTheFocusAndGivesItBackWhenItGoes) {
    RectTransform& menu = scene.Rect("Menu", {640, 360}, {600, 400});
    menu.Owner().AddComponent<NavigationScope>();
    MakeButton("First", {0, 100}, &menu);
    Button& second = MakeButton("Second", {0, 0}, &menu);
    RectTransform& dialog = scene.Rect("Dialog", {640, 360}, {300, 200}); // later: drawn on top
    auto& dialogScope = dialog.Owner().AddComponent<NavigationScope>();
    Button& no = MakeButton("No", {-60, 0}, &dialog);
    Button& yes = MakeButton("Yes", {60, 0}, &dialog);
    int cancels = 0;
    dialogScope.onCancel = [&] { ++cancels; };
    // Overrides the usual choice of the first selectable, which would be No.
    dialogScope.firstFocus = &yes;
    // Hidden at first, so that the menu is on top and can get a focus of its own to come back to.
    dialog.Owner().SetActive(false);
    scene.Frame();
    // Moves from First to Second. Without this step, giving the focus back couldn't be told from
    // starting again at the first button.
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), &second);

    dialog.Owner().SetActive(true);
    // The focus follows a change of scope in the next frame, not inside SetActive.
    scene.Frame();
    EXPECT_EQ(Focused(), &yes) << "the dialog on top: its first focus";
    EXPECT_FALSE(second.IsFocused());
    // Yes is the dialog's last button, so Tab wraps round to No instead of going on into the menu.
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), &no) << "Tab stays within the dialog";
    Key(KeyCode::Escape);
    EXPECT_EQ(cancels, 1) << "Escape is the dialog's cancel";
    dialog.Owner().SetActive(false);
    scene.Frame();
    EXPECT_EQ(Focused(), &second) << "back to what the menu had";
    Key(KeyCode::Escape); // the menu has no cancel: nothing happens
    EXPECT_EQ(cancels, 1);

    menu.Owner().SetActive(false);
    scene.Frame();
    EXPECT_EQ(Focused(), nullptr) << "no scope, no focus";
    Key(KeyCode::Return);
    // The list covers the whole test: Tab and Escape haven't clicked anything either.
    EXPECT_TRUE(clicks.empty()) << "and the keys do nothing";
}

TEST_F(FocusNavigatorTest, TheMouseMovesTheFocusWithinTheScope) {
    RectTransform& panel = scene.Rect("Panel", {640, 360}, {600, 400});
    panel.Owner().AddComponent<NavigationScope>();
    MakeButton("A", {0, 100}, &panel);
    Button& b = MakeButton("B", {0, -100}, &panel);
    scene.Frame();
    // B's centre on the screen: the panel's (640,360) plus B's (0,-100). Moving there is enough to
    // take the focus from A; no press is needed.
    scene.MouseMove({640, 260});
    scene.Frame();
    EXPECT_EQ(Focused(), &b) << "the highlighted button is the one Enter clicks";
    // Outside the panel, which starts at x 340 and y 160, so nothing in it is under the mouse.
    scene.MouseMove({5, 5});
    scene.Frame();
    EXPECT_EQ(Focused(), &b) << "leaving keeps the focus";
    Key(KeyCode::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
}

TEST_F(FocusNavigatorTest, AnOpenDropDownListTakesTheKeysAndEscapeClosesIt) {
    RectTransform& panel = scene.Rect("Panel", {640, 360}, {600, 400});
    panel.Owner().AddComponent<NavigationScope>();
    RectTransform& box = scene.Rect("List", {0, 100}, {200, 40}, &panel);
    // Made before the button, so it is the scope's first selectable and starts with the focus.
    auto& list = box.Owner().AddComponent<Dropdown>();
    list.SetOptions({"one", "two", "three"});
    list.SetValue(1);
    MakeButton("After", {0, -100}, &panel);
    scene.Frame();
    ASSERT_EQ(Focused(), &list);
    Key(KeyCode::RightArrow);
    EXPECT_EQ(list.Value(), 2) << "Right picks the next option without opening the list";
    EXPECT_FALSE(list.IsExpanded());
    Key(KeyCode::Return);
    ASSERT_TRUE(list.IsExpanded()) << "Enter opens it";
    ASSERT_NE(Focused(), nullptr);
    // Items are numbered from 0 like the values, so "Item 2" is the option "three".
    EXPECT_EQ(Focused()->Owner().Name(), "Item 2") << "the chosen option has the focus";
    // Moves within the open list, from Item 2 to Item 1. The value changes when Enter picks the
    // item.
    Key(KeyCode::UpArrow);
    Key(KeyCode::Return);
    EXPECT_FALSE(list.IsExpanded());
    EXPECT_EQ(list.Value(), 1) << "Enter picks the focused option";
    scene.Frame();
    EXPECT_EQ(Focused(), &list) << "the focus comes back to the list's box";
    // Space opens the list as Enter does. It is then left with Escape, and the value must still be
    // 1, as nothing was picked.
    Key(KeyCode::Space);
    ASSERT_TRUE(list.IsExpanded());
    Key(KeyCode::Escape);
    EXPECT_FALSE(list.IsExpanded()) << "Escape closes the list";
    EXPECT_EQ(list.Value(), 1);
}
