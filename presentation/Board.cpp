#include "presentation/Board.h"

#include "board/BoardUtility.h"
#include "board/CpuBoard.h"
#include "board/DefaultBoard.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/MeshHolder.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace game {
namespace {

engine::Ref<Board> current;

constexpr int MaxDisplayedPlayers = BoardUtility::MaxPlayers;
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
    if (territory)
        material = std::make_shared<engine::Material>(*territory);
    else if (displayShader)
        material = std::make_shared<engine::Material>(displayShader);
    else if (renderer && renderer->SharedMaterial())
        material = std::make_shared<engine::Material>(*renderer->SharedMaterial());
    if (material && renderer) renderer->SetSharedMaterial(material);

    InitializeGridOverlay();
    InitializeStoneVisuals();
}

void Board::OnFirstRun() { RefreshRendering(); }

void Board::OnDestroy() {
    if (renderer && material && renderer->SharedMaterial() == material) renderer->SetSharedMaterial(nullptr);
    material.reset();
    gridMaterial.reset();
    if (gridGo) World().Destroy(*gridGo);
    gridGo = nullptr;
    DestroyStoneVisuals();
    ClearPreviewStoneVisuals();
    refusedMarker.Destroy(World());
    DestroyStoneMaterials();
    DestroyTransparentStoneMaterials();
    if (stoneRoot) World().Destroy(*stoneRoot);
    stoneRoot = nullptr;
    if (caches) {
        BoardUtility::Dispose(caches.get());
        caches.reset();
    }
    hasPreview = false;
}

// ---- state and rendering

void Board::SetPlayerColors(std::vector<engine::Rgba> colors) {
    playerColors = std::move(colors);
    RefreshStoneVisualMaterials();
    RefreshStoneTransparentMaterials();
    SyncStoneVisuals();
}

BoardStatePtr Board::State() const {
    if (!state) state = std::make_shared<const BoardState>(2, 19);
    return state;
}

void Board::SetState(BoardStatePtr newState) {
    state = std::move(newState);
    ClearPreviewStoneVisuals();
    HideRefusedMarker();
    RefreshStoneVisualMaterials();
    RefreshStoneTransparentMaterials();
    SyncStoneVisuals();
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
    const std::vector<engine::Rgba>& colors = playerColors.empty() ? defaultColors : playerColors;
    BoardUtility::RenderAnalysis(caches.get(), renderState.get(), colors);
    if (!material) return;
    if (material->HasProperty("_DistributionMap")) {
        material->SetTexture("_DistributionMap", caches->distributionMap.get());
        material->SetFloat("_Threshold", renderState->Threshold());
        if (material->HasProperty("_AreaEpsilon")) material->SetFloat("_AreaEpsilon", AreaEpsilon);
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
        ClearPreviewMarks();
        SyncPreviewStoneVisuals(stateToPreview);
        RefreshRendering(stateToPreview);
    } else {
        ClearPreviewStoneVisuals();
        RefreshRendering();
    }
}

void Board::ClearPreview() {
    HideRefusedMarker();
    if (!hasPreview) return;
    hasPreview = false;
    ClearPreviewStoneVisuals();
    RefreshRendering();
}

// ---- coordinates

engine::Vec3 Board::LogicalToLocalPosition(engine::Vec2 p) const {
    const float span = Span();
    return {p.x / span - 0.5f, p.y / span - 0.5f, 0.0f};
}

engine::Vec3 Board::LogicalToWorldPosition(engine::Vec2 p) const {
    return Owner().transform.TransformPoint(LogicalToLocalPosition(p));
}

engine::Vec2 Board::WorldToLogicalPosition(engine::Vec3 w) const {
    const engine::Vec3 l = Owner().transform.InverseTransformPoint(w);
    const float span = Span();
    return {(l.x + 0.5f) * span, (l.y + 0.5f) * span};
}

// ---- grid overlay

void Board::InitializeGridOverlay() {
    if (gridGo || gridMaterial) return;
    std::shared_ptr<const engine::Mesh> mesh;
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
    const int n = std::max(2, RoundedSize(State()->Size()));
    gridMaterial->SetFloat("_BoardSize", float(n));
    gridMaterial->SetFloat("_StarEdgeOffset", float(BoardUtility::GetStarEdgeOffset(n)));
}

// ---- stone visuals

void Board::InitializeStoneVisuals() {
    stonePrefab = engine::Resources::Load<engine::ObjectTemplate>(StonePrefabPath);
    stoneMaterialTemplate = engine::Resources::Load<engine::Material>(StoneMaterialPath);
    stoneTransparentMaterialTemplate = engine::Resources::Load<engine::Material>(StoneTransparentMaterialPath);
    engine::SceneObject& root = World().CreateObject(StoneRootName, &Owner());
    root.SetLayer(Owner().Layer());
    stoneRoot = root;
    if (!refusedMarker.Create(World(), root))
        engine::Log::Warning("Board refused-move marker material not found in Resources at 'Materials/RefusedMarker'.", this);
    RefreshStoneVisualMaterials();
    RefreshStoneTransparentMaterials();
    SyncStoneVisuals();
}

