/*
 * Turns a BoardState into what is drawn. BoardUtility::RenderAnalysis fills the caches from the
 * state, and their distribution map goes to the display material; StoneVisuals gets the same state
 * for the stones, and the grid material gets the rounded line count. The shown state and a preview
 * share one set of caches and one material, so a preview overwrites the analysis, and ending it
 * means analysing the shown state again. OnCreate has to run before anything is rendered, because
 * rendering returns early without initialised caches.
 */
#include "presentation/Board.h"

#include "board/BoardUtility.h"
#include "board/CpuBoard.h"
#include "board/DefaultBoard.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/MeshHolder.h"
#include "engine/scene/World.h"
#include "presentation/BoardCoordinates.h"
#include "presentation/LastMoveMarker.h"
#include "presentation/MoveNumbers.h"
#include "presentation/StoneMarks.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Set in OnCreate and not reset in OnDestroy: Current() relies on the Ref reading as null once its
// board is gone. With several boards the last one made wins.
engine::Ref<Board> current;

constexpr int MaxDisplayedPlayers = BoardUtility::MaxPlayers;
// The display gets this value as _AreaEpsilon. A back end counting with another one would make the
// washed ground disagree with the counted areas, so the build stops instead.
static_assert(Board::AreaEpsilon == CpuBoard::AreaEpsilon && Board::AreaEpsilon == DefaultBoard::AreaEpsilon);

// The board size as the grid and the stones read it: rounded, halves to even.
int RoundedSize(float size) { return int(std::nearbyint(size)); }

} // namespace

Board::Board(engine::MeshRenderer* surfaceRenderer) : renderer(surfaceRenderer) {}

Board::~Board() = default;

Board* Board::Current() { return current.Get(); }

// ---- creation and destruction

void Board::OnCreate() {
    current = this;
    caches = BoardUtility::CreateCaches();
    BoardUtility::Initialize(caches.get());

    displayShader = engine::Resources::Load<engine::Shader>(DisplayShaderPath);
    auto territory = engine::Resources::Load<engine::Material>(DisplayMaterialPath);
    // Each branch makes a new material instance, because the map, threshold and colours set on it
    // belong to this board, while the loaded template stays cached for others. Without the
    // template the bare shader is used, and without that a copy of what the renderer already has.
    if (territory)
        material = std::make_shared<engine::Material>(*territory);
    else if (displayShader)
        material = std::make_shared<engine::Material>(displayShader);
    else if (renderer && renderer->SharedMaterial())
        material = std::make_shared<engine::Material>(*renderer->SharedMaterial());
    if (material && renderer) renderer->SetSharedMaterial(material);

    InitializeGridOverlay();
    // The pointer is null here if the grid was skipped. If the grid was made,
    // UpdateGridMaterialParameters has already called State(), which creates the default state.
    stones.Create(playerColors, state.get());
}

void Board::OnFirstRun() { RefreshRendering(); }

void Board::Update() { stones.AnimateCaptures(World().DeltaTime()); }

void Board::OnDestroy() {
    // The material is taken off only while it is still this board's instance; one that was put on
    // the renderer since then stays.
    if (renderer && material && renderer->SharedMaterial() == material) renderer->SetSharedMaterial(nullptr);
    material.reset();
    gridMaterial.reset();
    if (gridGo) World().Destroy(*gridGo);
    gridGo = nullptr;
    stones.Destroy();
    if (caches) {
        // Dispose works on the caches object, so it comes before the reset. From then on
        // RefreshRendering returns at its first check.
        BoardUtility::Dispose(caches.get());
        caches.reset();
    }
    hasPreview = false;
}

// ---- state and rendering

void Board::SetPlayerColors(std::vector<engine::Rgba> colors) {
    playerColors = std::move(colors);
    stones.Refresh(playerColors, state.get());
}

// ---- options

