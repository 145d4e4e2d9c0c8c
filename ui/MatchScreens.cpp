/*
 * Builds the controls and panels of the match screens from ScreenKit's pieces. Each Add function
 * creates its objects under the screen it is given, adds the component that runs them and hands
 * that component the texts, images and buttons it needs. Clicks do their work through those
 * components: the callbacks capture weak handles (engine::Ref), test them, and often look the
 * component up only when clicked, on the screen or up the parents with InParents. Overlays, the
 * board view bar and the review are left inactive, to be shown later by their components. Most
 * places come in pairs, one for landscape and one for upright screens.
 */
#include "ui/MatchScreens.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Language.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NavigationScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "match/GameManager.h"
#include "ui/ConfirmPanel.h"
#include "ui/HintControl.h"
#include "ui/MatchReview.h"
#include "ui/MoveRecorder.h"
#include "ui/PassNotice.h"
#include "ui/PassWarning.h"
#include "ui/PauseMenuUi.h"
#include "ui/PlayerStatusRow.h"
#include "ui/PlayerStatusUi.h"
#include "ui/ScreenKit.h"
#include "ui/SettingsPanel.h"
#include "ui/TraditionalGameEndingUi.h"
#include "ui/TraditionalGameUi.h"
#include "ui/TransientText.h"
#include "ui/UndoControl.h"

#include <algorithm>
#include <cstdlib>

namespace game::MatchScreens {
namespace {

using engine::RectTransform;
using engine::Vec2;
using namespace ScreenKit;

// RowSize and RowGap are shared by the row itself, RowStack's grid, the upright strip and the
// status column, so a change here moves all of them together.
constexpr Vec2 RowSize{320, 56};
constexpr float RowGap = 6;
constexpr float PassLineHeight = 30;

// A fixed-size rectangle at `x` from the left edge (or, with `fromRight`, from the right), `y`
// above the parent's middle.
RectTransform& Cell(RectTransform& parent, const char* name, float x, float y, Vec2 size, bool fromRight = false) {
    RectTransform& r = Rect(parent, name);
    // Anchor and pivot sit on the same edge, so x is the gap between that edge and the cell's near
    // side. From the right, x is negated: 12 puts the cell's right side 12 units inside the
    // parent.
    r.Place({fromRight ? 1.0f : 0.0f, 0.5f}, {fromRight ? -x : x, y}, size, {fromRight ? 1.0f : 0.0f, 0.5f});
    return r;
}

engine::Text& CellText(RectTransform& cell, int size, engine::Rgba colour, engine::HorizontalAlignment h) {
    auto& text = cell.Owner().AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetColor(colour);
    text.SetAlignment(h, engine::VerticalAlignment::Middle);
    return text;
}

// "Prefabs/Player Status Row": marker behind, swatch, the name over its English, the computer
// badge, the share at the right.
engine::SceneObject& BuildRow(engine::World& world, engine::SceneObject* parent) {
    // With a parent, the row is created under it, and that parent must have a RectTransform since
    // the pointer is dereferenced unchecked. Without one, the row stands alone in the world.
    RectTransform& row = parent ? RectTransform::CreateObject("Player Status Row", *parent->GetComponent<RectTransform>())
                                : RectTransform::CreateObject(world, "Player Status Row");
    row.SetSizeDelta(RowSize);
    Fill(row, Palette::Panel);

    RectTransform& marker = Rect(row, "Turn Marker");
    marker.Stretch();
    Fill(marker, {Palette::Accent.r, Palette::Accent.g, Palette::Accent.b, 0.28f});
    // The bar is a child of the marker, and the marker's object is what the status row receives as
    // its turn indicator, so showing or hiding that object takes the bar along. Its anchors run
    // from bottom to top, giving a 6 unit wide edge at any row height.
    RectTransform& bar = Rect(marker, "Bar");
    bar.SetAnchors({0, 0}, {0, 1});
    bar.SetPivot({0, 0.5f});
    bar.SetSizeDelta({6, 0});
    Fill(bar, Palette::Accent);

    RectTransform& ring = Rect(row, "Swatch Ring");
    ring.Place({0, 0.5f}, {28, 0}, {32, 32});
    Fill(ring, {0.80f, 0.78f, 0.74f, 1}, Disc(ring));
    RectTransform& swatch = Rect(ring, "Swatch");
    // Insets of 3 in the 32 unit ring leave a disc of 26, so a light rim stays visible round the
    // player's colour even when that colour is close to the panel's.
    swatch.Stretch(3, 3, 3, 3);
    auto& swatchImage = Fill(swatch, engine::Rgba::White(), Disc(swatch));
    RectTransform& markCell = Rect(ring, "Mark");
    markCell.Stretch();
    auto& markText = CellText(markCell, 24, Palette::Ink, engine::HorizontalAlignment::Centre);

    // Left to right in a 320 unit row: the names take 52 to 124, the badge 128 to 232, and the
    // area, 68 wide and 12 from the right, 240 to 308. Widening one cell means checking its
    // neighbour.
    auto& nameText = CellText(Cell(row, "Name", 52, 10, {72, 26}), 20, Palette::Ink, engine::HorizontalAlignment::Left);
    auto& englishText = CellText(Cell(row, "English Name", 52, -13, {72, 20}), 15, Palette::Dim,
                                 engine::HorizontalAlignment::Left);

    RectTransform& badge = Cell(row, "Computer Marker", 128, 5, {104, 22});
    Fill(badge, {Palette::Accent.r, Palette::Accent.g, Palette::Accent.b, 0.85f});
    engine::Text& badgeText = Label(badge, engine::Words("电脑", "CPU"), 14, Palette::AccentInk, engine::HorizontalAlignment::Centre);

    auto& areaText = CellText(Cell(row, "Area", 12, 7, {68, 28}, true), 22, Palette::Ink, engine::HorizontalAlignment::Right);
    areaText.SetText("0%");
    auto& capturesText = CellText(Cell(row, "Captures", 12, -17, {120, 20}, true), 15, Palette::Dim,
                                  engine::HorizontalAlignment::Right);

    auto& status = row.Owner().AddComponent<PlayerStatusRow>();
    status.colorGraphic = &swatchImage;
    status.nameText = &nameText;
    status.englishNameText = &englishText;
    status.areaValueText = &areaText;
    status.currentTurnIndicator = &marker.Owner();
    status.computerMarker = &badge.Owner();
    status.computerText = &badgeText;
    status.capturesText = &capturesText;
    status.markText = &markText;
    // A fresh row starts with no captures, not to move and not a computer. The references are
    // filled in before these calls.
    status.SetCaptures(0);
    status.SetIsCurrent(false);
    status.SetIsComputer(false);
    return row.Owner();
}

// Places the rows of the status column: a column on landscape screens; upright, a grid of two
// rows side by side across the strip. `below` (a sibling of the column) goes under the last row.
class RowStack : public engine::Component {
public:
    explicit RowStack(RectTransform* line = nullptr) : below(line) {}