void Board::RefreshStoneVisualMaterials() {
    if (!stoneMaterialTemplate) {
        if (!loggedMissingStoneMaterial) {
            engine::Log::Warning("Board stone material not found in Resources at 'Materials/Stone'.", this);
            loggedMissingStoneMaterial = true;
        }
        DestroyStoneMaterials();
        return;
    }
    if (playerColors.empty()) {
        DestroyStoneMaterials();
        return;
    }
    if (stoneSharedMaterials.size() != playerColors.size()) {
        DestroyStoneMaterials();
        stoneSharedMaterials.resize(playerColors.size());
        for (auto& m : stoneSharedMaterials) m = std::make_shared<engine::Material>(*stoneMaterialTemplate);
    }
    for (std::size_t i = 0; i < playerColors.size(); ++i) stoneSharedMaterials[i]->SetColor(playerColors[i]);
}

void Board::RefreshStoneTransparentMaterials() {
    if (!stoneTransparentMaterialTemplate || playerColors.empty()) {
        DestroyTransparentStoneMaterials();
        return;
    }
    if (stoneSharedTransparentMaterials.size() != playerColors.size()) {
        DestroyTransparentStoneMaterials();
        stoneSharedTransparentMaterials.resize(playerColors.size());
        for (auto& m : stoneSharedTransparentMaterials)
            m = std::make_shared<engine::Material>(*stoneTransparentMaterialTemplate);
    }
    const float alpha = stoneTransparentMaterialTemplate->Color().a;
    for (std::size_t i = 0; i < playerColors.size(); ++i) {
        const engine::Rgba c = playerColors[i];
        stoneSharedTransparentMaterials[i]->SetColor(engine::Rgba(c.r, c.g, c.b, alpha));
    }
}

Board::MaterialPtr Board::GetStoneMaterial(int player) const {
    if (player < 0 || player >= int(stoneSharedMaterials.size())) return nullptr;
    return stoneSharedMaterials[std::size_t(player)];
}

Board::MaterialPtr Board::GetStoneTransparentMaterial(int player) const {
    if (player < 0 || player >= int(stoneSharedTransparentMaterials.size())) return nullptr;
    return stoneSharedTransparentMaterials[std::size_t(player)];
}

engine::Vec3 Board::StoneLocalScale() const {
    const int n = RoundedSize(State()->Size());
    const float d = float(std::max(1, n - 1));
    return {1.0f / d, 1.0f / d, 1.0f / d};
}

void Board::PlaceVisual(engine::SceneObject& visual, engine::Vec2 logicalPosition, const MaterialPtr& sharedMaterial) {
    visual.transform.SetLocalPosition(LogicalToLocalPosition(logicalPosition));
    visual.transform.SetLocalScale(StoneLocalScale());
    ApplyStoneMaterial(&visual, sharedMaterial);
}

void Board::SyncStoneVisuals() {
    if (!stoneRoot || !state) return;
    std::set<int> live;
    for (int p = 0; p < state->PlayerCount(); ++p) {
        const MaterialPtr m = GetStoneMaterial(p);
        for (const StonePlacement& stone : state->GetStones(p)) {
            live.insert(stone.id);
            if (engine::SceneObject* visual = GetOrCreateStoneVisual(stone.id))
                PlaceVisual(*visual, stone.position, m);
        }
    }
    for (auto it = stoneVisuals.begin(); it != stoneVisuals.end();) {
        if (live.contains(it->first)) {
            ++it;
            continue;
        }
        if (it->second) World().Destroy(*it->second);
        it = stoneVisuals.erase(it);
    }
}

engine::SceneObject* Board::GetOrCreateVisual(VisualMap& visuals, int stoneId, const char* nameFormat, bool warn) {
    if (auto it = visuals.find(stoneId); it != visuals.end() && it->second) return it->second.Get();
    if (!stonePrefab) {
        if (warn && !loggedMissingStonePrefab) {
            engine::Log::Warning("Board stone prefab not found in Resources at 'Models/Stone'.", this);
            loggedMissingStonePrefab = true;
        }
        return nullptr;
    }
    engine::SceneObject& visual = World().Instantiate(*stonePrefab, stoneRoot.Get());
    visual.SetName(fmt::format(fmt::runtime(nameFormat), stoneId));
    visuals[stoneId] = visual;
    return &visual;
}

engine::SceneObject* Board::GetOrCreateStoneVisual(int stoneId) {
    return GetOrCreateVisual(stoneVisuals, stoneId, "Stone{0}", true);
}

