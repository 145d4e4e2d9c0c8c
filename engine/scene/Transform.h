#pragma once
// The placement of a scene object: position, rotation and scale relative to its parent (local),
// and the same in world space, computed through the parents on every call (hierarchies are
// shallow; nothing is cached, so nothing can go stale).

#include "engine/core/Mat4.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner_) : owner(owner_) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 v) { localPosition = v; }
    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quat& q) { localRotation = q.Normalized(); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 v) { localScale = v; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    // The world scale, ignoring any skew from rotated, non-uniformly scaled parents.
    Vec3 LossyScale() const;

    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }

private:
    const Transform* ParentTransform() const;

    SceneObject& owner;
    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale = Vec3::One();
};

} // namespace engine