void Board::SetMoveNumbersShown(bool value) {
    // Each part is optional: on an object without the component the setter does nothing, and the
    // matching getter reports false.
    if (auto* numbers = Owner().GetComponent<MoveNumbers>()) numbers->SetShown(value);
    if (auto* ring = Owner().GetComponent<LastMoveMarker>()) ring->SetAroundNumber(value);
    if (auto* marks = Owner().GetComponent<StoneMarks>()) marks->SetUnderNumbers(value);
}

void Board::SetStoneMarksShown(bool value) {
    if (auto* marks = Owner().GetComponent<StoneMarks>()) marks->SetShown(value);
}

bool Board::StoneMarksShown() const {
    const auto* marks = Owner().GetComponent<StoneMarks>();
    return marks && marks->Shown();
}

void Board::SetMoveNumbering(std::unordered_map<std::int32_t, int> numbers) {
    if (auto* numbering = Owner().GetComponent<MoveNumbers>()) numbering->SetNumbering(std::move(numbers));
}

bool Board::MoveNumbersShown() const {
    const auto* numbers = Owner().GetComponent<MoveNumbers>();
    return numbers && numbers->Shown();
}

void Board::SetCoordinatesShown(bool value) {
    if (auto* coordinates = Owner().GetComponent<BoardCoordinates>()) coordinates->SetShown(value);
}

bool Board::CoordinatesShown() const {
    const auto* coordinates = Owner().GetComponent<BoardCoordinates>();
    return coordinates && coordinates->Shown();
}

float Board::StoneUnit() const { return StoneVisuals::LocalScale(State()->Size()).x; }

BoardStatePtr Board::State() const {
    // Only this function makes the default state. Code that reads state.get() directly passes on
    // null until State() has run once.
    if (!state) state = std::make_shared<const BoardState>(2, 19);
    return state;
}

void Board::SetState(BoardStatePtr newState) {
    state = std::move(newState);
    stones.ClearPreview(state.get());
    HideRefusedMarker();
    stones.Refresh(playerColors, state.get());
    UpdateGridMaterialParameters();
    RefreshRendering();
}

void Board::RefreshRendering() {
    UpdateGridMaterialParameters();
    RefreshRendering(State());
}

void Board::RefreshRendering(const BoardStatePtr& renderState) {
    if (!renderState || !caches || !caches->isInitialized) return;
    static const std::vector<engine::Rgba> defaultColors{engine::Rgba(0, 0, 0, 1), engine::Rgba(1, 1, 1, 1)};
    // With no colours set, the analysis and the display fall back to black and white, whereas
    // PlayerColor() answers grey.
    const std::vector<engine::Rgba>& colors = playerColors.empty() ? defaultColors : playerColors;
    BoardUtility::RenderAnalysis(caches.get(), renderState.get(), colors);
    // The check comes after the analysis, so readers of Caches() get results even on a board that
    // has no material.
    if (!material) return;
    if (material->HasProperty("_DistributionMap")) {
        material->SetTexture("_DistributionMap", caches->distributionMap.get());
        material->SetFloat("_Threshold", renderState->Threshold());
        if (material->HasProperty("_AreaEpsilon")) material->SetFloat("_AreaEpsilon", AreaEpsilon);
        // Every slot is written on each refresh, so no colour from an earlier, longer list
        // lingers. With two colours, slots 0 and 1 take them and the rest turn magenta; colours
        // past the last slot are not displayed.
        for (int i = 0; i < MaxDisplayedPlayers; ++i)
            material->SetColor(fmt::format("_PlayerColor{}", i),
                               i < int(colors.size()) ? colors[std::size_t(i)] : engine::Rgba::Magenta());
    } else if (material->HasProperty(engine::Material::MainTextureName)) {
        material->SetMainTexture(caches->distributionMap.get());
    }
}

void Board::ShowPreview(BoardStatePtr stateToPreview) {
    hasPreview = stateToPreview != nullptr;
    HideRefusedMarker();
    if (stateToPreview) {
        // `state` keeps the shown state and is passed along beside the preview. Only the caches
        // and the display material move to the previewed state, so Caches() describes the preview
        // until it ends.
        stones.ShowPreview(stateToPreview, state.get());
        RefreshRendering(stateToPreview);
    } else {
        stones.ClearPreview(state.get());
        RefreshRendering();
    }
}

