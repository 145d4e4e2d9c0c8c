#pragma once
// A small ring on the last stone placed, so the latest move (the computer's reply, say) is easy to
// find. It follows the board's shown state: the last stone placed is the one with the highest id
// the position has handed out (BoardState::NextStoneId() - 1), so the ring moves with every
// placement, goes back with an undone move, and is hidden while that stone is not on the board
// (an empty board, a stone taken off or captured). A preview does not move it.
//
// The board template adds it beside the Board; it makes the object "LastMoveMarker" under the
// board, drawn with a copy of "Materials/LastMoveMarker" in the stone's player's colour (the
// shader inks the ring to stand off that colour). Without the material it logs a warning once and
// shows nothing.

#include "board/BoardState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {
class Material;
}

namespace game {

class Board;

class LastMoveMarker : public engine::Component {
public:
    static constexpr const char* MaterialPath = "Materials/LastMoveMarker";
    static constexpr const char* ObjectName = "LastMoveMarker";

    // Puts the ring on the shown state's last stone now (it also does so every frame the state
    // has changed).
    void Sync();

    // With move numbers on the stones the ring goes round the number, near the stone's rim
    // (the material's "_RingRadius" and "_RingHalfWidth" of the stone's radius; the material
    // file's own values otherwise).
    void SetAroundNumber(bool value);
    bool AroundNumber() const { return aroundNumber; }
    static constexpr float AroundNumberRadius = 0.8f;
    static constexpr float AroundNumberHalfWidth = 0.06f;

    bool Shown() const { return object && object->ActiveSelf(); }
    // The stone id the ring is on, while shown.
    std::optional<std::int32_t> StoneId() const { return Shown() ? std::optional(stoneId) : std::nullopt; }
    engine::SceneObject* Object() const { return object.Get(); }
    const engine::Material* Material() const { return material.get(); }

    std::string ClassName() const override { return "LastMoveMarker"; }

protected:
    void OnCreate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<Board> board;
    engine::Ref<engine::SceneObject> object;
    std::shared_ptr<engine::Material> material;
    BoardStatePtr synced;
    std::int32_t stoneId = 0;
    bool aroundNumber = false;
    float ringRadius = 0.0f; // the material file's values
    float ringHalfWidth = 0.0f;
};

} // namespace game
