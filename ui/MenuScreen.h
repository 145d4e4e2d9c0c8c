#pragma once
// The main menu of the game scene, scene data written as code:
//
//   "Menu Canvas"            canvas (above the match screens) + MainMenu
//     "Title"                the game's name
//     "New Match", "How To Play"   buttons that open a secondary menu
//     "Settings", "Quit"     the settings panel (SettingsPanel.h); Quit on the desktop only
//     "Secondary Menu"       the panel (closed when the menu first runs)
//       "Container"          its children are the secondary menus:
//         "Create Match Menu"   CreateMatchMenu: mode list, player and size sliders, start, back
//         "Rules"               how to play, back
//   "Menu Switch"            MenuSwitch: the menu shows only while no match runs or starts, and a
//                            board with a few stones lies behind it until the first match has one
//
// Every button plays the click sound. Needs the game scene (its game manager and match anchor)
// for the start button and the board behind the menu; without them the menu still works.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class World;
} // namespace engine

namespace game {

class CreateMatchMenu;
class MainMenu;

// Shows the menu canvas while no match runs or is starting; keeps a board in the menu view until
// a match has made its own.
class MenuSwitch : public engine::Component {
public:
    engine::Ref<engine::SceneObject> menuCanvas;
    engine::Ref<engine::SceneObject> decorationBoard;

    std::string ClassName() const override { return "MenuSwitch"; }

protected:
    void OnFirstRun() override;
    void Update() override;
};

namespace MenuScreen {

inline constexpr int SortingOrder = 30;
inline constexpr int DefaultPlayers = 2;
inline constexpr int DefaultBoardSize = 13;

struct Built {
    MainMenu* menu = nullptr;
    CreateMatchMenu* createMatch = nullptr;
    engine::SceneObject* createMatchObject = nullptr;
    engine::SceneObject* rulesObject = nullptr;
};

// Builds the menu into the world (after the game scene).
Built Build(engine::World& world);
// Opens the match set-up of the world's main menu, as its button does (for pictures).
void OpenCreateMatch(engine::World& world);

} // namespace MenuScreen
} // namespace game
