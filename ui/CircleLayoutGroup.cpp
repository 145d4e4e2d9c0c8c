/*
 * Sorts the group's children into a centre, an arc and fixed-angle children, then places and turns
 * them one list after another. The same routine, SetLayout, serves both measuring and arranging:
 * the layout-input calls switch m_CalculateContentSize on around it so that it also records the
 * bounding box in m_ContentSize. Setters only change a field and mark the group dirty; positions
 * change when the layout calls run.
 */
#include "ui/CircleLayoutGroup.h"

#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/scene/SceneObject.h"
#include "ui/CircleLayoutElement.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace game {
namespace {

constexpr float DegToRad = 0.017453292f;

// Single-precision results of the double-precision functions, as the UI toolkit computes them.
float Cos(float a) { return float(std::cos(double(a))); }
float Sin(float a) { return float(std::sin(double(a))); }

} // namespace

void CircleLayoutGroup::SetAngleRange(float v) {
    angleRange = std::clamp(v, 0.0f, 360.0f);
    SetDirty();
}

// Children have to be placed before their extent is known, so measuring runs a full SetLayout. The
// flag is on for this call alone, so later arranging passes leave m_ContentSize as it is.
void CircleLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    m_CalculateContentSize = true;
    SetLayout();
    m_CalculateContentSize = false;
    SetLayoutInputForAxis(m_ContentSize.x, m_ContentSize.x, 1, 0);
    SetLayoutInputForAxis(m_ContentSize.y, m_ContentSize.y, 1, 1);
}

// One pass measures both axes, so the vertical call repeats the horizontal one.
void CircleLayoutGroup::CalculateLayoutInputVertical() { CalculateLayoutInputHorizontal(); }

engine::Vec2 CircleLayoutGroup::GetPositionOnCircle(float angle, float r) {
    const float a = angle * DegToRad;
    return {Cos(a) * r, Sin(a) * r};
}

// Turns a circle point into the child's top-left corner. A 44 by 44 child with a centred pivot
// gives (-22, -22), which puts its middle on the point.
engine::Vec2 CircleLayoutGroup::GetPivotOffset(const engine::RectTransform& rect) {
    const engine::UiRect r = rect.Rect();
    return {-r.width * (1.0f - rect.Pivot().x), -r.height * rect.Pivot().y};
}

// Reads the anchored position, so Place must already have run for this child in the same pass.
void CircleLayoutGroup::UpdateContentBounds(engine::Vec2& min, engine::Vec2& max, const engine::RectTransform& rect) {
    const engine::Vec2 p = rect.AnchoredPosition();
    const engine::UiRect r = rect.Rect();
    min = {std::min(min.x, p.x + r.x), std::min(min.y, p.y + r.y)};
    max = {std::max(max.x, p.x + r.x + r.width), std::max(max.y, p.y + r.y + r.height)};
}

void CircleLayoutGroup::Place(engine::RectTransform& child, float px, float py) {
    SetChildAlongAxis(child, 0, px);
    SetChildAlongAxis(child, 1, py);
}

// Without control, or for an exempt child, the rotation is reset to identity, which also undoes a
// turn given while control was on.
void CircleLayoutGroup::Rotate(engine::RectTransform& child, bool exempt, float degrees) const {
    if (controlChildRotation && !exempt)
        child.Owner().transform.SetLocalRotation(engine::Quat::AngleAxis(degrees, {0, 0, 1}));
    else
        child.Owner().transform.SetLocalRotation(engine::Quat::Identity());
}

