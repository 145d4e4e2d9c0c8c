#include "ui/GameScreens.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "match/GameScene.h"
#include "ui/MenuScreen.h"
#include "ui/SettingsPanel.h"
#include "ui/ViewFit.h"

#include <cmath>

namespace game::GameScreens {
namespace {

// Where a view's line of sight meets the board's plane (z = 0), or its position when it does not.
engine::Vec3 LookTarget(const engine::SceneObject& view) {
    const engine::Vec3 position = view.transform.Position();
    const engine::Vec3 forward = view.transform.Forward();
    if (std::fabs(forward.z) < 1e-4f) return position;
    return position + forward * (-position.z / forward.z);
}

ViewFit* Fit(engine::World& world, const char* viewName, float boardWidth) {
    engine::SceneObject* view = world.Find(viewName);
    if (!view || view->GetComponent<ViewFit>()) return nullptr;
    return &view->AddComponent<ViewFit>(LookTarget(*view), DesignAspect, boardWidth);
}

} // namespace

void Build(engine::World& world) {
    MenuScreen::Build(world);
    SettingsPanel::Build(world);
    // The menu's view looks past the board's left side, so the board lies right of the menu.
    if (engine::SceneObject* menuView = world.Find(GameScene::MenuViewName)) {
        const engine::Vec3 position{0.45f, -2.3f, 1.1f};
        menuView->transform.SetPosition(position);
        menuView->transform.SetRotation(engine::Quat::LookRotation(engine::Vec3{-0.45f, 0.1f, 0.0f} - position, {0, 0, 1}));
    }
    // Upright, the menu stacks above and below the board: the board comes to the middle.
    if (ViewFit* menuFit = Fit(world, GameScene::MenuViewName, MenuBoardWidth)) menuFit->narrowShift = {0.45f, 0, 0};
    Fit(world, GameScene::MatchViewName, MatchBoardWidth);
    Fit(world, GameScene::TopViewName, MatchBoardWidth);
}

} // namespace game::GameScreens
