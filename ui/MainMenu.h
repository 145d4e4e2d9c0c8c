#pragma once
// The main menu's switch between its secondary menus: a panel (secondaryMenu) holding a container
// whose direct children are the secondary menus (the match set-up, the rules, ...). One of them
// is shown at a time; the panel is closed when the menu first runs.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace game {

class MainMenu : public engine::Component {
public:
    engine::Ref<engine::SceneObject> secondaryMenu;          // the panel
    engine::Ref<engine::SceneObject> secondaryMenuContainer; // its children are the menus

    // Shows `menu` among the container's children and opens the panel. Does nothing when `menu`
    // is null or is neither the container nor below it; a menu deeper than the container's
    // children hides every child and still opens the panel.
    void OpenSecondaryMenu(engine::SceneObject* menu);
    void CloseSecondaryMenu();
    bool IsSecondaryMenuOpen() const;

    std::string ClassName() const override { return "MainMenu"; }

protected:
    void OnFirstRun() override { CloseSecondaryMenu(); }
};

} // namespace game
