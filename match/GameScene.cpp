/*
 * Builds the game scene in code: camera, three virtual views, match anchor, input objects and,
 * last, the manager that ties them together. The views are ranked by priority, menu 10, slanted
 * 20, from above 30, so GameManager changes the picture just by enabling or disabling the upper
 * two.
 */
#include "match/GameScene.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "match/GameManager.h"
#include "matchinput/DesktopInputBridge.h"
#include "matchinput/MatchControlsCanvas.h"
#include "presentation/BoardViews.h"
#include "tesselinput/EventSystemCtrl.h"

namespace game::GameScene {
namespace {

engine::VirtualCamera& MakeMenuView(engine::World& world, engine::Vec3 position, engine::Vec3 lookAt, int priority) {
    auto& o = world.CreateObject(MenuViewName);
    o.transform.SetPosition(position);
    // Up is +z. For the menu view the direction is (-0.9, 2.4, -1.1), about 23 degrees below the
    // horizontal.
    o.transform.SetRotation(engine::Quat::LookRotation(lookAt - position, {0, 0, 1}));
    auto& view = o.AddComponent<engine::VirtualCamera>();
    view.priority = priority;
    return view;
}

} // namespace

void Build(engine::World& world, const Options& options) {
    auto& cameraObject = world.CreateObject(MainCameraName);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<engine::CameraBrain>();

    // The menu sees the board low and from afar; the match view frames it from the player's side.
    MakeMenuView(world, {0.9f, -2.3f, 1.1f}, {0.0f, 0.1f, 0.0f}, 10);
    engine::VirtualCamera& matchView = BoardViews::MakeSlanted(world, MatchViewName, 20);
    // Off from the start so the scene opens on the menu view; the manager's first frame turns both
    // match views off through EndMatch.
    matchView.SetEnabled(false);
    engine::VirtualCamera& topView = BoardViews::MakeTop(world, TopViewName, 30);

    auto& anchor = world.CreateObject(MatchAnchorName);

    auto& events = world.CreateObject("EventSystem");
    events.AddComponent<engine::EventSystem>();
    events.AddComponent<TesselInput::EventSystemCtrl>();
    MatchControlsCanvas& controls = BuildMatchControlsCanvas(world);
    if (options.desktopInput) DesktopInputBridge::Build(world);

    GameManager::SceneRefs refs;
    refs.camera = &camera;
    refs.matchAnchor = &anchor;
    refs.matchVCam = &matchView;
    refs.topVCam = &topView;
    refs.inputCanvas = &controls.Owner();
    // Must come after everything in refs exists: the manager's OnCreate runs inside AddComponent
    // and already looks for the CameraBrain on the camera's object.
    world.CreateObject(GameManagerName).AddComponent<GameManager>(refs);
}

} // namespace game::GameScene
