#pragma once
// The board as the player sees it: one BoardState shown as a surface coloured by the players'
// influence, a grid with star points, a round stone per placed stone and transparent stones for a
// previewed placement. It owns the board's analysis caches, so every analysis that the match and
// the status display run for the shown board goes through Caches().
//
// Geometry: the surface is the unit square of the object's local XY plane (x, y in -0.5..+0.5,
// z = 0, +Z towards the viewer). Logical (0, 0) is the local corner (-0.5, -0.5) and logical
// (Size - 1, Size - 1) the corner (+0.5, +0.5); integer logical positions are the grid lines.
//
// Making one (the template "Prefabs/Board" does this): the object first gets its MeshHolder (the
// surface mesh, which the grid copies by reference), its MeshRenderer and a collider, then the
// Board, constructed with that renderer, because the board's creation runs inside AddComponent.
// Colours and the first state may be set right after; the first refresh runs at the board's first
// frame.
//
// What the board makes it destroys with itself: the display and grid material instances, the grid
// object, the stone root with every stone and preview visual, the per-player stone materials and
// the caches. What it loads (shaders, material templates, the stone template) stays cached.
// Missing assets are not errors: they log a warning once per board, where a feature needs them,
// and the feature is skipped.
//
// The stones are drawn by the board's StoneVisuals (presentation/StoneVisuals.h): one visual per
// stone id ("Stone{0}"), preview visuals ("PreviewStone{0}"), one material instance per player.
//
// Sections below: asset paths - making one and Current() - colours and state - rendering and the
// preview - coordinates.

#include "board/BaseCaches.h"
#include "board/BoardState.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/scene/Component.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "presentation/StoneVisuals.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace game {

class Board : public engine::Component {
public:
    // ---- asset paths
    static constexpr const char* DisplayShaderPath = "Shaders/BoardDisplay";
    static constexpr const char* DisplayMaterialPath = "Materials/Board Territory";
    static constexpr const char* GridMaterialPath = "Materials/BoardGrid";
    static constexpr const char* StonePrefabPath = "Models/Stone";
    static constexpr const char* StoneMaterialPath = "Materials/Stone";
    static constexpr const char* StoneTransparentMaterialPath = "Materials/Stone-transparent";
    static constexpr const char* GridObjectName = "BoardGrid";
    static constexpr const char* StoneRootName = "Stones";
    // The least summed influence that counts for the areas, as both analysis back ends count it;
    // the display washes that ground in its player's colour.
    static constexpr float AreaEpsilon = 1e-6f;

    // ---- making one and Current()
    // `surfaceRenderer` draws the board's surface (set by the template; may be null).
    explicit Board(engine::MeshRenderer* surfaceRenderer = nullptr);
    ~Board() override;

    // The board made last, or null once it has been destroyed.
    static Board* Current();

    // ---- colours and state
    const std::vector<engine::Rgba>& PlayerColors() const { return playerColors; }
    // The colour of `player`; grey for a player without one.
    engine::Rgba PlayerColor(int player) const {
        return player >= 0 && player < int(playerColors.size()) ? playerColors[std::size_t(player)]
                                                                : engine::Rgba(0.5f, 0.5f, 0.5f, 1.0f);
    }
    // Stores the colours, recolours (or remakes) the per-player stone materials and re-syncs the
    // stones; the analysis and the display material are left as they are.
    void SetPlayerColors(std::vector<engine::Rgba> colors);
    int PlayerCount() const { return int(playerColors.size()); }

    // The state shown; a new 2-player, 19-line state if none was set yet (kept from then on).
    BoardStatePtr State() const;
    // The analysis caches; null after destruction.
    BaseCaches* Caches() const { return caches.get(); }

    // ---- rendering and the preview
    // Shows a new state: preview stones go, stone materials and visuals follow, the grid and the
    // display are refreshed. The preview flag is left as it was.
    void SetState(BoardStatePtr newState);
    // Updates the grid parameters, then renders the shown state.
    void RefreshRendering();
    // Runs the analysis of `renderState` into the caches and feeds the display material.
    void RefreshRendering(const BoardStatePtr& renderState);
    // Shows a possible next state (null: back to the shown state, always re-rendered).
    void ShowPreview(BoardStatePtr stateToPreview);
    // Ends a preview; does nothing when none is shown.
    void ClearPreview();
    // Marks what the shown preview would do: the stones of `fadedStoneIds` (those it would
    // capture) are drawn with their player's transparent material. Every new preview, preview
    // clearing or state change takes the marks off again.
    void SetPreviewMarks(const std::vector<int>& fadedStoneIds);
    // Shows the refused-move marker (RefusedMarker.h) at a logical position in `player`'s colour,
    // in place of a preview stone; it goes with the next preview, preview clearing (even when no
    // preview is shown), state change or HideRefusedMarker.
    void ShowRefusedMarker(engine::Vec2 logicalPosition, int player);
    void HideRefusedMarker();
    bool RefusedMarkerShown() const { return stones.RefusedMarkerShown(); }

    // The stones the last placement captured, while their capture effect runs (StoneVisuals.h).
    std::vector<int> CapturedStoneIds() const { return stones.CapturedStoneIds(); }

    // True while a preview is shown.
    bool HasPreview() const { return hasPreview; }

    // ---- options (each off until set; the parts are the template's components beside the board)
    // Move numbers on the stones (MoveNumbers.h); the last-move ring then widens to go round the
    // number, and the stone marks are drawn fainter under it.
    void SetMoveNumbersShown(bool value);
    bool MoveNumbersShown() const;
    // The number each stone's move has in the match (stone id -> number; MoveNumbers.h).
    void SetMoveNumbering(std::unordered_map<std::int32_t, int> numbers);
    // A mark per player on the stones (StoneMarks.h), for the colour-blind palette.
    void SetStoneMarksShown(bool value);
    bool StoneMarksShown() const;
    // The letters and numbers of the lines around the board (BoardCoordinates.h).
    void SetCoordinatesShown(bool value);
    bool CoordinatesShown() const;

    // ---- coordinates
    // One logical unit (the spacing of the lines, a stone's diameter) in the board's local units.
    float StoneUnit() const;
    engine::Vec2 WorldToLogicalPosition(engine::Vec3 worldPosition) const;
    engine::Vec3 LogicalToWorldPosition(engine::Vec2 logicalPosition) const;
    // The position on the board object's local plane (see Geometry above).
    engine::Vec3 LogicalToLocalPosition(engine::Vec2 logicalPosition) const;

    std::string ClassName() const override { return "Board"; }

protected:
    void OnCreate() override;
    void OnFirstRun() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend class BoardInspector; // what tests read of the parts
    using MaterialPtr = std::shared_ptr<engine::Material>;

    float Span() const { return State()->Size() - 1.0f; }

    // Grid overlay
    void InitializeGridOverlay();
    bool TryGetSourceBoardMesh(std::shared_ptr<const engine::Mesh>& mesh);
    void UpdateGridMaterialParameters();

    engine::Ref<engine::MeshRenderer> renderer;
    std::vector<engine::Rgba> playerColors;
    mutable BoardStatePtr state;
    bool hasPreview = false;
    std::unique_ptr<BaseCaches> caches;
    MaterialPtr material;
    MaterialPtr gridMaterial;
    std::shared_ptr<const engine::Shader> displayShader;
    engine::Ref<engine::SceneObject> gridGo;
    StoneVisuals stones{*this};
};

} // namespace game
