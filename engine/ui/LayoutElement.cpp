/*
 * Turns a changed setting into a rebuild request; without a RectTransform on the object nothing is
 * requested.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetDirty() {
    if (auto* r = Owner().GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*r);
}

} // namespace engine
