#pragma once
// A mark on every stone that tells the players apart without their colours: player 0 a dot, 1 a
// ring, 2 a cross, 3 a square, in an ink that stands off the stone's colour (the last-move ring's
// rule). Shown with the colour-blind palette, so colour is never the only cue; with move numbers
// on the stones the mark is drawn fainter, under the number.
//
// The board template adds it beside the Board, off; SetShown turns it on. It follows the shown
// state (a preview adds no mark) and the board's colours. One object per player under the board
// ("StoneMarks0", ...): a mesh of one quad per stone, drawn with a copy of "Materials/StoneMark"
// whose "_Shape" is the player's mark. Without the material it logs a warning once and shows
// nothing.

#include "board/BoardState.h"
#include "engine/core/Rgba.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Material;
}

namespace game {

class Board;

enum class StoneMark { Dot = 0, Ring = 1, Cross = 2, Square = 3 };

class StoneMarks : public engine::Component {
public:
    static constexpr const char* MaterialPath = "Materials/StoneMark";
    static constexpr const char* ObjectName = "StoneMarks";
    // The mark's strength under a move number (1 without one).
    static constexpr float UnderNumberStrength = 0.35f;

    static StoneMark MarkOf(int player) { return StoneMark(((player % 4) + 4) % 4); }
    // The mark as a character of the game's font, for the screens: "●", "○", "✕", "□".
    static std::string_view Symbol(StoneMark mark);

    bool Shown() const { return shown; }
    void SetShown(bool value);
    // Draws the marks fainter, for move numbers written over them.
    void SetUnderNumbers(bool value);
    // Draws the shown state's marks now (also every frame the state or the colours changed).
    void Sync();

    // The object of a player's marks (null before the first sync that needed it) and its material.
    engine::SceneObject* PlayerObject(int player) const;
    const engine::Material* PlayerMaterial(int player) const {
        return player >= 0 && player < int(materials.size()) ? materials[std::size_t(player)].get() : nullptr;
    }

    std::string ClassName() const override { return "StoneMarks"; }

protected:
    void OnCreate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<Board> board;
    std::shared_ptr<const engine::Material> materialTemplate;
    std::vector<engine::Ref<engine::SceneObject>> objects;
    std::vector<std::shared_ptr<engine::Material>> materials; // one per object
    BoardStatePtr synced;
    std::vector<engine::Rgba> syncedColours;
    bool shown = false;
    bool underNumbers = false;
    bool warned = false;
};

} // namespace game
