#include "match/GameScene.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "match/GameManager.h"
#include "matchinput/DesktopInputBridge.h"
#include "matchinput/MatchControlsCanvas.h"
#include "tesselinput/EventSystemCtrl.h"

namespace game::GameScene {
namespace {

engine::VirtualCamera& MakeView(engine::World& world, const char* name, engine::Vec3 position, engine::Vec3 lookAt,
                                int priority) {
    auto& o = world.CreateObject(name);
    o.transform.SetPosition(position);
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
    MakeView(world, MenuViewName, {0.9f, -2.3f, 1.1f}, {0.0f, 0.1f, 0.0f}, 10);
    engine::VirtualCamera& matchView = MakeView(world, MatchViewName, {0.0f, -1.02f, 1.42f}, {0.0f, -0.045f, 0.0f}, 20);
    matchView.SetEnabled(false);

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
    refs.inputCanvas = &controls.Owner();
    world.CreateObject(GameManagerName).AddComponent<GameManager>(refs);
}

} // namespace game::GameScene
