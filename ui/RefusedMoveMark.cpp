/*
 * Shows a short reason next to a point where a stone may not go, and finds a free place for it.
 * Two paths lead to Show: the match's refusal callback, which also sets a time to hide, and
 * Update, which repeats it while the preview is illegal. Show turns the board and the other
 * visible elements into canvas rectangles, and PlaceLabel picks the position from those numbers
 * alone. The callback captures this object, so it is registered in OnCreate and has to be removed
 * in OnDestroy.
 */
#include "ui/RefusedMoveMark.h"

#include "engine/scene/Camera.h"
#include "engine/scene/World.h"
#include "engine/text/Language.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "presentation/Board.h"

#include <algorithm>
#include <vector>

namespace game {
namespace {

engine::UiRect Centred(engine::Vec2 centre, engine::Vec2 size) {
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Shared area of two rectangles, 0 when they only touch. Both sides are tested because two
// rectangles apart on both axes give two negative lengths, and -3 * -3 would count as 9.
float Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// The centre moved so that a rectangle of `size` lies inside `area` (centred where it cannot).
engine::Vec2 KeepInside(engine::Vec2 c, engine::Vec2 size, const engine::UiRect& area) {
    // On an axis from 0 to 100 with half = 20, v = 95 becomes 80. On an axis from 0 to 30 the
    // label does not fit and goes to the middle, 15; std::clamp must not be called there, as its
    // lower bound would exceed the upper one.
    const auto clampAxis = [](float v, float half, float lo, float hi) {
        return hi - lo < 2.0f * half ? (lo + hi) * 0.5f : std::clamp(v, lo + half, hi - half);
    };
    return {clampAxis(c.x, size.x * 0.5f, area.x, area.x + area.width),
            clampAxis(c.y, size.y * 0.5f, area.y, area.y + area.height)};
}

// A rectangle's extent on screen, in canvas units of `scale` pixels.
engine::UiRect CanvasRectOf(const engine::RectTransform& r, float scale) {
    const engine::UiRect local = r.Rect();
    const engine::Vec2 a = r.LocalPointToScreenPoint(local.Min());
    const engine::Vec2 b = r.LocalPointToScreenPoint(local.Max());
    // The two corners are sorted per axis, so width and height never come out negative even if the
    // transform flips the rectangle. `scale` must not be 0.
    const engine::Vec2 lo{std::min(a.x, b.x) / scale, std::min(a.y, b.y) / scale};
    const engine::Vec2 hi{std::max(a.x, b.x) / scale, std::max(a.y, b.y) / scale};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Every visible element drawn on the canvas but the mark's own, as canvas rectangles; elements
// that fill most of the canvas (backdrops) are not panels.
void CollectPanels(const engine::SceneObject& o, const engine::SceneObject& skip, float scale,
                   const engine::UiRect& canvas, std::vector<engine::UiRect>& out) {
    // Returning here drops the whole subtree, so nothing below the skipped or inactive object is
    // collected.
    if (&o == &skip || !o.ActiveInHierarchy()) return;
    const auto* rect = o.GetComponent<engine::RectTransform>();
    const auto* graphic = o.GetComponent<engine::Graphic>();
    if (rect && graphic && graphic->IsActiveAndEnabled()) {
        const engine::UiRect r = CanvasRectOf(*rect, scale);
        // On a canvas of 1000 by 600 the limit is 300000 square units. A larger element is left
        // out itself, but its children are still visited below.
        if (r.width * r.height < 0.5f * canvas.width * canvas.height) out.push_back(r);
    }
    for (const engine::SceneObject* child : o.Children()) CollectPanels(*child, skip, scale, canvas, out);
}

} // namespace

RefusedMoveMark::RefusedMoveMark(engine::RectTransform* labelRect, engine::Text* labelText)
    : label(labelRect), text(labelText) {}

std::string RefusedMoveMark::TextOf(PlacementRefusal reason) {
    switch (reason) {
    case PlacementRefusal::Occupied: return engine::Tr("此处已有棋子", "Occupied");
    case PlacementRefusal::TooClose: return engine::Tr("离棋子太近", "Too close to a stone");
    case PlacementRefusal::NoLiberty: return engine::Tr("无气，不能落子", "No liberty");
    case PlacementRefusal::OffBoard: return engine::Tr("棋盘之外", "Off the board");
    case PlacementRefusal::None: break;
    }
    return "";
}

engine::Vec2 RefusedMoveMark::PlaceLabel(engine::Vec2 spot, engine::Vec2 size, const engine::UiRect& board,
                                         std::span<const engine::UiRect> panels) {
    const engine::Vec2 half{size.x * 0.5f, size.y * 0.5f};
    // The offset runs from the spot to the label's centre: for a spot at (100, 100) and a label of
    // 80 by 20, the place above is at y = 100 + 30 + 10 = 140.
    std::vector<engine::Vec2> tries{{spot.x, spot.y + Gap + half.y},
                                    {spot.x, spot.y - Gap - half.y},
                                    {spot.x + Gap + half.x, spot.y},
                                    {spot.x - Gap - half.x, spot.y}};
    // Beside each panel too, so a label pushed off by one still lands near the spot.
    for (const engine::UiRect& p : panels) {
        tries.push_back({spot.x, p.y - half.y - 1.0f});
        tries.push_back({spot.x, p.y + p.height + half.y + 1.0f});
        tries.push_back({p.x - half.x - 1.0f, spot.y});
        tries.push_back({p.x + p.width + half.x + 1.0f, spot.y});
    }
    // A square of 30 by 30 around the spot reaches 15 units out, so the first four places, 30
    // units away, clear it unless KeepInside pushes them back.
    const engine::UiRect spotRect = Centred(spot, {Gap, Gap});
    engine::Vec2 best = KeepInside(tries[0], size, board);
    float bestCost = -1.0f;
    for (std::size_t i = 0; i < tries.size(); ++i) {
        // Each place is moved inside the board before it is judged, since that move can push it
        // onto a panel or the spot.
        const engine::Vec2 c = KeepInside(tries[i], size, board);
        const engine::UiRect r = Centred(c, size);
        float covered = 0.0f;
        for (const engine::UiRect& p : panels) covered += Overlap(r, p);
        // Panels first, then the spot, then the distance from it (the four first places win ties).
        const float dx = c.x - spot.x;
        const float dy = c.y - spot.y;
        // Covering one square unit of panel costs 1000000, more than hiding the whole spot square
        // (900 * 1000 = 900000). Where two panels overlap, the shared area counts twice.
        const float cost = covered * 1e6f + Overlap(r, spotRect) * 1e3f + (i < 4 ? 0.0f : dx * dx + dy * dy);
        // Costs are never negative, so -1 means that nothing has been judged yet. The strict
        // comparison keeps the earlier place on a tie, which gives above, below, right, left their
        // order.
        if (bestCost < 0.0f || cost < bestCost) {
            bestCost = cost;
            best = c;
        }
    }
    return best;
}

bool RefusedMoveMark::Shown() const { return label && label->Owner().ActiveSelf(); }

void RefusedMoveMark::OnCreate() {
    if (label) label->Owner().SetActive(false);
    // The screen is made by the match it belongs to, which is then the current one.
    match = Match::Current();
    // The match is remembered so that OnDestroy removes the handler from the same one; without a
    // match no handler is added.
    if (Match* m = match.Get())
        handle = m->AddOnPlacementRefused([this](engine::Vec2 p, PlacementRefusal r) {
            Show(p, r);
            hideAt = World().Time() + ShowSeconds;
        });
}

void RefusedMoveMark::OnDestroy() {
    if (Match* m = match.Get()) m->RemoveOnPlacementRefused(handle);
}

void RefusedMoveMark::Update() {
    const Match* m = match.Get();
    // Showing from here leaves hideAt alone. A click refused at time 10 sets it to 11.2; if the
    // pointer rests on an illegal point beyond that, the label goes on the first Update after the
    // preview stops being illegal.
    if (m && m->Preview().shown && !m->Preview().legal)
        Show(m->Preview().position, m->Preview().refusal); // for as long as the pointer rests there
    else if (Shown() && World().Time() >= hideAt)
        Hide();
}

void RefusedMoveMark::Hide() {
    if (label) label->Owner().SetActive(false);
}

void RefusedMoveMark::Show(engine::Vec2 logical, PlacementRefusal reason) {
    if (!label || !text) return;
    text->SetText(TextOf(reason));
    GameManager* manager = GameManager::Instance();
    Board* board = Board::Current();
    engine::Canvas* canvas = label->Owner().GetComponentInParent<engine::Canvas>();
    // If one of these is missing, the label still appears below, at the position it had before.
    // The scale is checked here because the code inside divides by it.
    if (manager && manager->Camera() && board && canvas && canvas->ScaleFactor() > 0.0f) {
        const float scale = canvas->ScaleFactor();
        const engine::Camera& camera = *manager->Camera();
        const auto toCanvas = [&](engine::Vec2 p) {
            const engine::Vec3 s = camera.WorldToScreenPoint(board->LogicalToWorldPosition(p));
            return engine::Vec2{s.x / scale, s.y / scale};
        };
        // The board's rectangle on screen, inside the canvas.
        const float span = board->State()->Size() - 1.0f;
        engine::Vec2 lo{1e9f, 1e9f};
        engine::Vec2 hi{-1e9f, -1e9f};
        // All four corners are projected, because under a slanted or turned camera two opposite
        // ones need not hold the extremes.
        for (engine::Vec2 corner : {engine::Vec2{0, 0}, engine::Vec2{span, 0}, engine::Vec2{0, span}, engine::Vec2{span, span}}) {
            const engine::Vec2 c = toCanvas(corner);
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        const engine::UiRect whole = CanvasRectOf(canvas->Rect(), scale);
        lo = {std::max(lo.x, whole.x), std::max(lo.y, whole.y)};
        hi = {std::min(hi.x, whole.x + whole.width), std::min(hi.y, whole.y + whole.height)};
        // A board wholly off the canvas would give negative sides; they become 0, and KeepInside
        // then centres the label on what is left.
        const engine::UiRect boardRect{lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
        std::vector<engine::UiRect> panels;
        // The label's parent is skipped with all it holds, so the label is not an obstacle to
        // itself.
        const engine::SceneObject& holder = label->ParentRect() ? label->ParentRect()->Owner() : label->Owner();
        CollectPanels(canvas->Owner(), holder, scale, whole, panels);
        const engine::Vec2 size = label->Rect().Size();
        label->SetAnchoredPosition(PlaceLabel(toCanvas(logical), size, boardRect, panels));
    }
    label->Owner().SetActive(true);
}

} // namespace game
