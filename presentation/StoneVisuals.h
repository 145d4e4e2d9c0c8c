#pragma once
// The stones a Board shows, under its "Stones" object:
//   - one visual per placed stone, keyed by stone id ("Stone{0}"), so a stone that stays keeps its
//     object from state to state;
//   - preview visuals ("PreviewStone{0}") for the stones of a previewed state that the shown state
//     lacks, in their player's transparent material;
//   - the per-player materials they share (one opaque and one transparent instance per player,
//     copied from "Materials/Stone" and "Materials/Stone-transparent");
//   - the preview marks: stones a preview would capture drawn transparent;
//   - the refused-move marker (RefusedMarker.h), hidden until a refused point is hovered;
//   - the capture effect: when a new state hands out a new stone id (a placement, a redo, a
//     replayed move) and stones of the old one are gone, a visual "CapturedStone{0}" takes each
//     one's place for CaptureEffectSeconds, fading and shrinking away in a see-through material
//     of its own in the player's colour. The state shown is already the new one (the analysis, the
//     areas and the rules never see them); a move taken back (fewer ids handed out) or a
//     training removal (no new id) shows no effect.
// The board owns one and drives it; missing assets log a warning once and the part is skipped.

#include "board/BoardState.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/Material.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "presentation/RefusedMarker.h"

#include <map>
#include <memory>
#include <vector>

namespace game {

class Board;

class StoneVisuals {
public:
    explicit StoneVisuals(Board& board) : board(board) {}

    // Loads the stone template and materials and makes the root object (the board's creation).
    void Create(const std::vector<engine::Rgba>& colors, const BoardState* shown);
    // Destroys every visual, the materials and the root.
    void Destroy();

    // Recolours (or remakes) the per-player materials for `colors`, then shows `shown`'s stones.
    void Refresh(const std::vector<engine::Rgba>& colors, const BoardState* shown);
    // Shows the stones `preview` adds to `shown` (null preview: none); takes the marks off first.
    void ShowPreview(const BoardStatePtr& preview, const BoardState* shown);
    // Removes the preview visuals and the marks.
    void ClearPreview(const BoardState* shown);
    // See Board::SetPreviewMarks.
    void SetMarks(const std::vector<int>& fadedStoneIds, const BoardState* shown);
    // The refused-move marker at a local position of the board, one stone across, in `colour`.
    void ShowRefusedMarker(engine::Vec3 localPosition, engine::Rgba colour);
    void HideRefusedMarker() { refusedMarker.Hide(); }
    bool RefusedMarkerShown() const { return refusedMarker.Shown(); }

    // The local scale of every stone visual on a board of `size` lines: one logical unit across.
    static engine::Vec3 LocalScale(float size);

    static constexpr float CaptureEffectSeconds = 0.3f;
    // Runs the capture effect on by `seconds` (the board's frame).
    void AnimateCaptures(float seconds);
    // The captured stones still fading, by id.
    std::vector<int> CapturedStoneIds() const;

private:
    friend class BoardInspector;
    using MaterialPtr = std::shared_ptr<engine::Material>;
    using VisualMap = std::map<int, engine::Ref<engine::SceneObject>>;

    void RefreshOpaqueMaterials(const std::vector<engine::Rgba>& colors);
    void RefreshTransparentMaterials(const std::vector<engine::Rgba>& colors);
    MaterialPtr OpaqueMaterial(int player) const;
    MaterialPtr TransparentMaterial(int player) const;
    void Sync(const BoardState* shown);
    engine::SceneObject* Visual(int stoneId) const;
    engine::SceneObject* GetOrCreateVisual(VisualMap& visuals, int stoneId, const char* nameFormat, bool warn);
    void PlaceVisual(engine::SceneObject& visual, engine::Vec2 logicalPosition, const MaterialPtr& sharedMaterial);
    static void ApplyMaterial(engine::SceneObject* visual, const MaterialPtr& sharedMaterial);
    void ClearMarks(const BoardState* shown);
    static int PlayerOfStone(const BoardState* shown, int stoneId);
    void DestroyVisuals(VisualMap& visuals);
    void StartCaptureEffect(int stoneId, const engine::SceneObject& gone, int player);
    void ClearCaptureEffects();

    struct Vanishing {
        int stoneId = 0;
        engine::Ref<engine::SceneObject> visual;
        MaterialPtr material; // its own, so its alpha is its own
        engine::Vec3 scale;
        engine::Rgba colour;
        float age = 0.0f;
    };

    Board& board;
    engine::Ref<engine::SceneObject> root;
    std::shared_ptr<const engine::ObjectTemplate> stonePrefab;
    std::shared_ptr<const engine::Material> opaqueTemplate;
    std::shared_ptr<const engine::Material> transparentTemplate;
    std::vector<MaterialPtr> opaqueMaterials; // empty: none made
    std::vector<MaterialPtr> transparentMaterials;
    bool loggedMissingStonePrefab = false;
    bool loggedMissingStoneMaterial = false;
    VisualMap stoneVisuals;
    std::map<int, int> playerOfVisual; // stone id -> player, as last shown
    VisualMap previewVisuals;
    std::vector<int> fadedStoneIds;
    std::vector<Vanishing> vanishing;
    std::int32_t syncedNextId = -1; // the shown state's NextStoneId at the last sync; -1: none yet
    RefusedMarker refusedMarker;
};

} // namespace game
