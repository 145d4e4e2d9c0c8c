#pragma once
// The game scene, scene data written as code:
//
//   "Main Camera"   Camera + CameraBrain (the blend between the views)
//   "Menu View"     VirtualCamera, priority 10: the board seen from afar, behind the menus
//   "Match View"    VirtualCamera, priority 20, off until a match starts: the board filling the view
//   "Top View"      VirtualCamera, priority 30, off: the board from above, while a match shows it
//   "Match Anchor"  parent of the board; the match component is added to it
//   input canvas    the on-screen controls of a match (MatchInputCanvas), hidden until a match runs
//   "GameManager"   the GameManager with the references above
//   "EventSystem"   routes pointers to the UI (with the input library's EventSystemCtrl)
//   "Desktop Input" the bridge from the real mouse and keyboard to the registry keys (optional)
//
//   world.RegisterScene(GameScene::Name, GameScene::Build);
//   world.Start(GameScene::Name);
//
// Needs a started world (the input library's root exists) when it is built.

namespace engine {
class World;
}

namespace game::GameScene {

inline constexpr const char* Name = "Game";
inline constexpr const char* MainCameraName = "Main Camera";
inline constexpr const char* MenuViewName = "Menu View";
inline constexpr const char* MatchViewName = "Match View";
inline constexpr const char* TopViewName = "Top View";
inline constexpr const char* MatchAnchorName = "Match Anchor";
inline constexpr const char* GameManagerName = "GameManager";

struct Options {
    bool desktopInput = true; // post the real mouse and keyboard (off in tests that post keys)
};

void Build(engine::World& world, const Options& options);
inline void Build(engine::World& world) { Build(world, Options{}); }

} // namespace game::GameScene
