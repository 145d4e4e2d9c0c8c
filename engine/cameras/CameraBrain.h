#pragma once
// Drives the Camera on its own object from the virtual cameras (VirtualCamera.h).
//
// Every frame, late in the frame (after every update has switched views on or off), the brain
// picks the live view. When it changes, the camera blends from where it is to the new view over
// `blendSeconds` (ease in and out) in game time; the target view may move during the blend. With
// no view live the camera stays where it is; the very first view is taken without a blend.
// IsBlending is true while a blend runs, and also once a different view has become live but the
// brain has not yet started blending to it, so a waiter that checks it cannot slip through.

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class VirtualCamera;

class CameraBrain : public Component {
public:
    // Late in the frame, after ordinary late updates, before rendering.
    static constexpr int UpdateOrder = 10000;

    float blendSeconds = 1.0f;

    bool IsBlending() const;
    // The view the camera follows (or blends to), or null.
    VirtualCamera* ActiveVirtualCamera() const { return live.Get(); }
    // The live view as the brain would choose it now.
    VirtualCamera* FindLiveVirtualCamera() const;
    // 0 at the start of a blend, 1 at its end (and when none runs).
    float BlendProgress() const;

    // Applies the current view and blend to the camera now (LateUpdate does this every frame).
    void UpdateCamera(float deltaSeconds);

    std::string ClassName() const override { return "CameraBrain"; }

    // Smoothstep: slow at both ends.
    static float EaseInOut(float t);

protected:
    void LateUpdate() override;

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
        float fieldOfView = 40.0f;
    };
    Pose CameraPose() const;
    static Pose ViewPose(const VirtualCamera& view);
    void Apply(const Pose& pose);

    Ref<VirtualCamera> live;
    bool hadView = false;
    bool blending = false;
    float blendElapsed = 0.0f;
    Pose blendFrom;
};

} // namespace engine
