/*
 * Builds the main menu's object tree in code and keeps it in step with the match at run time.
 * Build makes the canvas, then the two secondary panels in one shared container, then the title
 * buttons, whose callbacks need those panels to exist. Callbacks that reach a menu part hold an
 * engine::Ref and test it before use, since they run long after the building is done. Afterwards
 * MenuSwitch polls the game manager once per update to show or hide the canvas and to drop the
 * decorative board. The layout numbers depend on one another, so moving one row or resizing one
 * panel usually means checking its neighbours.
 */
#include "ui/MenuScreen.h"

#include "board/BoardState.h"
#include "engine/core/Log.h"
#include "engine/platform/FrameLoop.h"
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
#include "match/GameManager.h"
#include "match/GameScene.h"
#include "match/GameUtility.h"
#include "presentation/Board.h"
#include "ui/CreateMatchMenu.h"
#include "ui/GameSettings.h"
#include "match/ai/Strength.h"
#include "ui/MainMenu.h"
#include "ui/ScreenKit.h"
#include "ui/SettingsPanel.h"

namespace game {
namespace {

using engine::RectTransform;
using engine::Vec2;
using namespace ScreenKit;

// Distance from the top of one seat row to the top of the next. A row is SeatStep - 6 = 46 high,
// which leaves a gap of 6, and the four rows take 208.
constexpr float SeatStep = 52;
constexpr engine::Rgba FieldHighlight{1.6f, 1.6f, 1.6f, 1}; // a lit field: the tint multiplies its dark fill

// A few stones of a 13-line game for the board behind the menu.
BoardStatePtr MenuPosition() {
    // Two players on 13 lines, so coordinates run from 0 to 12. The stones go in through AddStone
    // directly, not through TryPlaceStone as in a replayed match, so whoever edits the lists has
    // to keep the position plausible. The player count must agree with the number of colours
    // MenuSwitch::OnFirstRun hands to the board.
    auto s = std::make_shared<BoardState>(2, 13);
    const Vec2 black[] = {{3, 3}, {3, 4}, {4, 2}, {9, 9}, {9, 8}, {2, 9}, {6, 6}};
    const Vec2 white[] = {{9, 3}, {8, 4}, {10, 4}, {3, 9}, {4, 10}, {8, 9}, {7, 7}};
    for (Vec2 p : black) s->AddStone(0, p, 1);
    for (Vec2 p : white) s->AddStone(1, p, 1);
    return s;
}

// The keyboard moves through a secondary menu while it is open; Escape closes it.
void KeyboardScope(RectTransform& panel, const engine::Ref<MainMenu>& main, engine::Selectable* first) {
    // The scope sits on the panel itself, apart from the one on the canvas that serves the title
    // buttons. `first` may be null: BuildRules passes no first focus, while the match set-up
    // passes its start button.
    auto& scope = panel.Owner().AddComponent<engine::NavigationScope>();
    scope.firstFocus = first;
    scope.onCancel = [main] {
        if (main) main->CloseSecondaryMenu();
    };
}

// Pinned to the row's left edge at full row height and 150 wide. The fields beside it start at
// 160, so a wider label would run into them. The text comes as a function, which lets the words be
// looked up again instead of being fixed at build time.
engine::Text& RowLabel(RectTransform& row, std::function<std::string()> text) {
    RectTransform& r = Rect(row, "Label");
    r.SetAnchors({0, 0}, {0, 1});
    r.SetPivot({0, 0.5f});
    r.SetSizeDelta({150, 0});
    return Label(r, std::move(text), 22, Palette::Dim, engine::HorizontalAlignment::Left);
}

// Fills the container completely, so the secondary menus lie on top of one another and are meant
// to be shown one at a time. The accent is a strip 4 high along the top edge. The name matters:
// OpenCreateMatch finds its panel by it.
RectTransform& PanelFor(RectTransform& parent, const char* name) {
    RectTransform& panel = Rect(parent, name);
    panel.Stretch();
    Fill(panel, Palette::Panel);
    RectTransform& rule = Rect(panel, "Accent");
    rule.SetAnchors({0, 1}, {1, 1});
    rule.SetPivot({0.5f, 1});
    rule.SetSizeDelta({0, 4});
    Fill(rule, Palette::Accent);
    return panel;
}

engine::Text& PanelTitle(RectTransform& panel, std::function<std::string()> text) {
    RectTransform& r = Rect(panel, "Title");
    r.SetAnchors({0, 1}, {1, 1});
    r.SetPivot({0.5f, 1});
    // A width of -64 against stretched anchors leaves 32 free on both sides. With the offset
    // below, the title covers 24 to 80 from the panel's top, and the first row of the set-up
    // starts at 96.
    r.SetSizeDelta({-64, 56});
    r.SetAnchoredPosition({0, -24});
    return Label(r, std::move(text), 32, Palette::Ink, engine::HorizontalAlignment::Left);
}

// Lays the set-up out from top to bottom and collects pointers to its controls in `refs`, which
// the CreateMatchMenu component receives at the end. Measured from the panel's top, the rows cover
// 96 to 152, 160 to 216 and 222 to 278, and the seats 292 to 500. The buttons at the bottom begin
// at 518 in a panel 612 high, so there is room for 18 more units and no further row.
CreateMatchMenu& BuildCreateMatchMenu(RectTransform& container, MainMenu& main) {
    RectTransform& panel = PanelFor(container, "Create Match Menu");
    PanelTitle(panel, engine::Words("新对局", "New match", "  "));

    // Rows measure from the panel's top.
    auto row = [&](const char* name, float y) -> RectTransform& {
        RectTransform& r = Rect(panel, name);
        r.SetAnchors({0, 1}, {1, 1});
        r.SetPivot({0.5f, 1});
        r.SetSizeDelta({-64, 56});
        // The offset is negated because y grows upwards from the top anchor, while callers give
        // the distance downwards.
        r.SetAnchoredPosition({0, -y});
        return r;
    };

    RectTransform& modeRow = row("Mode", 96);
    RowLabel(modeRow, engine::Words("模式", "Mode"));
    RectTransform& modeBox = Rect(modeRow, "Dropdown");
    modeBox.SetAnchors({0, 0}, {1, 1});
    modeBox.Stretch(160, 4, 0, 4);
    Fill(modeBox, Palette::PanelLight);
    auto& dropdown = modeBox.Owner().AddComponent<engine::Dropdown>();
    dropdown.SetHighlightedColor(FieldHighlight);
    engine::Text& caption = Label(modeBox, "", 22, Palette::Ink, engine::HorizontalAlignment::Left);
    caption.Owner().GetComponent<RectTransform>()->Stretch(14, 0, 14, 0);
    dropdown.SetCaptionText(&caption);
    dropdown.SetItemHeight(48);
    // Given as a function, so the words are translated when the list is asked for and not once
    // here. The position in the list is the dropdown's value: 0 is the traditional match and 1 is
    // training, so reordering the entries changes what a value means.
    dropdown.SetOptions([] { return std::vector<std::string>{engine::Tr("传统", "Traditional"), engine::Tr("训练", "Training")}; });
    dropdown.SetValue(0);
    RectTransform& arrow = Rect(modeBox, "Arrow");
    arrow.Place({1, 0.5f}, {-20, 0}, {14, 14}, {1, 0.5f});
    Fill(arrow, Palette::Accent, Disc(arrow));

    // Makes a labelled slider with its number at the right. The slider is the return value, and
    // the text object comes back through `valueText`, because CreateMatchMenu needs both. The text
    // starts out empty.
    auto sliderRow = [&](const char* name, std::function<std::string()> label, float y, float min, float max, float value,
                         engine::Text*& valueText) -> engine::Slider& {
        RectTransform& r = row(name, y);
        RowLabel(r, std::move(label));
        RectTransform& valueBox = Rect(r, "Value");
        valueBox.SetAnchors({1, 0}, {1, 1});
        valueBox.SetPivot({1, 0.5f});
        valueBox.SetSizeDelta({56, 0});
        valueText = &Label(valueBox, "", 28, Palette::Ink, engine::HorizontalAlignment::Right);
        engine::Slider& slider = MakeSlider(r, "Slider", min, max, value);
        // The left margin of 160 clears the label. The right margin of 76 is the number's width of
        // 56 plus a gap of 20.
        slider.Owner().GetComponent<RectTransform>()->Stretch(160, 6, 76, 6);
        return slider;
    };
    engine::Text* playersText = nullptr;
    engine::Text* sizeText = nullptr;
    engine::Slider& players = sliderRow("Players", engine::Words("人数", "Players"), 160, 2, 4, MenuScreen::DefaultPlayers, playersText);
    engine::Slider& boardSize = sliderRow("Board Size", engine::Words("路数", "Lines"), 222, MatchConfig::MinBoardSize, MatchConfig::MaxBoardSize,
                                          MenuScreen::DefaultBoardSize, sizeText);

    // One row per seat, in player order: the seat's colour and name, then its list.
    RectTransform& seatArea = Rect(panel, "Seats");
    seatArea.SetAnchors({0, 1}, {1, 1});
    seatArea.SetPivot({0.5f, 1});
    seatArea.SetSizeDelta({-64, 4 * SeatStep});
    seatArea.SetAnchoredPosition({0, -292});
    // Has to come after both sliderRow calls: playersText and sizeText are null until those calls
    // set them, and their values are copied into the struct here. The four seat arrays are filled
    // in the loop below.
    CreateMatchMenu::Refs refs{&dropdown, playersText, &players, sizeText, &boardSize};
    // Builds a row for the largest player count, the slider's maximum of 4, whatever count is
    // chosen at first. Row i starts 52 * i below the area's top, so seat 2 covers 104 to 150.
    // Raising the maximum means changing this loop, the area's height and the seat arrays
    // together.
    for (int i = 0; i < 4; ++i) {
        RectTransform& seat = Rect(seatArea, ("Seat" + std::to_string(i)).c_str());
        seat.SetAnchors({0, 1}, {1, 1});
        seat.SetPivot({0.5f, 1});
        seat.SetSizeDelta({0, SeatStep - 6});
        seat.SetAnchoredPosition({0, -SeatStep * float(i)});
        RectTransform& ring = Rect(seat, "Swatch Ring");
        // The ring is a disc of 26 and the swatch inside is inset by 3 on each side, which leaves
        // a coloured disc of 20 with a light rim, so that dark and light player colours both stand
        // out from the panel.
        ring.Place({0, 0.5f}, {13, 0}, {26, 26});
        Fill(ring, {0.80f, 0.78f, 0.74f, 1}, Disc(ring));
        RectTransform& swatch = Rect(ring, "Swatch");
        swatch.Stretch(3, 3, 3, 3);
        RectTransform& name = Rect(seat, "Name");
        name.SetAnchors({0, 0}, {0, 1});
        name.SetPivot({0, 0.5f});
        name.SetSizeDelta({120, 0});
        // Starts after the ring, which ends at 26, and ends at 34 + 120 = 154, just before the
        // list at 160.
        name.SetAnchoredPosition({34, 0});
        RectTransform& box = Rect(seat, "List");
        box.SetAnchors({0, 0}, {1, 1});
        box.Stretch(160, 0, 0, 0);
        Fill(box, Palette::PanelLight).Owner();
        auto& list = box.Owner().AddComponent<engine::Dropdown>();
        list.SetHighlightedColor(FieldHighlight);
        engine::Text& seatCaption = Label(box, "", 20, Palette::Ink, engine::HorizontalAlignment::Left);
        seatCaption.Owner().GetComponent<RectTransform>()->Stretch(14, 0, 14, 0);
        list.SetCaptionText(&seatCaption);
        list.SetItemHeight(40);
        list.SetOptions([] {
            std::vector<std::string> options;
            // The list index is cast straight to ai::Seat, so the entries must stay in the order
            // of that enum, and the bound of 4 must change with the number of its values.
            for (int kind = 0; kind < 4; ++kind) options.push_back(ai::SeatName(ai::Seat(kind)));
            return options;
        });
        list.SetValue(0);
        const auto at = std::size_t(i);
        refs.seatDropdowns[at] = &list;
        refs.seatRows[at] = &seat.Owner();
        refs.seatNames[at] = &Label(name, "", 18, Palette::Dim, engine::HorizontalAlignment::Left);
        // White is a neutral start; the image goes to CreateMatchMenu through refs so that it can
        // be given the seat's colour.
        refs.seatSwatches[at] = &Fill(swatch, engine::Rgba::White(), Disc(swatch));
    }

    // Created once refs is complete, with four seats and both sliders in place. The last set-up is
    // shown straight after that, on top of the start values given to the controls above.
    auto& menu = panel.Owner().AddComponent<CreateMatchMenu>(refs);
    menu.ShowSetup(GameSettings::Current().Get().lastSetup);
    engine::Ref<CreateMatchMenu> menuRef(menu);
    engine::Ref<MainMenu> mainRef(main);
    // Made before KeyboardScope is called, because the scope takes this button as its first focus.
    // The callback holds a Ref to the menu and does nothing once the menu is gone.
    engine::Button& startButton = MakeButton(panel, "Start", engine::Words("开始", "Start", "  "), [menuRef] {
        if (menuRef) menuRef->StartMatch();
    }, true, 26);
    RectTransform& start = *startButton.Owner().GetComponent<RectTransform>();
    KeyboardScope(panel, mainRef, &startButton);
    start.Place({1, 0}, {-32, 32}, {200, 62}, {1, 0});
    RectTransform& back = *MakeButton(panel, "Back", engine::Words("返回", "Back"), [mainRef] {
                               if (mainRef) mainRef->CloseSecondaryMenu();
                           }).Owner().GetComponent<RectTransform>();
    back.Place({0, 0}, {32, 32}, {160, 62}, {0, 0});
    return menu;
}

engine::SceneObject& BuildRules(RectTransform& container, MainMenu& main) {
    RectTransform& panel = PanelFor(container, "Rules");
    PanelTitle(panel, engine::Words("玩法", "How to play", "  "));
    RectTransform& body = Rect(panel, "Body");
    // The top margin of 110 keeps the text below the title, which ends at 80, and the bottom
    // margin of 96 keeps it above the Back button, whose top edge is 32 + 62 = 94 from the bottom.
    body.Stretch(32, 110, 32, 96);
    engine::Text& text = Label(body, engine::Words(
        "轮流在棋盘上落子，棋子可以放在任何位置（按 Caps Lock 切换自由落子）。"
        "每颗棋子向四周散发影响，影响最强的一方占有那片领地。"
        "没有气的棋块会被提走。所有玩家连续停着（P 键）后，领地最大者获胜。",
        "Take turns placing stones anywhere; the strongest influence owns the ground. "
        "Chains without liberties are captured. When everyone passes in a row (P), the largest area wins. "
        "Esc pauses.", "\n"),
        19, Palette::Ink, engine::HorizontalAlignment::Left);
    text.SetWrap(engine::TextWrap::Word);
    text.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);
    engine::Ref<MainMenu> mainRef(main);
    RectTransform& back = *MakeButton(panel, "Back", engine::Words("返回", "Back"), [mainRef] {
                               if (mainRef) mainRef->CloseSecondaryMenu();
                           }).Owner().GetComponent<RectTransform>();
    back.Place({0, 0}, {32, 32}, {160, 62}, {0, 0});
    KeyboardScope(panel, mainRef, nullptr);
    return panel.Owner();
}

} // namespace

