#pragma once
// Checks every text on the screens as a player reads it (screen tests): big enough, and inside
// its own rectangle (no text running past its box into the next one).

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFonts.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ui_testing {

inline std::string PathOf(const engine::SceneObject& o) {
    std::string path = o.Name();
    for (const engine::SceneObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

inline void CollectTexts(engine::SceneObject& o, std::vector<engine::Text*>& out) {
    if (!o.ActiveInHierarchy()) return;
    if (auto* t = o.GetComponent<engine::Text>(); t && t->IsActiveAndEnabled() && !t->GetText().empty()) out.push_back(t);
    for (engine::SceneObject* c : o.Children()) CollectTexts(*c, out);
}

// One line per text on any canvas that is smaller than `minPixels` on screen (0: not checked) or
// does not fit its rectangle at the size it is drawn.
inline std::vector<std::string> TextProblems(engine::World& world, int minPixels) {
    std::vector<std::string> problems;
    for (engine::Canvas* canvas : engine::Canvas::DrawOrder(world)) {
        if (!canvas->Owner().ActiveInHierarchy()) continue;
        const float scale = canvas->ScaleFactor();
        std::vector<engine::Text*> texts;
        CollectTexts(canvas->Owner(), texts);
        for (engine::Text* t : texts) {
            engine::TextSettings s;
            s.pixelSize = std::max(1, int(std::lround(float(t->FontSize()) * scale)));
            s.wrap = t->Wrap();
            const auto* rect = t->Owner().GetComponent<engine::RectTransform>();
            const engine::UiRect r = rect->Rect();
            const float wrapWidth = t->Wrap() == engine::TextWrap::None ? std::numeric_limits<float>::infinity() : r.width * scale;
            const engine::Vec2 need = engine::TextLayout::Measure(*engine::UiFonts::DefaultFont(), t->GetText(), s, wrapWidth) * (1.0f / scale);
            const std::string where = PathOf(t->Owner()) + " \"" + t->GetText() + "\"";
            if (minPixels > 0 && s.pixelSize < minPixels) problems.push_back(fmt::format("{}: {} px", where, s.pixelSize));
            if (need.x > r.width + 1.0f || need.y > r.height + 1.0f)
                problems.push_back(fmt::format("{}: needs {:.0f} x {:.0f}, has {:.0f} x {:.0f}", where, need.x, need.y, r.width, r.height));
        }
    }
    return problems;
}

} // namespace ui_testing
