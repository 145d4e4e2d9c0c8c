/*
 * Builds the settings canvas and keeps its controls in step with the shared GameSettings. Data
 * runs two ways: a control's callback passes a small edit to GameSettings::Change, and a refresher
 * stored in the panel reads the settings back into the control. Refresh runs the refreshers when
 * the panel opens and on each LateUpdate, setting values without notifying so that showing a value
 * does not write it back. Build has to run first, since it fills both the overlay reference and
 * the refreshers; Open and Close then just switch the overlay, while the canvas object stays
 * active.
 */
#include "ui/SettingsPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Language.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/NavigationScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/GameSettings.h"
#include "ui/ScreenKit.h"
#include "ui/SettingsKeys.h"
#include "ui/TransientText.h"

#include <fmt/format.h>

#include <cmath>

namespace game {
namespace {

using engine::RectTransform;
using engine::Vec2;
using namespace ScreenKit;

constexpr float PanelWidth = 640;
constexpr float RowStep = 50;
constexpr float RowsTop = 84;
constexpr int RowCount = 9;
// 84 above the rows, 9 rows of 50 and 96 below for the Back button give 630. RowCount must equal
// the number of Row calls in Build, or the last rows run into the button.
constexpr float PanelHeight = RowsTop + RowCount * RowStep + 96;
constexpr float LabelWidth = 300;
constexpr engine::Rgba FieldHighlight{1.6f, 1.6f, 1.6f, 1};

// One row: its label on the left; returns the box the control fills on the right.
RectTransform& Row(RectTransform& panel, const char* name, int index, std::function<std::string()> label) {
    RectTransform& row = Rect(panel, name);
    row.SetAnchors({0, 1}, {1, 1});
    row.SetPivot({0.5f, 1});
    // 56 narrower than the panel leaves 28 on each side; a height of 44 in a step of 50 leaves a
    // gap of 6 between rows.
    row.SetSizeDelta({-56, RowStep - 6});
    // Offsets go down from the panel's top edge, hence the minus: index 2 sits at -(84 + 2 * 50) =
    // -184.
    row.SetAnchoredPosition({0, -(RowsTop + float(index) * RowStep)});
    RectTransform& labelBox = Rect(row, "Label");
    labelBox.SetAnchors({0, 0}, {0, 1});
    labelBox.SetPivot({0, 0.5f});
    labelBox.SetSizeDelta({LabelWidth, 0});
    Label(labelBox, std::move(label), 20, Palette::Dim, engine::HorizontalAlignment::Left);
    RectTransform& box = Rect(row, "Control");
    box.SetAnchors({0, 0}, {1, 1});
    // The control starts 310 from the row's left edge, 10 past the label, and takes whatever width
    // remains, so the row can follow a panel of another width.
    box.Stretch(LabelWidth + 10, 0, 0, 0);
    return box;
}

// Fills a row's box with a list. `get` turns the settings into an option index and `set` turns an
// index back into a setting; the two must agree with each other and with the order of `options`,
// or the list shows one choice and stores another.
engine::Dropdown& Choice(SettingsPanel& panel, RectTransform& box, std::function<std::vector<std::string>()> options,
                         std::function<int(const Settings&)> get, std::function<void(Settings&, int)> set) {
    Fill(box, Palette::PanelLight);
    auto& list = box.Owner().AddComponent<engine::Dropdown>();
    list.SetHighlightedColor(FieldHighlight);
    engine::Text& caption = Label(box, "", 20, Palette::Ink, engine::HorizontalAlignment::Left);
    caption.Owner().GetComponent<RectTransform>()->Stretch(14, 0, 14, 0);
    list.SetCaptionText(&caption);
    list.SetItemHeight(40);
    list.SetOptions(std::move(options));
    // Set before the listener is added and without notifying, so building the panel changes no
    // setting.
    list.SetValueWithoutNotify(get(GameSettings::Current().Get()));
    // The outer lambda copies `set` because it outlives this call. The inner one captures by
    // reference, which relies on Change running it before it returns.
    list.OnValueChanged.Add([set](int value) { GameSettings::Current().Change([&](Settings& s) { set(s, value); }); });
    engine::Ref<engine::Dropdown> ref(list);
    // The refresher lives in the panel, not in the control, so it holds a Ref and tests it before
    // use.
    panel.refreshers.push_back([ref, get] {
        if (ref) ref->SetValueWithoutNotify(get(GameSettings::Current().Get()));
    });
    return list;
}

// Makes an on/off button for the bool that `field` points to, so one function serves all the
// yes/no settings. A click flips the value held in the settings at that moment, not a state kept
// by the button, so it stays right after M or F11 has changed the same setting.
engine::Button& Toggle(SettingsPanel& panel, RectTransform& box, const char* name, bool Settings::*field) {
    engine::Button& button = MakeButton(box, name,
                                        [field] {
                                            return GameSettings::Current().Get().*field ? engine::Tr("开", "On")
                                                                                        : engine::Tr("关", "Off");
                                        },
                                        [field] { GameSettings::Current().Change([field](Settings& s) { s.*field = !(s.*field); }); },
                                        false, 20);
    auto& rect = *button.Owner().GetComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetPivot({0, 0.5f});
    rect.SetSizeDelta({140, 0});
    // The caption follows the setting, whoever changed it.
    engine::Ref<engine::Text> caption(*button.Owner().GetComponentInChildren<engine::Text>());
    // Repeats the on/off choice given to MakeButton; a change to the wording has to be made in
    // both places.
    panel.refreshers.push_back([caption, field] {
        if (caption)
            caption->SetText(GameSettings::Current().Get().*field ? engine::Tr("开", "On") : engine::Tr("关", "Off"));
    });
    return button;
}

} // namespace

// The panel component goes on the canvas object and not on the overlay it hides, so Find can reach
// it through the canvas and it is not switched off along with the overlay.
SettingsPanel& SettingsPanel::Build(engine::World& world) {
    auto& canvasObject = world.CreateObject(CanvasName);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(SortingOrder);
    RectTransform& root = canvas.Rect();
    auto& panelComponent = canvasObject.AddComponent<SettingsPanel>();

    RectTransform& overlay = Rect(root, "Settings");
    overlay.Stretch();
    Fill(overlay, Palette::Backdrop); // keeps the pointer off what is behind
    panelComponent.overlay = &overlay.Owner();
    RectTransform& panel = Rect(overlay, "Panel");
    // Two placements: a centred box of 640 by 630, and one that spans the parent's width less 28
    // at the same height.
    panel.Owner().AddComponent<AspectLayout>(At({0.5f, 0.5f}, {0, 0}, {PanelWidth, PanelHeight}),
                                             AspectLayout::Placement{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-28, PanelHeight}, {0, 0}});
    Fill(panel, {Palette::Panel.r, Palette::Panel.g, Palette::Panel.b, 1}); // opaque: the menu's texts stay out of its rows
    RectTransform& rule = Rect(panel, "Accent");
    rule.SetAnchors({0, 1}, {1, 1});
    rule.SetPivot({0.5f, 1});
    rule.SetSizeDelta({0, 4});
    Fill(rule, Palette::Accent);
    RectTransform& title = Rect(panel, "Title");
    title.SetAnchors({0, 1}, {1, 1});
    title.SetPivot({0.5f, 1});
    title.SetSizeDelta({-56, 48});
    title.SetAnchoredPosition({0, -22});
    Label(title, engine::Words("设置", "Settings"), 32, Palette::Ink, engine::HorizontalAlignment::Left);