    engine::Ref<RectTransform> below;

    std::string ClassName() const override { return "RowStack"; }

protected:
    // Runs over the children each time instead of waiting to be told, so rows that come, go or
    // hide, and a screen that turns, are picked up without any call from elsewhere.
    void LateUpdate() override {
        auto* rect = Owner().GetComponent<RectTransform>();
        const engine::Canvas* canvas = rect ? rect->Canvas() : nullptr;
        if (!canvas) return;
        const Vec2 screen = canvas->ScreenSize();
        // A square screen counts as landscape.
        const bool portrait = screen.y > screen.x;
        int count = 0;
        for (engine::SceneObject* child : Owner().Children()) count += child->ActiveSelf() ? 1 : 0;
        // Upright, a single row takes the whole width and two or more share it in pairs. The max
        // keeps this at 1 when no row is active, because it is a divisor below.
        const int columns = portrait ? std::max(1, std::min(count, 2)) : 1;
        Vec2 cell = RowSize;
        // The gaps are taken off before dividing: a strip 380 wide with two columns gives cells of
        // (380 - 6) / 2 = 187. Landscape rows keep RowSize.
        if (portrait) cell.x = (rect->Rect().width - RowGap * float(columns - 1)) / float(columns);
        int i = 0;
        for (engine::SceneObject* child : Owner().Children()) {
            auto* r = child->GetComponent<RectTransform>();
            if (!r || !child->ActiveSelf()) continue;
            // Cells fill across, then down, from the top left corner, hence the negative y. In two
            // columns the third row (i = 2) lands in column 0, one line down, at -62.
            const Vec2 position{float(i % columns) * (cell.x + RowGap), -float(i / columns) * (cell.y + RowGap)};
            // Written only when something differs, so a settled layout is left untouched from
            // frame to frame.
            if (r->AnchorMin() != Vec2{0, 1} || r->AnchoredPosition() != position || r->SizeDelta() != cell) {
                r->SetAnchors({0, 1}, {0, 1});
                r->SetPivot({0, 1});
                r->SetSizeDelta(cell);
                r->SetAnchoredPosition(position);
            }
            // Reached only for placed rows, so a hidden player's row leaves no hole in the grid.
            ++i;
        }
        if (RectTransform* line = below.Get()) {
            // Rounded up: three rows in two columns need two lines, which puts the line below 2 x
            // 62 = 124 units under the column's top. With no rows it moves up to the column's own
            // place.
            const int lines = (count + columns - 1) / columns;
            // The width is the column's size delta, not its real width. It is right only together
            // with the column's anchors, copied below: upright that delta is -20 across stretched
            // anchors, so the line gets the same side margins.
            const Vec2 size{rect->SizeDelta().x, PassLineHeight};
            const Vec2 position = rect->AnchoredPosition() - Vec2{0, float(lines) * (cell.y + RowGap)};
            if (line->AnchorMin() != rect->AnchorMin() || line->AnchorMax() != rect->AnchorMax() ||
                line->Pivot() != rect->Pivot() || line->SizeDelta() != size || line->AnchoredPosition() != position) {
                line->SetAnchors(rect->AnchorMin(), rect->AnchorMax());
                line->SetPivot(rect->Pivot());
                line->SetSizeDelta(size);
                line->SetAnchoredPosition(position);
            }
        }
    }
};

// Upright: a strip across the top below the free-placement label, 10 units in from each side.
AspectLayout::Placement Strip() {
    AspectLayout::Placement p;
    p.anchorMin = {0, 1};
    p.anchorMax = {1, 1};
    p.pivot = {0.5f, 1};
    // A negative width on stretched anchors means the screen's width less 20. The height, 2 x 56 +
    // 6 = 118, holds two lines of rows, enough for four players in pairs.
    p.sizeDelta = {-20, 2 * RowSize.y + RowGap};
    p.anchoredPosition = {0, -64};
    return p;
}

RectTransform& Overlay(RectTransform& screen, const char* name) {
    RectTransform& dim = Rect(screen, name);
    dim.Stretch();
    Fill(dim, Palette::Backdrop); // also keeps the pointer off the board
    return dim;
}

RectTransform& Panel(RectTransform& parent, const char* name, Vec2 size) {
    RectTransform& panel = Rect(parent, name);
    panel.Place({0.5f, 0.5f}, {0, 0}, size);
    Fill(panel, Palette::Panel);
    RectTransform& rule = Rect(panel, "Accent");
    rule.SetAnchors({0, 1}, {1, 1});
    rule.SetPivot({0.5f, 1});
    rule.SetSizeDelta({0, 4});
    Fill(rule, Palette::Accent);
    return panel;
}

engine::Text& Title(RectTransform& panel, std::function<std::string()> text, float fromTop) {
    RectTransform& r = Rect(panel, "Title");
    r.SetAnchors({0, 1}, {1, 1});
    r.SetSizeDelta({-40, 44});
    r.SetAnchoredPosition({0, -fromTop});
    return Label(r, std::move(text), 32, Palette::Ink);
}

// The panel's status line ("Saved: ..."), shown for a few seconds (a TransientText).
engine::Text& StatusLine(RectTransform& panel, float fromBottom) {
    RectTransform& r = Rect(panel, "Status");
    r.SetAnchors({0, 0}, {1, 0});
    r.SetPivot({0.5f, 0});
    r.SetSizeDelta({-40, 60});
    r.SetAnchoredPosition({0, fromBottom});
    engine::Text& text = Label(r, "", 15, Palette::Dim);
    text.SetWrap(engine::TextWrap::Word); // a long path takes more lines
    // Sits on the text's own object, which is where SaveRecord begins its search for a
    // TransientText.
    r.Owner().AddComponent<TransientText>(&text);
    return text;
}

// The search begins with the object itself, so its own component wins over an ancestor's, and the
// nearest ancestor over a farther one. Null when none up to the root has it.
template <typename T>
T* InParents(engine::SceneObject& o) {
    for (engine::SceneObject* p = &o; p; p = p->Parent())
        if (T* t = p->GetComponent<T>()) return t;
    return nullptr;
}

// The path with the home folder written as "~".
std::string ShortPath(const std::filesystem::path& file) {
    const std::string text = file.string();
    const char* home = std::getenv("HOME");
    // The slash belongs to the prefix so that only whole folder names match: with HOME as /home/a,
    // /home/a/x becomes ~/x while /home/ab/x stays as it is. An unset or empty HOME leaves every
    // path unshortened.
    const std::string prefix = home && *home ? std::string(home) + "/" : std::string();
    if (!prefix.empty() && text.rfind(prefix, 0) == 0) return "~/" + text.substr(prefix.size());
    return text;
}

} // namespace

engine::SceneObject& BuildPlayerStatusRow(engine::World& world, engine::SceneObject* parent) { return BuildRow(world, parent); }

// Finds the recorder on `from` or above it, and does nothing without one. An empty path from
// SaveNew means failure, and the error text is shown in place of the file. The record is saved
// even when `status` is null, since that test comes after the saving.
void SaveRecord(engine::SceneObject& from, engine::Text* status) {
    MoveRecorder* recorder = InParents<MoveRecorder>(from);
    if (!recorder) return;
    std::string error;
    const std::filesystem::path file = recorder->SaveNew(error);
    const std::string words = file.empty() ? error : engine::Tr("棋谱已保存", "Saved") + ": " + ShortPath(file);
    if (!status) return;
    // With a TransientText the words go away after SavedSeconds; a plain text keeps them until it
    // is set again.
    if (auto* line = InParents<TransientText>(status->Owner()))
        line->Show(words, SavedSeconds);
    else
        status->SetText(words);
}

// Adds the status column and the two lines that go with passes. The landscape column is 4 x 62 =
// 248 units high, room for four rows; RowStack places whatever rows appear in it, and
// PlayerStatusUi is given the template path for them.
PlayerStatusUi& AddPlayerStatus(RectTransform& screen) {
    RectTransform& column = Rect(screen, "Player Status");
    column.Owner().AddComponent<AspectLayout>(At({0, 1}, {20, -20}, {RowSize.x, 4 * (RowSize.y + RowGap)}, {0, 1}),
                                              Strip());

    // The passes in a row, under the rows (placed by RowStack).
    RectTransform& passLine = Rect(screen, "Pass Count");
    // Taken out of raycasts so that a pointer over the line still reaches the board behind it.
    Fill(passLine, {Palette::Panel.r, Palette::Panel.g, Palette::Panel.b, 0.82f}).SetRaycastTarget(false);
    engine::Text& passText = Label(passLine, "", 16, Palette::Accent, engine::HorizontalAlignment::Centre);
    passLine.Owner().SetActive(false);
    // PassWarning goes on the screen and not on the line, so hiding the line does not switch off
    // the component that is to show it.
    screen.Owner().AddComponent<PassWarning>(&passLine.Owner(), &passText);
    column.Owner().AddComponent<RowStack>(&passLine);

    // Who passed, for a moment: below the free-placement label, below the strip when upright.
    RectTransform& notice = Rect(screen, "Pass Notice");
    // Upright, the strip starts at 64 and two lines of rows take 124, so the pass line covers 188
    // to 218. Starting the notice at 240 keeps it clear of that.
    notice.Owner().AddComponent<AspectLayout>(At({0.5f, 1}, {0, -76}, {440, 44}, {0.5f, 1}),
                                              At({0.5f, 1}, {0, -240}, {440, 44}, {0.5f, 1}));
    Fill(notice, Palette::Panel).SetRaycastTarget(false);
    engine::Text& noticeText = Label(notice, "", 22, Palette::Ink);
    auto& line = notice.Owner().AddComponent<TransientText>(&noticeText);
    screen.Owner().AddComponent<PassNotice>(&line);

    return column.Owner().AddComponent<PlayerStatusUi>(RowTemplatePath);
}

// The buttons have to exist before UndoControl, which takes both of them. That is why the
// callbacks capture the screen's object and look the control up on each click.
void AddUndo(RectTransform& screen) {
    engine::Ref<engine::SceneObject> owner(screen.Owner());
    engine::Button& button = MakeButton(screen, "Undo", engine::Words("悔棋", "Undo"), [owner] {
        if (!owner) return;
        if (auto* control = owner->GetComponent<UndoControl>()) control->TryUndo();
    }, false, 22);
    button.Owner().AddComponent<AspectLayout>(At({0, 0}, {20, 20}, {160, 56}), At({0, 0}, {20, 20}, {160, 56}));
    engine::Button& redo = MakeButton(screen, "Redo", engine::Words("重做", "Redo"), [owner] {
        if (!owner) return;
        if (auto* control = owner->GetComponent<UndoControl>()) control->TryRedo();
    }, false, 18);
    // The bottom row shares one line of offsets: Undo is 160 wide from 20, Redo 120 from 190, then
    // View from 330 and Hint from 490. A wider button here pushes into the next one, which is
    // placed in another function.
    redo.Owner().AddComponent<AspectLayout>(At({0, 0}, {190, 20}, {120, 56}), At({0, 0}, {190, 20}, {120, 56}));
    screen.Owner().AddComponent<UndoControl>(&button, &redo);
}

void AddViewToggle(RectTransform& screen) {
    engine::Button& button = MakeButton(screen, "View", engine::Words("俯视", "View"), [] {
        if (GameManager* manager = GameManager::Instance()) manager->ToggleView();
    }, false, 22);
    // Upright, a second row above Undo and Redo: the screen is too narrow for four buttons beside the controls.
    button.Owner().AddComponent<AspectLayout>(At({0, 0}, {330, 20}, {150, 56}), At({0, 0}, {20, 86}, {150, 56}));
}

// Builds the yes or no question with its ConfirmPanel on the overlay itself. The question text
// starts empty, and the caller keeps the returned component to ask with. Upright, the panel spans
// the screen less 28 units, 14 on each side.
ConfirmPanel& AddConfirmPanel(RectTransform& screen) {
    RectTransform& overlay = Overlay(screen, "Confirm");
    RectTransform& panel = Panel(overlay, "Panel", {520, 230});
    panel.Owner().AddComponent<AspectLayout>(At({0.5f, 0.5f}, {0, 0}, {520, 230}),
                                             AspectLayout::Placement{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-28, 230}, {0, 0}});
    RectTransform& line = Rect(panel, "Question");
    line.SetAnchors({0, 1}, {1, 1});
    line.SetPivot({0.5f, 1});
    line.SetSizeDelta({-40, 96});
    line.SetAnchoredPosition({0, -28});
    engine::Text& question = Label(line, "", 24, Palette::Ink);
    question.SetWrap(engine::TextWrap::Word);
    auto& confirm = overlay.Owner().AddComponent<ConfirmPanel>(&overlay.Owner(), &question);
    engine::Ref<ConfirmPanel> ref(confirm);
    engine::Button& yes = MakeButton(panel, "Yes", engine::Words("确定", "Yes"), [ref] { if (ref) ref->Confirm(); }, true, 22);
    // Placed by their middles at -110 and 110, the 200 unit wide buttons leave 20 between them.
    yes.Owner().GetComponent<RectTransform>()->Place({0.5f, 0}, {-110, 64}, {200, 58});
    engine::Button& no = MakeButton(panel, "No", engine::Words("取消", "Cancel"), [ref] { if (ref) ref->Cancel(); }, false, 22);
    no.Owner().GetComponent<RectTransform>()->Place({0.5f, 0}, {110, 64}, {200, 58});
    // The keyboard starts on the answer that keeps the match.
    overlay.Owner().AddComponent<engine::NavigationScope>().firstFocus = &no;
    overlay.Owner().SetActive(false);
    return confirm;
}

