#pragma once
// What the screens add to the game scene (match/GameScene.h builds the rest):
//   the main menu (MenuScreen.h), the settings panel (SettingsPanel.h) and, on both camera views, a ViewFit that backs the view away
//   on narrow screens so the board's sides stay in sight.
//
//   GameScene::Build(world);
//   GameScreens::Build(world);

namespace engine {
class World;
}

namespace game::GameScreens {

inline constexpr float DesignAspect = 16.0f / 9.0f;
// The share of a 16:9 screen's width the board takes in each view.
inline constexpr float MenuBoardWidth = 0.45f;
inline constexpr float MatchBoardWidth = 0.60f;

void Build(engine::World& world);

} // namespace game::GameScreens
