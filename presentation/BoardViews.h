#pragma once
// The two views of the board that a player switches between: the slanted view from the player's
// side and the view from straight above. Each is a virtual camera on an object of its own; the
// view from above is made with a higher priority and off, so turning it on makes the camera brain
// blend to it and turning it off blends back.
//
// The poses frame the board of the template "Prefabs/Board" at the world's origin.

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {
class VirtualCamera;
class World;
} // namespace engine

namespace game::BoardViews {

inline constexpr engine::Vec3 SlantedPosition{0.0f, -1.02f, 1.42f};
inline constexpr engine::Vec3 SlantedTarget{0.0f, -0.045f, 0.0f};
inline constexpr engine::Vec3 TopPosition{0.0f, 0.0f, 1.75f};

// The slanted view, on, at `priority`.
engine::VirtualCamera& MakeSlanted(engine::World& world, const char* name, int priority);
// The view from above (the board's +Y up on screen), off, at `priority`.
engine::VirtualCamera& MakeTop(engine::World& world, const char* name, int priority);

// Turns the view from above on when it is off and off when it is on.
void Toggle(engine::VirtualCamera& top);

// Whether a screen of this size starts with the view from above: one narrower than it is tall,
// where the slanted view would shrink the far rows most.
inline bool TopByDefault(engine::Vec2 screenSize) { return screenSize.x < screenSize.y; }

} // namespace game::BoardViews