void AddHint(RectTransform& screen) {
    engine::Ref<engine::SceneObject> owner(screen.Owner());
    // The click makes no checks of its own: Request refuses when no hint is available or a search
    // is already running.
    engine::Button& button = MakeButton(screen, "Hint", engine::Words("提示", "Hint"), [owner] {
        if (!owner) return;
        if (auto* control = owner->GetComponent<HintControl>()) control->Request();
    }, false, 22);
    // Upright, the button joins View in the second row: View takes 20 to 170 there, so Hint starts
    // at 180. Both use 86 for the height, which is 20 + 56 and a gap of 10.
    button.Owner().AddComponent<AspectLayout>(At({0, 0}, {490, 20}, {140, 56}), At({0, 0}, {180, 86}, {140, 56}));
    // The line of a hint that would pass, over the button for a moment.
    RectTransform& line = Rect(screen, "Hint Note");
    line.Owner().AddComponent<AspectLayout>(At({0, 0}, {490, 84}, {300, 36}), At({0, 0}, {20, 152}, {300, 36}));
    Fill(line, Palette::Panel).SetRaycastTarget(false);
    engine::Text& text = Label(line, "", 18, Palette::Accent);
    line.Owner().AddComponent<TransientText>(&text);
    screen.Owner().AddComponent<HintControl>(&button, &text);
}

