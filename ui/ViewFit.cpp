#include "ui/ViewFit.h"

#include "engine/platform/DeviceInput.h"
#include "engine/scene/SceneObject.h"

namespace game {

float ViewFit::DistanceScale(float designAspect, float aspect, float narrowMargin) {
    if (!(aspect > 0.0f) || aspect >= designAspect) return 1.0f;
    return designAspect / aspect * narrowMargin;
}

void ViewFit::OnCreate() {
    designPosition = Owner().transform.Position();
    Apply();
}

void ViewFit::Apply() {
    const engine::Vec2 screen = engine::DeviceInput::Current().ScreenSize();
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : designAspect;
    const float k = DistanceScale(designAspect, aspect, narrowMargin);
    Owner().transform.SetPosition(target + (designPosition - target) * k);
}

} // namespace game
