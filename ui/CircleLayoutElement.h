#pragma once
// The per-child companion of CircleLayoutGroup: marks its child as the centre, gives it a fixed
// angle or its own radius, exempts it from the group's rotation, or takes it out of the layout.
// It is also a plain layout element (sizes, -1 meaning none) and a layout ignorer.
//
// The circle settings mark the containing layout for rebuild whenever they change, active or
// not; the layout-element settings only while the element is active.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/RectTransform.h"

namespace game {

class CircleLayoutElement : public engine::Component, public engine::ILayoutElement, public engine::ILayoutIgnorer {
public:
    bool IsCenter() const { return centerElement; }
    void SetIsCenter(bool v) { SetCircle(centerElement, v); }
    bool IgnoreLayoutAngle() const { return ignoreLayoutAngle; }
    void SetIgnoreLayoutAngle(bool v) { SetCircle(ignoreLayoutAngle, v); }
    float EulerAngle() const { return eulerAngle; }
    void SetEulerAngle(float v) { SetCircle(eulerAngle, v); }
    bool IgnoreLayoutRadius() const { return ignoreLayoutRadius; }
    void SetIgnoreLayoutRadius(bool v) { SetCircle(ignoreLayoutRadius, v); }
    float Radius() const { return radius; }
    void SetRadius(float v) { SetCircle(radius, v); }
    bool IgnoreControlRotate() const { return ignoreControlRotate; }
    void SetIgnoreControlRotate(bool v) { SetCircle(ignoreControlRotate, v); }

    bool IgnoreLayout() const override { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool v) { if (SetStruct(m_IgnoreLayout, v)) SetDirty(); }
    float MinWidth() const override { return m_MinWidth; }
    void SetMinWidth(float v) { if (SetStruct(m_MinWidth, v)) SetDirty(); }
    float MinHeight() const override { return m_MinHeight; }
    void SetMinHeight(float v) { if (SetStruct(m_MinHeight, v)) SetDirty(); }
    float PreferredWidth() const override { return m_PreferredWidth; }
    void SetPreferredWidth(float v) { if (SetStruct(m_PreferredWidth, v)) SetDirty(); }
    float PreferredHeight() const override { return m_PreferredHeight; }
    void SetPreferredHeight(float v) { if (SetStruct(m_PreferredHeight, v)) SetDirty(); }
    float FlexibleWidth() const override { return m_FlexibleWidth; }
    void SetFlexibleWidth(float v) { if (SetStruct(m_FlexibleWidth, v)) SetDirty(); }
    float FlexibleHeight() const override { return m_FlexibleHeight; }
    void SetFlexibleHeight(float v) { if (SetStruct(m_FlexibleHeight, v)) SetDirty(); }
    int LayoutPriority() const override { return m_LayoutPriority; }
    void SetLayoutPriority(int v) { if (SetStruct(m_LayoutPriority, v)) SetDirty(); }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

    // Stores `value` and answers true when it differs from `current`.
    template <typename T>
    static bool SetStruct(T& current, T value) {
        if (current == value) return false;
        current = value;
        return true;
    }

    // The hooks of a re-parenting or an animation: the layout needs a rebuild.
    void OnBeforeTransformParentChanged() { SetDirty(); }
    void OnTransformParentChanged() { SetDirty(); }
    void OnDidApplyAnimationProperties() { SetDirty(); }

    engine::RectTransform& rectTransform();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <typename T>
    void SetCircle(T& field, T v) {
        if (field == v) return;
        field = v;
        MarkForRebuild();
    }
    void SetDirty();
    void MarkForRebuild();

    bool m_IgnoreLayout = false;
    bool centerElement = false;
    bool ignoreLayoutAngle = false;
    float eulerAngle = 0.0f;
    bool ignoreLayoutRadius = false;
    float radius = 0.0f;
    bool ignoreControlRotate = false;
    float m_MinWidth = -1.0f;
    float m_MinHeight = -1.0f;
    float m_PreferredWidth = -1.0f;
    float m_PreferredHeight = -1.0f;
    float m_FlexibleWidth = -1.0f;
    float m_FlexibleHeight = -1.0f;
    int m_LayoutPriority = 1;
    engine::Ref<engine::RectTransform> m_Rect;
};

} // namespace game