// Builds the pause overlay and its column of buttons. `withRecord` adds Save Record and Resign,
// which belong to the traditional match, and makes the panel taller for them. PauseMenuUi goes on
// the screen, so it is not switched off with the overlay it is given.
PauseMenuUi& AddPauseMenu(RectTransform& screen, bool withRecord) {
    RectTransform& overlay = Overlay(screen, "Pause Menu");
    RectTransform& panel = Panel(overlay, "Panel", {420, withRecord ? 548.0f : 404.0f});
    Title(panel, engine::Words("暂停", "Paused"), 44);
    engine::Text& status = StatusLine(panel, 22);
    auto& pause = screen.Owner().AddComponent<PauseMenuUi>(&overlay.Owner());
    engine::Ref<PauseMenuUi> menu(pause);
    // The distance from the panel's top to the middle of the next button. Each 58 unit button adds
    // 74, leaving 16 between. Without the record the last one ends at 258 + 29 = 287, above the
    // status line that starts at 322 in the 404 unit panel.
    float y = 110;
    engine::Button& resumeButton = MakeButton(panel, "Resume", engine::Words("继续", "Resume"), [menu] { if (menu) menu->ClosePauseMenu(); }, true);
    RectTransform& resume = *resumeButton.Owner().GetComponent<RectTransform>();
    // The keyboard moves through the panel (Escape is the pause key: it closes it).
    overlay.Owner().AddComponent<engine::NavigationScope>().firstFocus = &resumeButton;
    resume.Place({0.5f, 1}, {0, -y}, {320, 58});
    y += 74;
    if (withRecord) {
        engine::Ref<engine::Text> statusRef(status);
        engine::Ref<engine::SceneObject> panelRef(panel.Owner());
        RectTransform& save = *MakeButton(panel, "Save Record", engine::Words("保存棋谱", "Save record"), [panelRef, statusRef] {
                                   // SaveRecord climbs from the panel, so the MoveRecorder has to
                                   // be on the screen or another ancestor for this button to do
                                   // anything.
                                   if (panelRef) SaveRecord(*panelRef, statusRef.Get());
                               }).Owner().GetComponent<RectTransform>();
        save.Place({0.5f, 1}, {0, -y}, {320, 58});
        y += 74;
        // The traditional match's: the player to move gives up.
        engine::Button& resign = MakeButton(panel, "Resign", engine::Words("认输", "Resign"), [menu] { if (menu) menu->AskResign(); });
        resign.Owner().GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -y}, {320, 58});
        // Set only here, so a menu built without the record keeps the reference's default.
        pause.resignButton = &resign;
        y += 74;
    }
    engine::Ref<engine::SceneObject> screenRef(screen.Owner());
    RectTransform& settings = *MakeButton(panel, "Settings", engine::Words("设置", "Settings"), [screenRef] {
                                   if (!screenRef) return;
                                   // Looked up at the click, so the settings panel may be built
                                   // after this menu; without one the button does nothing.
                                   if (SettingsPanel* p = SettingsPanel::Find(screenRef->World())) p->Open();
                               }).Owner().GetComponent<RectTransform>();
    settings.Place({0.5f, 1}, {0, -y}, {320, 58});
    y += 74;
    RectTransform& end = *MakeButton(panel, "End Match", engine::Words("结束对局", "End match"), [menu] { if (menu) menu->AskEndMatch(); })
                              .Owner().GetComponent<RectTransform>();
    end.Place({0.5f, 1}, {0, -y}, {320, 58});
    overlay.Owner().SetActive(false);
    // The confirm panel is a sibling of the pause overlay, not a child, so it can be shown while
    // the overlay is hidden.
    pause.confirm = &AddConfirmPanel(screen);
    return pause;
}

