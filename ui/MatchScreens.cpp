#include "ui/MatchScreens.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "match/GameManager.h"
#include "ui/MoveRecorder.h"
#include "ui/PauseMenuUi.h"
#include "ui/PlayerStatusRow.h"
#include "ui/PlayerStatusUi.h"
#include "ui/ScreenKit.h"
#include "ui/TraditionalGameEndingUi.h"
#include "ui/TraditionalGameUi.h"
#include "ui/UndoControl.h"

#include <algorithm>
#include <cstdlib>

namespace game::MatchScreens {
namespace {

using engine::RectTransform;
using engine::Vec2;
using namespace ScreenKit;

constexpr Vec2 RowSize{300, 50};
constexpr Vec2 PortraitRowSize{170, 50};

// "Prefabs/Player Status Row": marker behind, swatch, name, computer badge, share.
engine::SceneObject& BuildRow(engine::World& world, engine::SceneObject* parent) {
    RectTransform& row = parent ? RectTransform::CreateObject("Player Status Row", *parent->GetComponent<RectTransform>())
                                : RectTransform::CreateObject(world, "Player Status Row");
    row.SetSizeDelta(RowSize);
    Fill(row, Palette::Panel);

    RectTransform& marker = Rect(row, "Turn Marker");
    marker.Stretch();
    Fill(marker, {Palette::Accent.r, Palette::Accent.g, Palette::Accent.b, 0.28f});
    RectTransform& bar = Rect(marker, "Bar");
    bar.SetAnchors({0, 0}, {0, 1});
    bar.SetPivot({0, 0.5f});
    bar.SetSizeDelta({6, 0});
    Fill(bar, Palette::Accent);

    RectTransform& ring = Rect(row, "Swatch Ring");
    ring.Place({0, 0.5f}, {30, 0}, {32, 32});
    Fill(ring, {0.80f, 0.78f, 0.74f, 1}, Disc(ring));
    RectTransform& swatch = Rect(ring, "Swatch");
    swatch.Stretch(3, 3, 3, 3);
    auto& swatchImage = Fill(swatch, engine::Rgba::White(), Disc(swatch));

    RectTransform& name = Rect(row, "Name");
    name.SetAnchors({0, 0}, {1, 1});
    name.SetPivot({0, 0.5f});
    name.Stretch(54, 0, 60, 0);
    auto& nameText = name.Owner().AddComponent<engine::Text>();
    nameText.SetFontSize(22);
    nameText.SetColor(Palette::Ink);
    nameText.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);

    RectTransform& badge = Rect(row, "Computer Marker");
    badge.Place({1, 0.5f}, {-64, 0}, {44, 22}, {1, 0.5f});
    Fill(badge, {Palette::Accent.r, Palette::Accent.g, Palette::Accent.b, 0.85f});
    Label(badge, "电脑", 14, Palette::Ink, engine::HorizontalAlignment::Centre);

    RectTransform& area = Rect(row, "Area");
    area.Stretch(0, 0, 12, 0);
    auto& areaText = area.Owner().AddComponent<engine::Text>();
    areaText.SetFontSize(22);
    areaText.SetColor(Palette::Ink);
    areaText.SetAlignment(engine::HorizontalAlignment::Right, engine::VerticalAlignment::Middle);
    areaText.SetText("0%");

