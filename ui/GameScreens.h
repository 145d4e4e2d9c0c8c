#pragma once
// What the screens add to the game scene (match/GameScene.h builds the rest):
//   the main menu (MenuScreen.h) and, on both camera views, a ViewFit that backs the view away
//   on narrow screens so the board's sides stay in sight.
//
//   GameScene::Build(world);
//   GameScreens::Build(world);

namespace engine {
class World;
}

namespace game::GameScreens {

inline constexpr float DesignAspect = 16.0f / 9.0f;
// Extra distance on upright screens, where the status rows and the buttons take the ends.
inline constexpr float NarrowMargin = 1.08f;

void Build(engine::World& world);

} // namespace game::GameScreens