    SettingsPanel& p = panelComponent;
    // Each Row call takes the next index, so the order of the calls below is the order on screen;
    // a row can be moved without renumbering the others.
    int row = 0;
    // Kept in a reference because the navigation scope below gives this list the first focus. Its
    // indices are 0 Chinese, 1 English and 2 both, and the language names are not translated, so
    // they can be read whatever language is set.
    engine::Dropdown& language = Choice(
        p, Row(panel, "Language", row++, engine::Words("语言", "Language")),
        [] { return std::vector<std::string>{"中文", "English", "中文 + English"}; },
        [](const Settings& s) { return s.language == engine::Language::Chinese ? 0 : s.language == engine::Language::English ? 1 : 2; },
        [](Settings& s, int v) { s.language = v == 0 ? engine::Language::Chinese : v == 1 ? engine::Language::English : engine::Language::Both; });

    // Volume: tenths on the slider, the percent beside it.
    RectTransform& volumeBox = Row(panel, "Volume", row++, engine::Words("音量", "Volume"));
    // The slider holds tenths, so the stored volume is scaled by 10 and rounded: 0.83 puts the
    // handle at 8.
    engine::Slider& volume = MakeSlider(volumeBox, "Slider", 0, 10, std::round(GameSettings::Current().Get().volume * 10));
    volume.Owner().GetComponent<RectTransform>()->Stretch(0, 0, 80, 0);
    RectTransform& percentBox = Rect(volumeBox, "Value");
    percentBox.SetAnchors({1, 0}, {1, 1});
    percentBox.SetPivot({1, 0.5f});
    percentBox.SetSizeDelta({70, 0});
    engine::Text& percent = Label(percentBox, "", 22, Palette::Ink, engine::HorizontalAlignment::Right);
    // The way back divides by ten: position 7 stores 0.7, which stays within the 0 to 1 the
    // settings allow.
    volume.OnValueChanged.Add([](float v) { GameSettings::Current().Change([v](Settings& s) { s.volume = v / 10.0f; }); });
    engine::Ref<engine::Slider> volumeRef(volume);
    engine::Ref<engine::Text> percentRef(percent);
    p.refreshers.push_back([volumeRef, percentRef] {
        const float v = GameSettings::Current().Get().volume;
        // Without the quiet setter, a volume of 0.83 from the file would be rounded to 8 here and
        // written back as 0.8 just by being shown. The percent below comes from the unrounded
        // setting and still says 83%.
        if (volumeRef) volumeRef->SetValueWithoutNotify(std::round(v * 10));
        if (percentRef) percentRef->SetText(fmt::format("{}%", int(std::lround(v * 100))));
    });

