/*
 * Moves the camera to the pose of the live virtual camera, blending when that changes. LateUpdate
 * calls UpdateCamera once a frame; it compares the chosen view with the one remembered in `live`,
 * starts, advances or ends the blend, and applies the resulting pose. The blend's start is stored
 * once, while its target is read anew on each call.
 */
#include "engine/cameras/CameraBrain.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

float CameraBrain::EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

VirtualCamera* CameraBrain::FindLiveVirtualCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : Owner().World().FindComponents<VirtualCamera>()) {
        if (!v->IsActiveAndEnabled() || v->DestroyRequested()) continue;
        // Higher priority wins; between equals, the larger enabled stamp does.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->EnabledStamp() > best->EnabledStamp()))
            best = v;
    }
    return best;
}

bool CameraBrain::IsBlending() const {
    if (blending) return true;
    VirtualCamera* next = FindLiveVirtualCamera();
    // Covers a change of view that UpdateCamera has not seen yet. The first view does not count,
    // as it is taken without a blend.
    return hadView && next && next != live.Get();
}

float CameraBrain::BlendProgress() const {
    if (!blending || blendSeconds <= 0.0f) return 1.0f;
    return std::clamp(blendElapsed / blendSeconds, 0.0f, 1.0f);
}

CameraBrain::Pose CameraBrain::CameraPose() const {
    const Camera* cam = Owner().GetComponent<Camera>();
    return {Owner().transform.Position(), Owner().transform.Rotation(), cam ? cam->fieldOfView : 40.0f};
}

CameraBrain::Pose CameraBrain::ViewPose(const VirtualCamera& view) {
    const Transform& t = view.Owner().transform;
    return {t.Position(), t.Rotation(), view.fieldOfView};
}

void CameraBrain::Apply(const Pose& pose) {
    Owner().transform.SetPosition(pose.position);
    Owner().transform.SetRotation(pose.rotation);
    if (Camera* cam = Owner().GetComponent<Camera>()) cam->fieldOfView = pose.fieldOfView;
}

void CameraBrain::UpdateCamera(float deltaSeconds) {
    VirtualCamera* next = FindLiveVirtualCamera();
    if (next != live.Get()) {
        if (next && hadView && blendSeconds > 0.0f) {
            // Blend from wherever the camera is now, mid-blend included.
            blendFrom = CameraPose();
            blending = true;
            blendElapsed = 0.0f;
        } else {
            blending = false;
        }
        live = next;
        if (next) hadView = true;
    } else if (blending) {
        // The call that starts a blend adds no time, so the blend begins exactly at the stored
        // pose. With a one-second blend and quarter-second frames, the second call reaches 0.25,
        // which eases to about 0.156 of the way.
        blendElapsed += deltaSeconds;
    }
    if (!next) {
        // Nothing to follow: the camera stays, and a running blend ends where it is.
        blending = false;
        // `live` is now null but `hadView` stays set, so the next view is blended to from where
        // the camera rests.
        return;
    }
    const Pose to = ViewPose(*next);
    if (!blending) {
        Apply(to);
        return;
    }
    // Frame times summed in floats fall a hair short of whole seconds.
    if (blendElapsed >= blendSeconds - 1e-4f) {
        // Applying the target itself, not an interpolation near it, makes the camera land exactly
        // on the view.
        blending = false;
        Apply(to);
        return;
    }
    const float t = EaseInOut(blendElapsed / blendSeconds);
    Apply({Vec3::Lerp(blendFrom.position, to.position, t), Quat::Slerp(blendFrom.rotation, to.rotation, t),
           blendFrom.fieldOfView + (to.fieldOfView - blendFrom.fieldOfView) * t});
}

void CameraBrain::LateUpdate() {
    UpdateCamera(World().DeltaTime());
    if (IsBlending()) World().KeepFramesActive(); // a blend runs at the display's rate
}

} // namespace engine