// Puts a board behind the menu under the same anchor a match uses. It does nothing if the scene
// has no such anchor or if a board is already current, so it does not lay a second board over one
// in play.
void MenuSwitch::OnFirstRun() {
    // The board behind the menu, until a match brings its own.
    engine::SceneObject* anchor = World().Find(GameScene::MatchAnchorName);
    if (!anchor || Board::Current()) return;
    engine::SceneObject* boardObject = World().Instantiate(GameManager::BoardPrefabPath, anchor);
    if (!boardObject) return;
    // Remembered before the Board component is looked up, so Update can remove the object even if
    // the prefab has no such component.
    decorationBoard = boardObject;
    if (Board* board = boardObject->GetComponent<Board>()) {
        std::vector<engine::Rgba> colours;
        for (const PlayerInfo& p : GameUtility::MakePlayerInfos(2)) colours.push_back(p.color);
        board->SetPlayerColors(colours);
        board->SetState(MenuPosition());
    }
}

// A starting match counts as playing, so the menu is already hidden while the match is being set
// up. Without a game manager `playing` is false and the menu stays visible.
void MenuSwitch::Update() {
    GameManager* manager = GameManager::Instance();
    const bool playing = manager && (manager->Match() || manager->Starting());
    // True only when the canvas is in the wrong state: visible during play, or hidden without it.
    // SetActive and the log line therefore run on a change and not on every update.
    if (menuCanvas && menuCanvas->ActiveSelf() == playing) {
        menuCanvas->SetActive(!playing);
        engine::Log::Info(playing ? "The main menu gives way to the match." : "The main menu is shown.", this);
    }
    // Waits for the manager's own board, not just for a starting match, so that the view is not
    // left empty in between.
    if (decorationBoard && manager && manager->Board()) World().Destroy(*decorationBoard);
}