engine::SceneObject* Board::GetOrCreatePreviewStoneVisual(int stoneId) {
    return GetOrCreateVisual(previewStoneVisuals, stoneId, "PreviewStone{0}", false);
}

void Board::ApplyStoneMaterial(engine::SceneObject* visual, const MaterialPtr& sharedMaterial) {
    if (!visual || !sharedMaterial) return;
    for (engine::MeshRenderer* r : visual->GetComponents<engine::MeshRenderer>()) r->SetSharedMaterial(sharedMaterial);
    for (engine::SceneObject* child : visual->Children()) ApplyStoneMaterial(child, sharedMaterial);
}

void Board::SyncPreviewStoneVisuals(const BoardStatePtr& previewState) {
    if (!previewState || !stoneRoot) {
        ClearPreviewStoneVisuals();
        return;
    }
    std::set<int> currentIds;
    if (state)
        for (int p = 0; p < state->PlayerCount(); ++p)
            for (const StonePlacement& stone : state->GetStones(p)) currentIds.insert(stone.id);
    std::set<int> shown;
    for (int p = 0; p < previewState->PlayerCount(); ++p) {
        const MaterialPtr m = GetStoneTransparentMaterial(p);
        for (const StonePlacement& stone : previewState->GetStones(p)) {
            if (currentIds.contains(stone.id)) continue;
            shown.insert(stone.id);
            if (engine::SceneObject* visual = GetOrCreatePreviewStoneVisual(stone.id))
                PlaceVisual(*visual, stone.position, m);
        }
    }
    for (auto it = previewStoneVisuals.begin(); it != previewStoneVisuals.end();) {
        if (shown.contains(it->first)) {
            ++it;
            continue;
        }
        if (it->second) World().Destroy(*it->second);
        it = previewStoneVisuals.erase(it);
    }
}

void Board::DestroyVisuals(VisualMap& visuals) {
    for (auto& [id, visual] : visuals)
        if (visual) World().Destroy(*visual);
    visuals.clear();
}

void Board::ClearPreviewStoneVisuals() {
    ClearPreviewMarks();
    DestroyVisuals(previewStoneVisuals);
}

// ---- preview marks

int Board::PlayerOfStone(int stoneId) const {
    if (!state) return -1;
    for (int p = 0; p < state->PlayerCount(); ++p)
        for (const StonePlacement& stone : state->GetStones(p))
            if (stone.id == stoneId) return p;
    return -1;
}

void Board::SetPreviewMarks(const std::vector<int>& faded) {
    ClearPreviewMarks();
    for (int id : faded) {
        const int player = PlayerOfStone(id);
        engine::SceneObject* visual = StoneVisual(id);
        const MaterialPtr m = GetStoneTransparentMaterial(player);
        if (!visual || !m) continue;
        ApplyStoneMaterial(visual, m);
        fadedStoneIds.push_back(id);
    }
}

void Board::ClearPreviewMarks() {
    for (int id : fadedStoneIds)
        if (engine::SceneObject* visual = StoneVisual(id)) ApplyStoneMaterial(visual, GetStoneMaterial(PlayerOfStone(id)));
    fadedStoneIds.clear();
}

// ---- refused-move marker

void Board::ShowRefusedMarker(engine::Vec2 logicalPosition, int player) {
    const engine::Rgba colour = player >= 0 && player < PlayerCount() ? playerColors[std::size_t(player)]
                                                                     : engine::Rgba(0.5f, 0.5f, 0.5f, 1.0f);
    refusedMarker.Show(LogicalToLocalPosition(logicalPosition), StoneLocalScale(), colour);
}

void Board::HideRefusedMarker() { refusedMarker.Hide(); }

void Board::DestroyStoneVisuals() { DestroyVisuals(stoneVisuals); }
void Board::DestroyStoneMaterials() { stoneSharedMaterials.clear(); }
void Board::DestroyTransparentStoneMaterials() { stoneSharedTransparentMaterials.clear(); }

// ---- inspection

engine::SceneObject* Board::StoneVisual(int stoneId) const {
    auto it = stoneVisuals.find(stoneId);
    return it != stoneVisuals.end() ? it->second.Get() : nullptr;
}

engine::SceneObject* Board::PreviewStoneVisual(int stoneId) const {
    auto it = previewStoneVisuals.find(stoneId);
    return it != previewStoneVisuals.end() ? it->second.Get() : nullptr;
}

std::vector<int> Board::StoneVisualIds() const {
    std::vector<int> ids;
    for (const auto& [id, visual] : stoneVisuals)
        if (visual) ids.push_back(id);
    return ids;
}

std::vector<int> Board::PreviewStoneVisualIds() const {
    std::vector<int> ids;
    for (const auto& [id, visual] : previewStoneVisuals)
        if (visual) ids.push_back(id);
    return ids;
}

} // namespace game