// Builds the result table, the verdict lines and the buttons shown after a match. Everything is
// laid out for a 640 unit wide panel; the height given here is only a start, since `arrange` sets
// it from the number of players.
engine::SceneObject& AddEndingPanel(RectTransform& screen) {
    constexpr float TableTop = 84;
    constexpr float LineStep = 44;
    constexpr float PanelWidth = 640;
    constexpr float ButtonRowStep = 66;
    RectTransform& overlay = Overlay(screen, "Ending");
    overlay.Owner().SetActive(false); // the result is written when the panel is first shown
    RectTransform& panel = Panel(overlay, "Panel", {PanelWidth, 420});
    // Upright, the panel takes the screen's width less a margin.
    auto& placement = panel.Owner().AddComponent<AspectLayout>(
        At({0.5f, 0.5f}, {0, 0}, {PanelWidth, 420}),
        AspectLayout::Placement{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-28, 420}, {0, 0}});
    Title(panel, engine::Words("对局结束", "Game over"), 40);

    // One line per player: swatch, name, English name, points, share of the board.
    std::vector<TraditionalGameEndingUi::ResultRow> rows;
    // Lines for four players are made up front, 40 units high and 44 apart. `arrange` moves what
    // lies below them, so fewer players leave no empty space.
    for (int i = 0; i < 4; ++i) {
        RectTransform& row = Rect(panel, ("Result" + std::to_string(i)).c_str());
        row.SetAnchors({0, 1}, {1, 1});
        row.SetPivot({0.5f, 1});
        row.SetSizeDelta({-48, LineStep - 4});
        row.SetAnchoredPosition({0, -(TableTop + float(i) * LineStep)});
        Fill(row, Palette::PanelLight);
        RectTransform& ring = Cell(row, "Swatch Ring", 12, 0, {28, 28});
        Fill(ring, {0.80f, 0.78f, 0.74f, 1}, Disc(ring));
        RectTransform& swatch = Rect(ring, "Swatch");
        swatch.Stretch(3, 3, 3, 3);
        TraditionalGameEndingUi::ResultRow r;
        r.row = &row.Owner();
        r.swatch = &Fill(swatch, engine::Rgba::White(), Disc(swatch));
        // The cells just fit: a line is 640 - 48 = 592 wide, the names take 50 to 104 and 106 to
        // 216, the note 220 to 324, and the points, reaching 266 in from the right, start at 326.
        r.name = &CellText(Cell(row, "Name", 50, 0, {54, 34}), 24, Palette::Ink, engine::HorizontalAlignment::Left);
        r.englishName =
            &CellText(Cell(row, "English Name", 106, 0, {110, 34}), 18, Palette::Dim, engine::HorizontalAlignment::Left);
        r.points = &CellText(Cell(row, "Points", 96, 0, {170, 34}, true), 24, Palette::Ink, engine::HorizontalAlignment::Right);
        r.share = &CellText(Cell(row, "Share", 14, 0, {72, 34}, true), 20, Palette::Dim, engine::HorizontalAlignment::Right);
        r.note = &CellText(Cell(row, "Note", 220, 0, {104, 38}), 13, Palette::Accent, engine::HorizontalAlignment::Left);
        rows.push_back(r);
    }

    // Under the table: who won, in Chinese and in English, and what the figures are.
    RectTransform& summary = Rect(panel, "Summary");
    summary.SetAnchors({0, 1}, {1, 1});
    summary.SetPivot({0.5f, 1});
    // The 130 units hold the verdict from 8 to 48, the English line from 48 to 78 and the caption
    // from 84 to 130. `arrange` repeats the 130, so the two have to change together.
    summary.SetSizeDelta({-40, 130});
    RectTransform& verdict = Rect(summary, "Result");
    verdict.SetAnchors({0, 1}, {1, 1});
    verdict.SetPivot({0.5f, 1});
    verdict.SetSizeDelta({0, 40});
    verdict.SetAnchoredPosition({0, -8});
    engine::Text& verdictText = CellText(verdict, 30, Palette::Ink, engine::HorizontalAlignment::Centre);
    RectTransform& english = Rect(summary, "English Result");
    english.SetAnchors({0, 1}, {1, 1});
    english.SetPivot({0.5f, 1});
    english.SetSizeDelta({0, 30});
    english.SetAnchoredPosition({0, -48});
    engine::Text& englishText = CellText(english, 22, Palette::Ink, engine::HorizontalAlignment::Centre);
    RectTransform& caption = Rect(summary, "Figures");
    caption.SetAnchors({0, 1}, {1, 1});
    caption.SetPivot({0.5f, 1});
    caption.SetSizeDelta({0, 46});
    caption.SetAnchoredPosition({0, -84});
    Label(caption,
          [] {
              return engine::Pick("目：面积，以棋盘单位² 计　%：占棋盘的比例", "Area in board units²  ·  % = share of the board",
                                  "目：面积，以棋盘单位² 计　%：占棋盘的比例\n目 = area in board units²  ·  % = share of the board");
          },
          15, Palette::Dim);

    auto& ending = overlay.Owner().AddComponent<TraditionalGameEndingUi>(&verdictText, &englishText);
    ending.rows = rows;
    // The panel grows with the number of players.
    engine::Ref<AspectLayout> placementRef(placement);
    engine::Ref<RectTransform> summaryRef(summary);
    ending.arrange = [placementRef, summaryRef](int players) {
        const float tableBottom = TableTop + float(players) * LineStep;
        // Table, summary, a gap of 20, then 192 for the buttons, whose upper row is centred at 162
        // and ends at 191. Two players give 172 + 342 = 514, four give 260 + 342 = 602.
        const float height = tableBottom + 130 + 20 + 126 + ButtonRowStep;
        if (summaryRef) summaryRef->SetAnchoredPosition({0, -tableBottom});
        if (!placementRef) return;
        // Both placements get the height, so turning the screen later keeps it; Apply then puts it
        // to use.
        placementRef->landscape.sizeDelta.y = height;
        placementRef->portrait.sizeDelta.y = height;
        placementRef->Apply();
    };
    // Takes 4 to 64 units from the bottom, just under the lower buttons, whose bottom edge is at
    // 96 - 29 = 67.
    engine::Text& status = StatusLine(panel, 4);

    engine::Ref<engine::SceneObject> self(overlay.Owner());
    // Climbs from the overlay to the screen's component at click time. It returns null when the
    // overlay is gone or no ancestor has one, so each click tests the result.
    auto gameUi = [self]() -> TraditionalGameUi* { return self ? InParents<TraditionalGameUi>(*self) : nullptr; };
    struct Entry {
        const char* name;
        std::function<std::string()> caption;
        std::function<void()> click;
        bool primary;
    };
    engine::Ref<engine::Text> statusRef(status);
    const Entry entries[] = {
        {"Rematch", engine::Words("再来一局", "Rematch"), [gameUi] { if (auto* ui = gameUi()) ui->Rematch(); }, true},
        {"Save Record", engine::Words("保存棋谱", "Save"), [self, statusRef] { if (self) SaveRecord(*self, statusRef.Get()); }, false},
        {"Return To Menu", engine::Words("返回菜单", "Menu"), [gameUi] { if (auto* ui = gameUi()) ui->ReturnToMenu(); }, false},
    };
    // Three buttons 200 wide, centred at -210, 0 and 210, leave 10 between them.
    float x = -210;
    auto& scope = overlay.Owner().AddComponent<engine::NavigationScope>(); // the keyboard's, Rematch first
    for (const Entry& e : entries) {
        engine::Button& button = MakeButton(panel, e.name, e.caption, e.click, e.primary, 22);
        // Only the first entry passes this test, so the order of the table decides where the
        // keyboard starts.
        if (!scope.firstFocus) scope.firstFocus = &button;
        button.Owner().GetComponent<RectTransform>()->Place({0.5f, 0}, {x, 96 + ButtonRowStep}, {200, 58});
        x += 210;
    }
    // Under them: the board without the panel, and the review of the match.
    const Entry looks[] = {
        {"View Board", engine::Words("看棋盘", "View board"), [gameUi] { if (auto* ui = gameUi()) ui->SetBoardView(true); }, false},
        {"Review", engine::Words("复盘", "Review"), [self] { if (self) OpenReview(*self); }, false},
    };
    // Two buttons on the same step of 210 are centred by starting half a step to the left.
    x = -105;
    for (const Entry& e : looks) {
        MakeButton(panel, e.name, e.caption, e.click, e.primary, 22).Owner().GetComponent<RectTransform>()->Place(
            {0.5f, 0}, {x, 96}, {200, 58});
        x += 210;
    }
    return overlay.Owner();
}