namespace MenuScreen {

// The order matters: the secondary menus exist before the title buttons that open them, and the
// canvas exists before MenuSwitch is pointed at it. The returned pointers are plain and own
// nothing.
Built Build(engine::World& world) {
    auto& canvasObject = world.CreateObject("Menu Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    // The sizes and offsets below are in units of a 1280 x 720 screen; the factor of 0.5 weighs
    // width and height equally when the canvas is scaled.
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetMatchWidthOrHeight(0.5f);
    // At 30 this lies above the match screens, which use 20 (MatchUiTemplates::SortingOrder).
    canvas.SetSortingOrder(SortingOrder);
    RectTransform& root = canvas.Rect();
    auto& main = canvasObject.AddComponent<MainMenu>();
    canvasObject.AddComponent<engine::NavigationScope>(); // the menu's own buttons

    // Title and the two entries: left of centre on a landscape screen, at the top when upright.
    RectTransform& titleBlock = Rect(root, "Title");
    titleBlock.Owner().AddComponent<AspectLayout>(At({0, 0.5f}, {80, 20}, {560, 440}, {0, 0.5f}),
                                                  At({0.5f, 1}, {0, -60}, {600, 440}, {0.5f, 1}));
    RectTransform& name = Rect(titleBlock, "Name");
    name.Place({0, 1}, {0, 0}, {600, 110}, {0, 1});
    Label(name, "Tessel 领地", 76, Palette::Ink, engine::HorizontalAlignment::Left);
    RectTransform& tagline = Rect(titleBlock, "Tagline");
    tagline.Place({0, 1}, {4, -112}, {600, 36}, {0, 1});
    Label(tagline, engine::Words("二至四人同屏 · 连续落子的领地棋", "2–4 players, one screen", "   "), 20, Palette::Dim,
          engine::HorizontalAlignment::Left);

    RectTransform& panel = Rect(root, "Secondary Menu");
    // The two placements must leave room for the title block. At a width of 1280 the title covers
    // 80 to 640 and this panel 680 to 1200. Upright, the title needs 60 + 440 from the top and the
    // panel 40 + 612 from the bottom, 1152 units of height together.
    panel.Owner().AddComponent<AspectLayout>(At({1, 0.5f}, {-80, 0}, {520, 612}, {1, 0.5f}),
                                             At({0.5f, 0}, {0, 40}, {640, 612}, {0.5f, 0}));
    RectTransform& container = Rect(panel, "Container");
    container.Stretch();
    main.secondaryMenu = &panel.Owner();
    main.secondaryMenuContainer = &container.Owner();

    Built built;
    built.menu = &main;
    built.createMatch = &BuildCreateMatchMenu(container, main);
    built.createMatchObject = &built.createMatch->Owner();
    built.rulesObject = &BuildRules(container, main);

    engine::Ref<MainMenu> mainRef(main);
    engine::Ref<engine::SceneObject> setupRef(*built.createMatchObject);
    engine::Ref<engine::SceneObject> rulesRef(*built.rulesObject);
    RectTransform& newMatch = *MakeButton(titleBlock, "New Match", engine::Words("开始新对局", "New match", "  "), [mainRef, setupRef] {
                                   if (mainRef) mainRef->OpenSecondaryMenu(setupRef.Get());
                               }, true, 26).Owner().GetComponent<RectTransform>();
    newMatch.Place({0, 1}, {0, -190}, {340, 66}, {0, 1});
    RectTransform& rules = *MakeButton(titleBlock, "How To Play", engine::Words("玩法", "How to play", "  "), [mainRef, rulesRef] {
                                if (mainRef) mainRef->OpenSecondaryMenu(rulesRef.Get());
                            }).Owner().GetComponent<RectTransform>();
    rules.Place({0, 1}, {0, -272}, {340, 66}, {0, 1});
    // Settings, and beside it on the desktop Quit (a web page is closed by its reader).
    const bool canQuit = engine::PlatformCanQuit();
    // Captures the world by reference, so the world must outlive the button. The settings panel is
    // looked up at the click, which means it may be built after this menu.
    RectTransform& settings = *MakeButton(titleBlock, "Settings", engine::Words("设置", "Settings"), [&world] {
                                   if (SettingsPanel* panel = SettingsPanel::Find(world)) panel->Open();
                               }).Owner().GetComponent<RectTransform>();
    // Shares its row with Quit: 165 + 10 + 165 = 340, the width of the buttons above. Without Quit
    // it takes the full 340.
    settings.Place({0, 1}, {0, -354}, {canQuit ? 165.0f : 340.0f, 66}, {0, 1});
    if (canQuit) {
        RectTransform& quit = *MakeButton(titleBlock, "Quit", engine::Words("退出", "Quit"), [] {
                                   if (GameManager* manager = GameManager::Instance()) manager->QuitGame();
                               }).Owner().GetComponent<RectTransform>();
        quit.Place({0, 1}, {175, -354}, {165, 66}, {0, 1});
    }

    // On an object of its own and not on the canvas: the canvas is what gets switched off, and the
    // component that switches it back on must not go with it.
    auto& menuSwitch = world.CreateObject("Menu Switch").AddComponent<MenuSwitch>();
    menuSwitch.menuCanvas = &canvasObject;
    return built;
}

// Finds the canvas and the panel by the names that Build and BuildCreateMatchMenu give them, so a
// renamed object has to be renamed here too. It returns quietly if the world has no menu.
void OpenCreateMatch(engine::World& world) {
    engine::SceneObject* canvas = world.Find("Menu Canvas");
    MainMenu* menu = canvas ? canvas->GetComponent<MainMenu>() : nullptr;
    if (!menu || !menu->secondaryMenuContainer) return;
    menu->OpenSecondaryMenu(menu->secondaryMenuContainer->FindChild("Create Match Menu"));
}

} // namespace MenuScreen
} // namespace game
