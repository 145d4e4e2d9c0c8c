/*
 * Creates the two board cameras and switches between them by enabling or disabling the top one
 * alone. The slanted camera stays enabled throughout, so it is there to return to.
 */
#include "presentation/BoardViews.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/World.h"

namespace game::BoardViews {
namespace {

engine::VirtualCamera& MakeView(engine::World& world, const char* name, engine::Vec3 position, engine::Quat rotation,
                                int priority) {
    auto& o = world.CreateObject(name);
    o.transform.SetPosition(position);
    o.transform.SetRotation(rotation);
    auto& view = o.AddComponent<engine::VirtualCamera>();
    view.priority = priority;
    return view;
}

} // namespace

engine::VirtualCamera& MakeSlanted(engine::World& world, const char* name, int priority) {
    return MakeView(world, name, SlantedPosition, engine::Quat::LookRotation(SlantedTarget - SlantedPosition, {0, 0, 1}),
                    priority);
}

engine::VirtualCamera& MakeTop(engine::World& world, const char* name, int priority) {
    // The camera looks straight down -Z, so Z can't serve as the up direction here as it does in
    // the slanted view; +Y takes its place.
    engine::VirtualCamera& view = MakeView(world, name, TopPosition, engine::Quat::LookRotation({0, 0, -1}, {0, 1, 0}), priority);
    view.SetEnabled(false);
    return view;
}

void Toggle(engine::VirtualCamera& top) { top.SetEnabled(!top.Enabled()); }

} // namespace game::BoardViews
