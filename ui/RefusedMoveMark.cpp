#include "ui/RefusedMoveMark.h"

#include "engine/scene/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "presentation/Board.h"

namespace game {

RefusedMoveMark::RefusedMoveMark(engine::RectTransform* labelRect, engine::Text* labelText)
    : label(labelRect), text(labelText) {}

const char* RefusedMoveMark::TextOf(PlacementRefusal reason) {
    switch (reason) {
    case PlacementRefusal::Occupied: return OccupiedText;
    case PlacementRefusal::NoLiberty: return NoLibertyText;
    case PlacementRefusal::OffBoard: return OffBoardText;
    case PlacementRefusal::None: break;
    }
    return "";
}

bool RefusedMoveMark::Shown() const { return label && label->Owner().ActiveSelf(); }

void RefusedMoveMark::OnCreate() {
    if (label) label->Owner().SetActive(false);
    // The screen is made by the match it belongs to, which is then the current one.
    match = Match::Current();
    if (Match* m = match.Get())
        handle = m->AddOnPlacementRefused([this](engine::Vec2 p, PlacementRefusal r) { Show(p, r); });
}

void RefusedMoveMark::OnDestroy() {
    if (Match* m = match.Get()) m->RemoveOnPlacementRefused(handle);
}

void RefusedMoveMark::Update() {
    if (Shown() && World().Time() >= hideAt) label->Owner().SetActive(false);
}

void RefusedMoveMark::Show(engine::Vec2 logical, PlacementRefusal reason) {
    if (!label || !text) return;
    text->SetText(TextOf(reason));
    // Over the spot, a little above it, in canvas units.
    GameManager* manager = GameManager::Instance();
    Board* board = Board::Current();
    engine::Canvas* canvas = label->Owner().GetComponentInParent<engine::Canvas>();
    if (manager && manager->Camera() && board && canvas && canvas->ScaleFactor() > 0.0f) {
        const engine::Vec3 s = manager->Camera()->WorldToScreenPoint(board->LogicalToWorldPosition(logical));
        label->SetAnchoredPosition({s.x / canvas->ScaleFactor(), s.y / canvas->ScaleFactor() + 40.0f});
    }
    label->Owner().SetActive(true);
    hideAt = World().Time() + ShowSeconds;
}

} // namespace game
