#include "ui/GameScreens.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "match/GameScene.h"
#include "ui/MenuScreen.h"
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

void Fit(engine::World& world, const char* viewName) {
    engine::SceneObject* view = world.Find(viewName);
    if (view && !view->GetComponent<ViewFit>()) view->AddComponent<ViewFit>(LookTarget(*view), DesignAspect, NarrowMargin);
}

} // namespace

void Build(engine::World& world) {
    MenuScreen::Build(world);
    Fit(world, GameScene::MenuViewName);
    Fit(world, GameScene::MatchViewName);
}

} // namespace game::GameScreens