    auto& status = row.Owner().AddComponent<PlayerStatusRow>();
    status.colorGraphic = &swatchImage;
    status.nameText = &nameText;
    status.areaValueText = &areaText;
    status.currentTurnIndicator = &marker.Owner();
    status.computerMarker = &badge.Owner();
    status.SetIsCurrent(false);
    status.SetIsComputer(false);
    return row.Owner();
}

// Places the rows of the status column: a column on landscape screens, a row on upright ones.
class RowStack : public engine::Component {
public:
    std::string ClassName() const override { return "RowStack"; }

protected:
    void LateUpdate() override {
        auto* rect = Owner().GetComponent<RectTransform>();
        const engine::Canvas* canvas = rect ? rect->Canvas() : nullptr;
        if (!canvas) return;
        const Vec2 screen = canvas->ScreenSize();
        const bool portrait = screen.y > screen.x;
        int count = 0;
        for (engine::SceneObject* child : Owner().Children()) count += child->ActiveSelf() ? 1 : 0;
        Vec2 cell = portrait ? PortraitRowSize : RowSize;
        // Side by side the rows share the strip; on the narrowest screens they get narrower.
        if (portrait && count > 0) cell.x = std::min(cell.x, (rect->Rect().width - 6 * float(count - 1)) / float(count));
        // Upright, the rows stand side by side, centred in the strip.
        float offset = portrait ? (rect->Rect().width - (float(count) * (cell.x + 6) - 6)) * 0.5f : 0;
        for (engine::SceneObject* child : Owner().Children()) {
            auto* r = child->GetComponent<RectTransform>();
            if (!r || !child->ActiveSelf()) continue;
            const Vec2 position = portrait ? Vec2{offset, 0} : Vec2{0, -offset};
            if (r->AnchorMin() != Vec2{0, 1} || r->AnchoredPosition() != position || r->SizeDelta() != cell) {
                r->SetAnchors({0, 1}, {0, 1});
                r->SetPivot({0, 1});
                r->SetSizeDelta(cell);
                r->SetAnchoredPosition(position);
            }
            offset += (portrait ? cell.x : cell.y) + 6;
        }
    }
};

// Upright: a strip across the top below the free-placement label, 10 units in from each side.
AspectLayout::Placement Strip() {
    AspectLayout::Placement p;
    p.anchorMin = {0, 1};
    p.anchorMax = {1, 1};
    p.pivot = {0.5f, 1};
    p.sizeDelta = {-20, RowSize.y};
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

engine::Text& Title(RectTransform& panel, const char* text, float fromTop) {
    RectTransform& r = Rect(panel, "Title");
    r.Place({0.5f, 1}, {0, -fromTop}, {panel.SizeDelta().x - 40, 44});
    return Label(r, text, 32, Palette::Ink);
}

engine::Text& StatusLine(RectTransform& panel, float fromBottom) {
    RectTransform& r = Rect(panel, "Status");
    r.Place({0.5f, 0}, {0, fromBottom}, {panel.SizeDelta().x - 40, 26});
    return Label(r, "", 16, Palette::Dim);
}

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
    const std::string prefix = home && *home ? std::string(home) + "/" : std::string();
    if (!prefix.empty() && text.rfind(prefix, 0) == 0) return "~/" + text.substr(prefix.size());
    return text;
}

} // namespace

engine::SceneObject& BuildPlayerStatusRow(engine::World& world, engine::SceneObject* parent) { return BuildRow(world, parent); }

void SaveRecord(engine::SceneObject& from, engine::Text* status) {
    MoveRecorder* recorder = InParents<MoveRecorder>(from);
    if (!recorder) return;
    std::string error;
    const std::filesystem::path file = recorder->SaveNew(error);
    if (status) status->SetText(file.empty() ? error : "棋谱已保存 Saved: " + ShortPath(file));
}

PlayerStatusUi& AddPlayerStatus(RectTransform& screen) {
    RectTransform& column = Rect(screen, "Player Status");
    column.Owner().AddComponent<AspectLayout>(At({0, 1}, {20, -20}, {RowSize.x, 4 * (RowSize.y + 6)}, {0, 1}),
                                              Strip());
    column.Owner().AddComponent<RowStack>();
    return column.Owner().AddComponent<PlayerStatusUi>(RowTemplatePath);
}

void AddUndo(RectTransform& screen) {
    engine::Ref<engine::SceneObject> owner(screen.Owner());
    engine::Button& button = MakeButton(screen, "Undo", "悔棋 Undo", [owner] {
        if (!owner) return;
        if (auto* control = owner->GetComponent<UndoControl>()) control->TryUndo();
    }, false, 22);
    button.Owner().AddComponent<AspectLayout>(At({0, 0}, {20, 20}, {160, 56}), At({0, 0}, {20, 20}, {160, 56}));
    engine::Button& redo = MakeButton(screen, "Redo", "重做 Redo", [owner] {
        if (!owner) return;
        if (auto* control = owner->GetComponent<UndoControl>()) control->TryRedo();
    }, false, 18);
    redo.Owner().AddComponent<AspectLayout>(At({0, 0}, {190, 20}, {120, 56}), At({0, 0}, {190, 20}, {120, 56}));
    screen.Owner().AddComponent<UndoControl>(&button, &redo);
}

