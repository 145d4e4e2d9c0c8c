#pragma once
// A brief mark where a placement was refused, with the reason: the current match's refusals
// (Match::AddOnPlacementRefused) show a short label at the spot on screen for ShowSeconds of game
// time. It sits on a match screen's canvas; the label object is its child and is hidden between
// refusals.

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/Match.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace game {

class RefusedMoveMark : public engine::Component {
public:
    static constexpr float ShowSeconds = 1.2f;
    static constexpr const char* OccupiedText = "此处已有棋子 Occupied";
    static constexpr const char* NoLibertyText = "无气，不能落子 No liberty";
    static constexpr const char* OffBoardText = "棋盘之外 Off the board";

    // The label to show (a child rectangle of the canvas, anchored at its bottom-left corner).
    RefusedMoveMark(engine::RectTransform* label, engine::Text* text);

    // The text shown for a reason.
    static const char* TextOf(PlacementRefusal reason);
    // True while the mark is shown.
    bool Shown() const;

    std::string ClassName() const override { return "RefusedMoveMark"; }

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(engine::Vec2 logical, PlacementRefusal reason);

    engine::Ref<engine::RectTransform> label;
    engine::Ref<engine::Text> text;
    engine::Ref<Match> match;
    engine::EventHandle handle = 0;
    float hideAt = 0.0f;
};

} // namespace game
