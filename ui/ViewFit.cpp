/*
 * Places the view afresh each frame from the stored design position, so repeated fitting never
 * accumulates.
 */
#include "ui/ViewFit.h"

#include "engine/platform/DeviceInput.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace game {

float ViewFit::DistanceScale(float designAspect, float aspect, float subjectWidth, float maxFill) {
    // The negated tests also catch NaN.
    if (!(aspect > 0.0f) || !(maxFill > 0.0f)) return 1.0f;
    // Width 0.5 designed at 16:9, shown at 9:16 with maxFill 0.94: 0.5 x 1.778 / 0.5625 / 0.94 =
    // about 1.68 times the distance.
    return std::max(1.0f, subjectWidth * designAspect / aspect / maxFill);
}

void ViewFit::OnCreate() {
    designPosition = Owner().transform.Position();
    Apply();
}

void ViewFit::Apply() {
    const engine::Vec2 screen = engine::DeviceInput::Current().ScreenSize();
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : designAspect;
    const float k = DistanceScale(designAspect, aspect, subjectWidth, maxFill);
    constexpr float upright = 9.0f / 16.0f;
    const float t = designAspect > upright ? std::clamp((designAspect - aspect) / (designAspect - upright), 0.0f, 1.0f) : 0.0f;
    Owner().transform.SetPosition(target + narrowShift * t + (designPosition - target) * k);
}

} // namespace game