void AddViewToggle(RectTransform& screen) {
    engine::Button& button = MakeButton(screen, "View", "俯视 View", [] {
        if (GameManager* manager = GameManager::Instance()) manager->ToggleView();
    }, false, 22);
    button.Owner().AddComponent<AspectLayout>(At({0, 0}, {330, 20}, {150, 56}), At({0, 0}, {330, 20}, {150, 56}));
}

PauseMenuUi& AddPauseMenu(RectTransform& screen, bool withRecord) {
    RectTransform& overlay = Overlay(screen, "Pause Menu");
    RectTransform& panel = Panel(overlay, "Panel", {420, withRecord ? 400.0f : 330.0f});
    Title(panel, "暂停 Paused", 44);
    engine::Text& status = StatusLine(panel, 22);
    auto& pause = screen.Owner().AddComponent<PauseMenuUi>(&overlay.Owner());
    engine::Ref<PauseMenuUi> menu(pause);
    float y = 110;
    RectTransform& resume = *MakeButton(panel, "Resume", "继续 Resume", [menu] { if (menu) menu->ClosePauseMenu(); }, true)
                                .Owner().GetComponent<RectTransform>();
    resume.Place({0.5f, 1}, {0, -y}, {320, 58});
    y += 74;
    if (withRecord) {
        engine::Ref<engine::Text> statusRef(status);
        engine::Ref<engine::SceneObject> panelRef(panel.Owner());
        RectTransform& save = *MakeButton(panel, "Save Record", "保存棋谱 Save record", [panelRef, statusRef] {
                                   if (panelRef) SaveRecord(*panelRef, statusRef.Get());
                               }).Owner().GetComponent<RectTransform>();
        save.Place({0.5f, 1}, {0, -y}, {320, 58});
        y += 74;
    }
    RectTransform& end = *MakeButton(panel, "End Match", "结束对局 End match", [menu] { if (menu) menu->EndMatch(); })
                              .Owner().GetComponent<RectTransform>();
    end.Place({0.5f, 1}, {0, -y}, {320, 58});
    overlay.Owner().SetActive(false);
    return pause;
}

engine::SceneObject& AddEndingPanel(RectTransform& screen) {
    RectTransform& overlay = Overlay(screen, "Ending");
    overlay.Owner().SetActive(false); // the result is written when the panel is first shown
    RectTransform& panel = Panel(overlay, "Panel", {680, 330});
    Title(panel, "对局结束 Game over", 40);
    RectTransform& result = Rect(panel, "Result");
    result.Place({0.5f, 1}, {0, -150}, {640, 96});
    auto& text = result.Owner().AddComponent<engine::Text>();
    text.SetFontSize(26);
    text.SetColor(Palette::Ink);
    text.SetAlignment(engine::HorizontalAlignment::Centre, engine::VerticalAlignment::Middle);
    text.SetWrap(engine::TextWrap::Word);
    overlay.Owner().AddComponent<TraditionalGameEndingUi>(&text);
    engine::Text& status = StatusLine(panel, 14);

    engine::Ref<engine::SceneObject> self(overlay.Owner());
    auto gameUi = [self]() -> TraditionalGameUi* { return self ? InParents<TraditionalGameUi>(*self) : nullptr; };
    struct Entry {
        const char* name;
        const char* caption;
        std::function<void()> click;
        bool primary;
    };
    engine::Ref<engine::Text> statusRef(status);
    const Entry entries[] = {
        {"Rematch", "再来一局 Rematch", [gameUi] { if (auto* ui = gameUi()) ui->Rematch(); }, true},
        {"Save Record", "保存棋谱 Save", [self, statusRef] { if (self) SaveRecord(*self, statusRef.Get()); }, false},
        {"Return To Menu", "返回菜单 Menu", [gameUi] { if (auto* ui = gameUi()) ui->ReturnToMenu(); }, false},
    };
    float x = -210;
    for (const Entry& e : entries) {
        RectTransform& b = *MakeButton(panel, e.name, e.caption, e.click, e.primary, 22).Owner().GetComponent<RectTransform>();
        b.Place({0.5f, 0}, {x, 76}, {200, 58});
        x += 210;
    }
    return overlay.Owner();
}

} // namespace game::MatchScreens
