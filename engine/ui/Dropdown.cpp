/*
 * Keeps a list of option strings with one selected index, and builds a temporary list of buttons
 * to choose from. Selection changes go through Set, which clamps the index, refreshes the caption
 * and raises the event if asked to. Show creates the list under the canvas root and Hide destroys
 * it; the `list` reference doubles as the open flag. Options from a function are made again in
 * LateUpdate when the language generation has moved on.
 */
#include "engine/ui/Dropdown.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Language.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NavigationScope.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

// Drops any option function, so a fixed list isn't replaced at the next change of language. The
// selection is fitted to the new list and listeners hear of a change: index 4 with three new
// options becomes 2, and -1 becomes 0.
void Dropdown::SetOptions(std::vector<std::string> value_) {
    optionMaker = nullptr;
    options = std::move(value_);
    Set(options.empty() ? -1 : std::clamp(value, 0, int(options.size()) - 1), true);
    RefreshShownValue();
}

void Dropdown::SetOptions(std::function<std::vector<std::string>()> make) {
    SetOptions(make ? make() : std::vector<std::string>());
    // Stored after the call above, because the vector overload clears optionMaker.
    optionMaker = std::move(make);
    madeForLanguage = LanguageGeneration();
}

void Dropdown::LateUpdate() {
    if (!optionMaker || madeForLanguage == LanguageGeneration()) return;
    madeForLanguage = LanguageGeneration();
    // Read before Hide, which clears the open flag. An open list holds texts in the old language,
    // so it is closed and built anew.
    const bool open = IsExpanded();
    Hide();
    options = optionMaker();
    // Raises no event, since the texts have changed and not the user's choice.
    Set(value, false);
    RefreshShownValue();
    if (open) Show();
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

// With three options and index 2 selected, a request for 7 is clamped to 2 and raises nothing. No
// options gives -1, which the caption shows as an empty string.
void Dropdown::Set(int index, bool notify) {
    const int clamped = options.empty() ? -1 : std::clamp(index, 0, int(options.size()) - 1);
    const bool changed = clamped != value;
    value = clamped;
    RefreshShownValue();
    if (changed && notify) OnValueChanged.Invoke(value);
}

void Dropdown::SetCaptionText(Text* text) {
    caption = text;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (caption) caption->SetText(value >= 0 ? options[std::size_t(value)] : std::string());
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (!e.IsPrimary() || !Interactable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Submit() {
    if (!Interactable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

// Returns true even at either end of the options or when nothing can change, so the FocusNavigator
// doesn't move the focus away on Left or Right.
bool Dropdown::Adjust(int step) {
    if (Interactable() && !options.empty()) SetValue(value + step);
    return true;
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    const RectTransform* own = Owner().GetComponent<RectTransform>();
    if (!canvas || !own) return;
    RectTransform& root = canvas->Rect();
    const UiRect r = own->Rect();
    // The list hangs from the dropdown's bottom-left corner, in the canvas root's space.
    const Vec3 world = Owner().transform.TransformPoint({r.x, r.y, 0});
    const Vec3 corner = root.Owner().transform.InverseTransformPoint(world);
    const float width = r.width;

    // It opens upwards, from the top-left corner, when there is no room below.
    const float height = itemHeight * float(options.size());
    const UiRect screen = root.Rect();
    // Opens upwards if the list would pass the bottom edge and fits above; if neither side has
    // room it hangs down. With the canvas from -360 to 360, corner.y -340, a box 40 high and a
    // list 200 high, the bottom would be -540 while the top would be -100, so it goes up.
    const bool upwards = corner.y - height < screen.y && corner.y + r.height + height <= screen.y + screen.height;
    RectTransform& listRect = RectTransform::CreateObject("Dropdown List", root);
    if (upwards)
        listRect.Place({0.5f, 0.5f}, {corner.x, corner.y + r.height}, {width, height}, {0.0f, 0.0f});
    else
        listRect.Place({0.5f, 0.5f}, {corner.x, corner.y}, {width, height}, {0.0f, 1.0f});
    listRect.Owner().AddComponent<UiImage>().SetColor({0.16f, 0.17f, 0.2f, 1.0f});
    list = &listRect.Owner();

    // The callbacks below hold this reference and test it, in case the dropdown is gone when they
    // run.
    Ref<Dropdown> self(this);
    // The keyboard moves through the options while the list is open; Escape closes it.
    auto& scope = listRect.Owner().AddComponent<NavigationScope>();
    scope.onCancel = [self] {
        if (self) self->Hide();
    };
    for (std::size_t i = 0; i < options.size(); ++i) {
        RectTransform& item = RectTransform::CreateObject("Item " + std::to_string(i), listRect);
        // Items stack downwards from the list's top: at a height of 40, item 2 sits at -80.
        item.Place({0.0f, 1.0f}, {0.0f, -itemHeight * float(i)}, {width, itemHeight}, {0.0f, 1.0f});
        auto& bg = item.Owner().AddComponent<UiImage>();
        bg.SetColor(int(i) == value ? Rgba{0.3f, 0.45f, 0.7f, 1.0f} : Rgba{0.22f, 0.23f, 0.27f, 1.0f});
        auto& button = item.Owner().AddComponent<Button>();
        // The keyboard starts on the selected option instead of the first one.
        if (int(i) == value) scope.firstFocus = &button;
        const int index = int(i);
        button.OnClick.Add([self, index] {
            if (!self) return;
            self->SetValue(index);
            self->Hide();
        });
        RectTransform& label = RectTransform::CreateObject("Label", item);
        label.Stretch(12, 0, 8, 0);
        auto& text = label.Owner().AddComponent<Text>();
        text.SetText(options[i]);
        text.SetFontSize(caption ? caption->FontSize() : 20);
    }
}

void Dropdown::Hide() {
    if (!list) return;
    World().Destroy(*list);
    // Cleared here so IsExpanded is false at once and a second Hide does nothing.
    list = nullptr;
}

} // namespace engine
