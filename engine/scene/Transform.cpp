/*
 * Derives world placement by recursing through the parents: getters apply the parent's world value
 * to the local one, and setters undo the parent's part, so only local values are stored.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
    return owner.Parent() ? &owner.Parent()->transform : nullptr;
}

Mat4 Transform::LocalToWorldMatrix() const {
    const Mat4 local = Mat4::TRS(localPosition, localRotation, localScale);
    const Transform* p = ParentTransform();
    return p ? p->LocalToWorldMatrix() * local : local;
}

Vec3 Transform::Position() const {
    const Transform* p = ParentTransform();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = ParentTransform();
    // With a parent at (10, 0, 0), unrotated and of scale one, world (12, 0, 0) is stored as (2,
    // 0, 0).
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
    const Transform* p = ParentTransform();
    return p ? p->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quat& world) {
    const Transform* p = ParentTransform();
    // World is parent times local, so the parent's inverse goes on the left.
    localRotation = (p ? p->Rotation().Inverse() * world : world).Normalized();
}

Vec3 Transform::LossyScale() const {
    const Transform* p = ParentTransform();
    return p ? Vec3::Scale(p->LossyScale(), localScale) : localScale;
}

} // namespace engine
