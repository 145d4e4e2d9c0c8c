/*
 * Switches which secondary menu is shown and opens or closes the panel around them, working only
 * through the two references.
 */
#include "ui/MainMenu.h"

#include "engine/scene/SceneObject.h"

namespace game {

void MainMenu::CloseSecondaryMenu() {
    if (secondaryMenu) secondaryMenu->SetActive(false);
}

bool MainMenu::IsSecondaryMenuOpen() const { return secondaryMenu && secondaryMenu->ActiveSelf(); }

void MainMenu::OpenSecondaryMenu(engine::SceneObject* menu) {
    engine::SceneObject* container = secondaryMenuContainer.Get();
    if (!menu || !container) return;
    bool inside = false;
    for (const engine::SceneObject* o = menu; o && !inside; o = o->Parent()) inside = o == container;
    if (!inside) return;
    // Children are switched before the panel opens, so it does not come up on the previous menu.
    for (engine::SceneObject* child : container->Children()) child->SetActive(child == menu);
    if (secondaryMenu) secondaryMenu->SetActive(true);
}

} // namespace game