void CircleLayoutGroup::SetLayout() {
    const std::vector<engine::RectTransform*>& children = RectChildren();
    if (children.empty()) return;

    // `rect` is never null here; `element` is null for a child without a CircleLayoutElement.
    struct Item {
        engine::RectTransform* rect;
        CircleLayoutElement* element;
    };
    std::vector<Item> centre, fixed, arc;
    for (engine::RectTransform* child : children) {
        if (!child) continue;
        auto* element = child->Owner().GetComponent<CircleLayoutElement>();
        if (element && element->IgnoreLayout()) continue;
        // The centre mark wins over a fixed angle. Children in `fixed` have an element by this
        // test, so the loop over them needs no null check.
        if (element && element->IsCenter())
            centre.push_back({child, element});
        else if (element && element->IgnoreLayoutAngle())
            fixed.push_back({child, element});
        else
            arc.push_back({child, element});
    }
    if (centre.size() > 1)
        engine::Log::Warning(
            fmt::format("CircleLayoutGroup: Found {0} center elements. Only the first one will be used as center.", centre.size()),
            this);

    centerPosition = {0.0f, 0.0f};
    GetRectTransform().SetPivot({0.0f, 1.0f});
    // The inverted infinities let the first placed child set both corners of the box.
    constexpr float inf = std::numeric_limits<float>::infinity();
    engine::Vec2 min{inf, inf};
    engine::Vec2 max{-inf, -inf};

    auto radiusOf = [this](const Item& item) {
        return item.element && item.element->IgnoreLayoutRadius() ? item.element->Radius() : radius;
    };

    if (!centre.empty()) {
        const Item& c = centre.front();
        const engine::Vec2 offset = GetPivotOffset(*c.rect);
        Place(*c.rect, offset.x, offset.y);
        if (m_CalculateContentSize) UpdateContentBounds(min, max, *c.rect);
        Rotate(*c.rect, c.element && c.element->IgnoreControlRotate(), rotationOffset);
    }

    const int n = int(arc.size());
    if (n > 0) {
        // Slots along the arc, counting an empty one at each end that is not attached. Six
        // children with the default settings give 7 slots and a step of 360 / 6 = 60 degrees; the
        // empty last slot falls on the start, so no two children share a point.
        const int d = n + (firstElementAttachToStart ? 0 : 1) + (lastElementAttachToEnd ? 0 : 1);
        // A lone child attached to both ends gives d = 1; the test avoids dividing by zero.
        const float step = d < 2 ? 0.0f : angleRange / float(d - 1);
        for (int visit = 0; visit < n; ++visit) {
            const int k = clockwise ? visit : n - 1 - visit;
            // Counter-clockwise reverses which child takes which slot, not the angles: slots still
            // rise from the start, with the last sibling first.
            const int slot = clockwise ? k + (firstElementAttachToStart ? 0 : 1) : (n - 1 - k) + (lastElementAttachToEnd ? 0 : 1);
            const Item& item = arc[std::size_t(k)];
            // With y down a growing angle runs clockwise on screen, so startAngle is negated: 90
            // becomes -90, whose sine of -1 puts the child above the corner.
            const float a = (-startAngle + float(slot) * step) * DegToRad;
            const float r = radiusOf(item);
            const engine::Vec2 offset = GetPivotOffset(*item.rect);
            Place(*item.rect, r * Cos(a) + offset.x, r * Sin(a) + offset.y);
            if (m_CalculateContentSize) UpdateContentBounds(min, max, *item.rect);
            Rotate(*item.rect, item.element && item.element->IgnoreControlRotate(), rotationOffset);
        }
    }

    for (const Item& item : fixed) {
        // Not offset by startAngle: 0 is to the right and 90 is straight below.
        const float angle = item.element->EulerAngle();
        const float a = angle * DegToRad;
        const float r = radiusOf(item);
        const engine::Vec2 offset = GetPivotOffset(*item.rect);
        Place(*item.rect, centerPosition.x + r * Cos(a) + offset.x, r * Sin(a) + centerPosition.y + offset.y);
        if (m_CalculateContentSize) UpdateContentBounds(min, max, *item.rect);
        // The child's own angle is part of the turn here, whereas arc children get rotationOffset
        // alone.
        Rotate(*item.rect, item.element->IgnoreControlRotate(), angle + rotationOffset);
    }

    if (m_CalculateContentSize) {
        // If every child was skipped, the corners are still infinite; the size is then the padding
        // alone.
        const engine::Vec2 bounds = min.x <= max.x ? max - min : engine::Vec2{};
        m_ContentSize = {std::max(0.0f, bounds.x + padding.Horizontal()), std::max(0.0f, bounds.y + padding.Vertical())};
    }
}

} // namespace game
