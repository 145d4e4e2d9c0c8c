/*
 * Looks up the element's RectTransform on first use, adding one if there is none, and hands it to
 * LayoutRebuilder.
 */
#include "ui/CircleLayoutElement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace game {

engine::RectTransform& CircleLayoutElement::rectTransform() {
    if (!m_Rect) {
        m_Rect = Owner().GetComponent<engine::RectTransform>();
        if (!m_Rect) m_Rect = &Owner().AddComponent<engine::RectTransform>();
    }
    return *m_Rect;
}

void CircleLayoutElement::MarkForRebuild() { engine::LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void CircleLayoutElement::SetDirty() {
    if (IsActiveAndEnabled()) MarkForRebuild();
}

void CircleLayoutElement::OnEnable() {
    SetDirty();
    MarkForRebuild();
}

void CircleLayoutElement::OnDisable() {
    // Called directly, without SetDirty's activity check, so a rebuild is requested even if the
    // element no longer counts as active.
    MarkForRebuild();
    SetDirty();
}

} // namespace game