void Board::ClearPreview() {
    HideRefusedMarker();
    // Returning here spares a full analysis when there is nothing to undo.
    if (!hasPreview) return;
    hasPreview = false;
    stones.ClearPreview(state.get());
    RefreshRendering();
}

void Board::SetPreviewMarks(const std::vector<int>& faded) { stones.SetMarks(faded, state.get()); }

void Board::ShowRefusedMarker(engine::Vec2 logicalPosition, int player) {
    stones.ShowRefusedMarker(LogicalToLocalPosition(logicalPosition), PlayerColor(player));
}

void Board::HideRefusedMarker() { stones.HideRefusedMarker(); }

// ---- coordinates

engine::Vec3 Board::LogicalToLocalPosition(engine::Vec2 p) const {
    // On 19 lines the span is 18, so (9, 9) gives 9 / 18 - 0.5 = 0, the centre, and (18, 0) gives
    // (0.5, -0.5). The size must not be 1, as the span would be 0.
    const float span = Span();
    return {p.x / span - 0.5f, p.y / span - 0.5f, 0.0f};
}

engine::Vec3 Board::LogicalToWorldPosition(engine::Vec2 p) const {
    return Owner().transform.TransformPoint(LogicalToLocalPosition(p));
}

engine::Vec2 Board::WorldToLogicalPosition(engine::Vec3 w) const {
    // The local z is dropped, so a point off the surface is projected straight onto it. The result
    // is neither rounded nor clamped: local x = 0.25 on 19 lines gives 0.75 * 18 = 13.5, and
    // points beyond the edge fall outside 0..18.
    const engine::Vec3 l = Owner().transform.InverseTransformPoint(w);
    const float span = Span();
    return {(l.x + 0.5f) * span, (l.y + 0.5f) * span};
}

// ---- grid overlay

void Board::InitializeGridOverlay() {
    if (gridGo || gridMaterial) return;
    std::shared_ptr<const engine::Mesh> mesh;
    // Mesh and material are both checked before anything is created, so a failure leaves no
    // half-built grid object behind.
    if (!TryGetSourceBoardMesh(mesh)) return;
    auto loaded = engine::Resources::Load<engine::Material>(GridMaterialPath);
    if (!loaded) {
        engine::Log::Warning("Board grid material not found in Resources at 'Materials/BoardGrid'.", this);
        return;
    }
    gridMaterial = std::make_shared<engine::Material>(*loaded);
    engine::SceneObject& grid = World().CreateObject(GridObjectName, &Owner());
    grid.SetLayer(Owner().Layer());
    grid.AddComponent<engine::MeshHolder>(mesh);
    auto& gridRenderer = grid.AddComponent<engine::MeshRenderer>(gridMaterial);
    gridRenderer.SetCastShadows(false);
    gridRenderer.SetReceiveShadows(false);
    gridGo = grid;
    UpdateGridMaterialParameters();
}

bool Board::TryGetSourceBoardMesh(std::shared_ptr<const engine::Mesh>& mesh) {
    mesh = nullptr;
    const auto* holder = Owner().GetComponent<engine::MeshHolder>();
    if (!holder) {
        engine::Log::Warning("Board needs a MeshHolder on its own scene object to build the grid overlay.", this);
        return false;
    }
    mesh = holder->SharedMesh();
    if (!mesh) {
        engine::Log::Warning("Board's MeshHolder has no shared mesh for the grid overlay.", this);
        return false;
    }
    return true;
}

void Board::UpdateGridMaterialParameters() {
    if (!gridMaterial) return;
    // Never fewer than two lines. The star offset is taken from the same rounded count, so lines
    // and star points agree.
    const int n = std::max(2, RoundedSize(State()->Size()));
    gridMaterial->SetFloat("_BoardSize", float(n));
    gridMaterial->SetFloat("_StarEdgeOffset", float(BoardUtility::GetStarEdgeOffset(n)));
}

} // namespace game