// Builds the small bar for looking at the board without the ending panel, with a way back to the
// result and one into the review. It is left inactive and returned, so the caller can hand it to
// whatever shows it.
engine::SceneObject& AddBoardViewBar(RectTransform& screen) {
    RectTransform& bar = Rect(screen, "Board View Bar");
    bar.Owner().AddComponent<AspectLayout>(At({1, 0}, {-20, 20}, {430, 70}, {1, 0}), At({0.5f, 0}, {0, 90}, {430, 70}, {0.5f, 0}));
    Fill(bar, Palette::Panel);
    engine::Ref<engine::SceneObject> self(bar.Owner());
    auto gameUi = [self]() -> TraditionalGameUi* { return self ? InParents<TraditionalGameUi>(*self) : nullptr; };
    engine::Button& result = MakeButton(bar, "Show Result", engine::Words("显示结果", "Result"), [gameUi] {
        if (auto* ui = gameUi()) ui->SetBoardView(false);
    }, true, 22);
    // One button hangs from each side: 10 + 200 + 10 + 200 + 10 fills the 430 unit bar exactly.
    result.Owner().GetComponent<RectTransform>()->Place({0, 0.5f}, {10, 0}, {200, 54}, {0, 0.5f});
    engine::Button& review = MakeButton(bar, "Review", engine::Words("复盘", "Review"), [self] { if (self) OpenReview(*self); }, false, 22);
    review.Owner().GetComponent<RectTransform>()->Place({1, 0.5f}, {-10, 0}, {200, 54}, {1, 0.5f});
    bar.Owner().AddComponent<engine::NavigationScope>().firstFocus = &result;
    bar.Owner().SetActive(false);
    return bar.Owner();
}