    Toggle(p, Row(panel, "Mute", row++, [] { return engine::Tr("静音", "Mute") + "  (M)"; }), "Toggle", &Settings::muted);
    Toggle(p, Row(panel, "Full Screen", row++, [] { return engine::Tr("全屏", "Full screen") + "  (F11)"; }), "Toggle", &Settings::fullscreen);
    // The index is cast straight to ViewSetting, so the options must keep the enum's order: Auto
    // 0, Slanted 1, Top 2.
    Choice(p, Row(panel, "View", row++, engine::Words("视角", "View")),
           [] { return std::vector<std::string>{engine::Tr("自动", "Auto"), engine::Tr("斜视", "Slanted"), engine::Tr("俯视", "From above")}; },
           [](const Settings& s) { return int(s.view); }, [](Settings& s, int v) { s.view = ViewSetting(v); });
    Toggle(p, Row(panel, "Coordinates", row++, engine::Words("棋盘坐标", "Coordinates")), "Toggle", &Settings::coordinates);
    Toggle(p, Row(panel, "Move Numbers", row++, engine::Words("手数", "Move numbers")), "Toggle", &Settings::moveNumbers);
    // Mapped by hand and not by a cast: index 1 is the colour-blind palette and any other index
    // gives the standard one.
    Choice(p, Row(panel, "Palette", row++, engine::Words("配色", "Colours")),
           [] { return std::vector<std::string>{engine::Tr("标准", "Standard"), engine::Tr("色弱友好", "Colour-blind")}; },
           [](const Settings& s) { return s.palette == PlayerPalette::ColourBlind ? 1 : 0; }, [](Settings& s, int v) { s.palette = v == 1 ? PlayerPalette::ColourBlind : PlayerPalette::Standard; });
    Toggle(p, Row(panel, "Hints", row++, engine::Words("对电脑时提示", "Hints vs computer")), "Toggle", &Settings::hintsVsComputer);

    // Shared by the Back button and the scope's cancel, so both close the panel through Close,
    // which also records the frame.
    engine::Ref<SettingsPanel> self(panelComponent);
    RectTransform& back = *MakeButton(panel, "Back", engine::Words("返回", "Back"), [self] {
                               if (self) self->Close();
                           }, true).Owner().GetComponent<RectTransform>();
    back.Place({0.5f, 0}, {0, 24}, {220, 58}, {0.5f, 0});

    auto& scope = overlay.Owner().AddComponent<engine::NavigationScope>();
    scope.firstFocus = &language;
    scope.onCancel = [self] {
        if (self) self->Close();
    };

    // The line for the settings' notices, over whatever screen is up (not dimmed with the panel).
    RectTransform& noticeRect = Rect(root, "Notice");
    noticeRect.Place({0.5f, 0}, {0, 96}, {760, 64}, {0.5f, 0});
    // Not a raycast target, so the pointer reaches what lies under the notice.
    Fill(noticeRect, Palette::Panel).SetRaycastTarget(false);
    engine::Text& noticeText = Label(noticeRect, "", 18, Palette::Ink);
    noticeText.SetWrap(engine::TextWrap::Word);
    auto& notice = noticeRect.Owner().AddComponent<TransientText>(&noticeText);
    // Placed on the canvas object, outside the overlay, so that closing the panel does not switch
    // the keys off.
    canvasObject.AddComponent<SettingsKeys>(&notice);

    // Hidden once everything is built; IsOpen reads this active flag, so the panel starts out
    // closed.
    overlay.Owner().SetActive(false);
    return panelComponent;
}

SettingsPanel* SettingsPanel::Find(engine::World& world) {
    engine::SceneObject* canvas = world.Find(CanvasName);
    return canvas ? canvas->GetComponent<SettingsPanel>() : nullptr;
}

// Refreshes before showing, so the controls already hold the current settings when they appear.
void SettingsPanel::Open() {
    Refresh();
    if (overlay) overlay->SetActive(true);
}

// Returns early when already closed, so a second call cannot move closedFrame forward and hold the
// pause key longer.
void SettingsPanel::Close() {
    if (!IsOpen()) return;
    overlay->SetActive(false);
    closedFrame = World().FrameCount();
}

bool SettingsPanel::IsOpen() const { return overlay && overlay->ActiveSelf(); }

// Closed on frame 100, it still returns true on 100 and 101 and false from 102. closedFrame starts
// at -10 so that the first frames of a world do not look like a recent close.
bool SettingsPanel::TakesPauseKey() const { return IsOpen() || World().FrameCount() - closedFrame <= 1; }

void SettingsPanel::Refresh() {
    for (const auto& refresh : refreshers) refresh();
}

} // namespace game
