#pragma once
// The reason a placement is refused, in a short label beside the spot: while the pointer rests on
// a point the rules refuse (the current match's preview, Match::Preview), and for ShowSeconds of
// game time after a refused click (Match::AddOnPlacementRefused). The label stays inside the
// board's rectangle on screen and clear of the screen's panels (status rows, buttons, switches)
// and of the spot itself, so it is always read whole. It sits on a match screen's canvas; the
// label object is its child and is hidden between refusals.

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "match/Match.h"

#include <span>
#include <string>

namespace engine {
class Text;
} // namespace engine

namespace game {

class RefusedMoveMark : public engine::Component {
public:
    static constexpr float ShowSeconds = 1.2f;
    static constexpr float Gap = 30.0f; // canvas units between the spot and the label's edge

    // The label to show (a child rectangle of the canvas, anchored at its bottom-left corner).
    RefusedMoveMark(engine::RectTransform* label, engine::Text* text);

    // The text shown for a reason, in the current language ("此处已有棋子 Occupied").
    static std::string TextOf(PlacementRefusal reason);
    // True while the mark is shown.
    bool Shown() const;

    // Where a label of `size` goes for a spot (all in canvas units, y up): the centre of the first
    // of above, below, right and left of the spot, kept inside `board`, that covers no panel and
    // not the spot; else the place that covers the least of them.
    static engine::Vec2 PlaceLabel(engine::Vec2 spot, engine::Vec2 size, const engine::UiRect& board,
                                   std::span<const engine::UiRect> panels);

    std::string ClassName() const override { return "RefusedMoveMark"; }

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(engine::Vec2 logical, PlacementRefusal reason);
    void Hide();

    engine::Ref<engine::RectTransform> label;
    engine::Ref<engine::Text> text;
    engine::Ref<Match> match;
    engine::EventHandle handle = 0;
    float hideAt = 0.0f; // a refused click's reason stays until then
};

} // namespace game
