/*
 * Emits one quad spanning the rectangle in canvas units, so the scale goes unused.
 */
#include "engine/ui/UiImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void UiImage::Populate(std::vector<UiQuad>& out, float) {
    const UiRect r = Rect().Rect();
    out.push_back({r.Min(), r.Max(), uvMin, uvMax, texture, Color()});
}

} // namespace engine
