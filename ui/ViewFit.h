#pragma once
// Keeps a camera view's subject on screen whatever the screen's shape: the view (the pose of this
// object, with a virtual camera or a camera on it) is laid out for a landscape screen
// (designAspect, width over height), where its subject (the board) takes subjectWidth of the
// screen's width. On a narrower screen (a phone held upright, a window made narrow) the subject
// would take more; once it would take more than maxFill, the view backs away from its target
// along its line of sight by as much as brings it back to maxFill, so the board's sides stay on
// screen. The field of view is kept, so nothing is distorted.
//
// The designed pose is the object's position when the component is made. Runs every frame (a
// window can be resized at any time) before the camera brain reads the view.

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace game {

class ViewFit : public engine::Component {
public:
    static constexpr int UpdateOrder = -1000; // before the brain follows the view

    ViewFit(engine::Vec3 target, float designAspect, float subjectWidth, float maxFill = 0.94f)
        : target(target), designAspect(designAspect), subjectWidth(subjectWidth), maxFill(maxFill) {}

    engine::Vec3 target; // what the view looks at
    // Moved by this much (the view keeps its direction) as the screen narrows from designAspect
    // to upright 9:16, e.g. to centre a subject that sits beside a landscape menu.
    engine::Vec3 narrowShift{0, 0, 0};
    float designAspect;  // width over height the pose was laid out for
    float subjectWidth;  // share of the screen's width the subject takes at designAspect
    float maxFill;       // the largest share it may take

    // How much farther than designed the view stands on a screen of `aspect`:
    // max(1, subjectWidth x designAspect / aspect / maxFill).
    static float DistanceScale(float designAspect, float aspect, float subjectWidth, float maxFill);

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