// Puts MatchReview on the screen and its bar and list under a separate view. Only the view is
// hidden between reviews, so the component that opens it is not switched off with it. The
// references it draws through are filled in as the pieces are made.
MatchReview& AddReview(RectTransform& screen) {
    RectTransform& view = Rect(screen, "Review");
    view.Stretch();
    auto& review = screen.Owner().AddComponent<MatchReview>();
    review.view = &view.Owner();
    engine::Ref<MatchReview> ref(review);

    // The bar: the start, one back, where the board is, one on, the last move, leave.
    RectTransform& bar = Rect(view, "Review Bar");
    bar.Owner().AddComponent<AspectLayout>(At({0.5f, 0}, {0, 90}, {716, 64}, {0.5f, 0}),
                                           At({0.5f, 0}, {0, 90}, {716, 64}, {0.5f, 0}));
    Fill(bar, Palette::Panel);
    struct Control {
        const char* name;
        std::function<std::string()> caption;
        float width;
        std::function<void()> click;
    };
    // The nameless entry without a click is the space for the counter. Keeping it in the table
    // lets one running x place it and the buttons.
    const Control controls[] = {
        {"Review First", [] { return std::string("|◀"); }, 70, [ref] { if (ref) ref->First(); }},
        {"Review Back", [] { return std::string("◀"); }, 70, [ref] { if (ref) ref->Step(-1); }},
        {"", nullptr, 196, nullptr},
        {"Review Next", [] { return std::string("▶"); }, 70, [ref] { if (ref) ref->Step(1); }},
        {"Review Last", [] { return std::string("▶|"); }, 70, [ref] { if (ref) ref->Last(); }},
        {"Review List", engine::Words("列表", "List"), 90, [ref] { if (ref) ref->ToggleList(); }},
        {"Review Leave", engine::Words("退出", "Leave"), 100, [ref] { if (ref) ref->Close(); }},
    };
    float total = 0;
    for (const Control& c : controls) total += c.width + 6;
    // Widths of 666 and seven gaps of 6 make 708, so the first control starts at -354 + 3 = -351
    // and the last ends at 351. That leaves 7 units at each end of the 716 unit bar; a new or
    // wider control needs a wider bar.
    float x = -total / 2 + 3;
    for (const Control& c : controls) {
        if (!c.click) {
            RectTransform& counter = Rect(bar, "Review Counter");
            counter.Place({0.5f, 0.5f}, {x + c.width / 2, 0}, {c.width, 54});
            review.counter = &Label(counter, "", 15, Palette::Ink);
            review.counter->SetWrap(engine::TextWrap::Word);
        } else {
            MakeButton(bar, c.name, c.caption, c.click, false, 20).Owner().GetComponent<RectTransform>()->Place(
                {0.5f, 0.5f}, {x + c.width / 2, 0}, {c.width, 54});
        }
        x += c.width + 6;
    }

    // The move list at the right: up, ListRows entries, down.
    constexpr float EntryHeight = 34;
    constexpr float ArrowHeight = 34;
    // Ten entries of 36 and two arrows of 38 make 436 units.
    const float listHeight = MatchReview::ListRows * (EntryHeight + 2) + 2 * (ArrowHeight + 4);
    RectTransform& list = Rect(view, "Move List");
    // Upright, the board takes the width: the list comes over it above the bar when asked for.
    list.Owner().AddComponent<AspectLayout>(At({1, 0.5f}, {-20, 20}, {220, listHeight}, {1, 0.5f}),
                                            At({1, 0}, {-10, 160}, {220, listHeight}, {1, 0}));
    Fill(list, Palette::Panel);
    review.listArea = &list;
    // Half a page, 5 entries, so half of what was listed stays in sight. Scroll keeps the result
    // within the list.
    engine::Button& up = MakeButton(list, "List Up", "▲", [ref] { if (ref) ref->Scroll(-MatchReview::ListRows / 2); }, false, 16);
    up.Owner().GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -2}, {200, ArrowHeight}, {0.5f, 1});
    for (int i = 0; i < MatchReview::ListRows; ++i) {
        engine::Button& entry =
            MakeButton(list, "Entry" + std::to_string(i), "", [ref, i] { if (ref) ref->PickRow(i); }, false, 16);
        RectTransform& r = *entry.Owner().GetComponent<RectTransform>();
        // The first entry starts at 40 below the top, the tenth at 364 and ends at 398, just above
        // the lower arrow, which begins at 436 - 36 = 400.
        r.Place({0.5f, 1}, {0, -(ArrowHeight + 6 + float(i) * (EntryHeight + 2))}, {200, EntryHeight}, {0.5f, 1});
        MatchReview::ListRow row;
        row.row = &r.Owner();
        // The button's own background, which Refresh recolours to light the entry on the board.
        row.fill = r.Owner().GetComponent<engine::UiImage>();
        row.number = &CellText(Cell(r, "Number", 4, 0, {40, 30}), 15, Palette::Dim, engine::HorizontalAlignment::Right);
        RectTransform& swatch = Cell(r, "Swatch", 52, 0, {18, 18});
        row.swatch = &Fill(swatch, engine::Rgba{0, 0, 0, 0}, Disc(swatch));
        // A click on the swatch has to reach the entry's button beneath it.
        swatch.Owner().GetComponent<engine::UiImage>()->SetRaycastTarget(false);
        row.move = &CellText(Cell(r, "Move", 78, 0, {118, 30}), 15, Palette::Ink, engine::HorizontalAlignment::Left);
        review.rows.push_back(row);
    }
    engine::Button& down = MakeButton(list, "List Down", "▼", [ref] { if (ref) ref->Scroll(MatchReview::ListRows / 2); }, false, 16);
    down.Owner().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 2}, {200, ArrowHeight}, {0.5f, 0});
    // The view was handed over only after AddComponent, so hiding it here does not depend on
    // OnCreate having seen it.
    view.Owner().SetActive(false);
    return review;
}

// Lets any object below the screen, such as the ending panel or the board view bar, start the
// review without holding a reference to it. Nothing happens when no ancestor has a MatchReview.
void OpenReview(engine::SceneObject& from) {
    if (MatchReview* review = InParents<MatchReview>(from)) review->OpenAtEnd();
}

} // namespace game::MatchScreens
