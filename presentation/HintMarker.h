#pragma once
// The mark of a hint: where the suggested stone would go, as a dashed ring one stone across with a
// dot in its middle, in the player's colour and outlined in a contrasting ink, lying on the board
// over the territory. It stands for a stone that is not there, so it is hollow and dashed (not a
// stone, not the refused-move mark).
//
// The board template adds it beside the Board; it makes the hidden object "HintMarker" under the
// board, drawn with a copy of "Materials/HintMarker". Shown by Show, it goes with Hide and by itself
// as soon as the board shows another state (a move, an undo, a review step). Without the material
// it logs a warning once and shows nothing.

#include "board/BoardState.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <optional>

namespace engine {
class Material;
}

namespace game {

class Board;

class HintMarker : public engine::Component {
public:
    static constexpr const char* MaterialPath = "Materials/HintMarker";
    static constexpr const char* ObjectName = "HintMarker";

    // Shows the mark at a logical position in `player`'s colour, over the state the board shows now.
    void Show(engine::Vec2 logicalPosition, int player);
    void Hide();

    bool Shown() const { return object && object->ActiveSelf(); }
    // Where the mark is, while shown.
    std::optional<engine::Vec2> Position() const { return Shown() ? std::optional(position) : std::nullopt; }
    engine::SceneObject* Object() const { return object.Get(); }
    const engine::Material* Material() const { return material.get(); }

    std::string ClassName() const override { return "HintMarker"; }

protected:
    void OnCreate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<Board> board;
    engine::Ref<engine::SceneObject> object;
    std::shared_ptr<engine::Material> material;
    BoardStatePtr shownOver; // the board's state when the mark was shown
    engine::Vec2 position;
};

} // namespace game
