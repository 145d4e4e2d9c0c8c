#pragma once
// Keeps a camera view's subject on screen whatever the screen's shape: the view (the pose of this
// object, with a virtual camera or a camera on it) is laid out for a landscape screen
// (designAspect, width over height). On a narrower screen (a phone held upright, a window made
// narrow) the view backs away from its target along its line of sight, by as much as keeps the
// subject's width in the view, so the board's sides stay on screen; the field of view is kept, so
// nothing is distorted. Wider screens keep the designed pose.
//
// The designed pose is the object's position when the component is made. Runs every frame (a
// window can be resized at any time) before the camera brain reads the view.

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace game {

class ViewFit : public engine::Component {
public:
    static constexpr int UpdateOrder = -1000; // before the brain follows the view

    ViewFit(engine::Vec3 target, float designAspect, float narrowMargin = 1.0f)
        : target(target), designAspect(designAspect), narrowMargin(narrowMargin) {}

    engine::Vec3 target;      // what the view looks at
    float designAspect;       // width over height the pose was laid out for
    float narrowMargin;       // extra distance on narrow screens (room for the status rows)

    // How much farther than designed the view stands on a screen of `aspect`: 1 on screens at
    // least as wide as designAspect, else designAspect / aspect x narrowMargin.
    static float DistanceScale(float designAspect, float aspect, float narrowMargin = 1.0f);

    engine::Vec3 DesignPosition() const { return designPosition; }

    std::string ClassName() const override { return "ViewFit"; }

protected:
    void OnCreate() override;
    void Update() override { Apply(); }

private:
    void Apply();
    engine::Vec3 designPosition;
};

} // namespace game
