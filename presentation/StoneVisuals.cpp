/*
 * Keeps the scene objects of the stones in step with the board state handed in. Refresh first
 * brings the per-player materials up to date, then Sync matches visuals to stones by id: it
 * reuses, creates or removes them, and turns captures into short-lived effects that
 * AnimateCaptures advances. Previews live in a map of their own, while marks only swap the
 * material on visuals that Sync owns. Create must run first, since it makes the root that new
 * visuals are parented to, and without a root syncing, previews and capture effects do nothing.
 */
#include "presentation/StoneVisuals.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/World.h"
#include "presentation/Board.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace game {

// The templates are loaded and the root is made before the closing Refresh, which copies the
// templates and parents new stones to the root.
void StoneVisuals::Create(const std::vector<engine::Rgba>& colors, const BoardState* shown) {
    stonePrefab = engine::Resources::Load<engine::ObjectTemplate>(Board::StonePrefabPath);
    opaqueTemplate = engine::Resources::Load<engine::Material>(Board::StoneMaterialPath);
    transparentTemplate = engine::Resources::Load<engine::Material>(Board::StoneTransparentMaterialPath);
    engine::SceneObject& r = board.World().CreateObject(Board::StoneRootName, &board.Owner());
    r.SetLayer(board.Owner().Layer());
    root = r;
    if (!refusedMarker.Create(board.World(), r))
        engine::Log::Warning("Board refused-move marker material not found in Resources at 'Materials/RefusedMarker'.", &board);
    Refresh(colors, shown);
}

// The stone visuals go before ClearPreview, so its ClearMarks finds no visual to repaint and the
// null state does no harm. The root goes last, after what was made under it.
void StoneVisuals::Destroy() {
    ClearCaptureEffects();
    DestroyVisuals(stoneVisuals);
    ClearPreview(nullptr);
    refusedMarker.Destroy(board.World());
    opaqueMaterials.clear();
    transparentMaterials.clear();
    if (root) board.World().Destroy(*root);
    root = nullptr;
}

// Materials come before Sync, because Sync looks them up by player and applies them to the
// visuals.
void StoneVisuals::Refresh(const std::vector<engine::Rgba>& colors, const BoardState* shown) {
    RefreshOpaqueMaterials(colors);
    RefreshTransparentMaterials(colors);
    Sync(shown);
}

// ---- materials

void StoneVisuals::RefreshOpaqueMaterials(const std::vector<engine::Rgba>& colors) {
    if (!opaqueTemplate) {
        if (!loggedMissingStoneMaterial) {
            engine::Log::Warning("Board stone material not found in Resources at 'Materials/Stone'.", &board);
            loggedMissingStoneMaterial = true;
        }
        opaqueMaterials.clear();
        return;
    }
    if (colors.empty()) {
        opaqueMaterials.clear();
        return;
    }
    // Instances are remade only when the number of players changes. Otherwise they are recoloured
    // in place, and the visuals sharing them follow without being touched. After a remake the
    // visuals still hold the old instances until Sync applies the new ones.
    if (opaqueMaterials.size() != colors.size()) {
        opaqueMaterials.clear();
        opaqueMaterials.resize(colors.size());
        // Each player gets a copy, so setting a colour never alters the loaded template or another
        // player's stones.
        for (auto& m : opaqueMaterials) m = std::make_shared<engine::Material>(*opaqueTemplate);
    }
    for (std::size_t i = 0; i < colors.size(); ++i) opaqueMaterials[i]->SetColor(colors[i]);
}

void StoneVisuals::RefreshTransparentMaterials(const std::vector<engine::Rgba>& colors) {
    if (!transparentTemplate || colors.empty()) {
        transparentMaterials.clear();
        return;
    }
    if (transparentMaterials.size() != colors.size()) {
        transparentMaterials.clear();
        transparentMaterials.resize(colors.size());
        for (auto& m : transparentMaterials) m = std::make_shared<engine::Material>(*transparentTemplate);
    }
    // The see-through strength comes from the template; the alpha of the player's colour is
    // ignored.
    const float alpha = transparentTemplate->Color().a;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const engine::Rgba c = colors[i];
        transparentMaterials[i]->SetColor(engine::Rgba(c.r, c.g, c.b, alpha));
    }
}

// Gives null for a player without a material, including the -1 that PlayerOfStone returns for an
// unknown stone. ApplyMaterial takes null as "leave the visual as it is".
StoneVisuals::MaterialPtr StoneVisuals::OpaqueMaterial(int player) const {
    if (player < 0 || player >= int(opaqueMaterials.size())) return nullptr;
    return opaqueMaterials[std::size_t(player)];
}

StoneVisuals::MaterialPtr StoneVisuals::TransparentMaterial(int player) const {
    if (player < 0 || player >= int(transparentMaterials.size())) return nullptr;
    return transparentMaterials[std::size_t(player)];
}

// Walks down the children as well, since the renderers of a prefab may sit on nested objects.
void StoneVisuals::ApplyMaterial(engine::SceneObject* visual, const MaterialPtr& sharedMaterial) {
    if (!visual || !sharedMaterial) return;
    for (engine::MeshRenderer* r : visual->GetComponents<engine::MeshRenderer>()) r->SetSharedMaterial(sharedMaterial);
    for (engine::SceneObject* child : visual->Children()) ApplyMaterial(child, sharedMaterial);
}

// ---- visuals

engine::Vec3 StoneVisuals::LocalScale(float size) {
    // The board size as the grid and the stones read it: rounded, halves to even.
    const int n = int(std::nearbyint(size));
    // A board of n lines has n - 1 gaps, and a stone spans one of them: size 19 gives 1/18, about
    // 0.056. The lower bound of 1 keeps a size of 1 or less from dividing by zero or turning the
    // scale negative.
    const float d = float(std::max(1, n - 1));
    return {1.0f / d, 1.0f / d, 1.0f / d};
}

// Position and scale are local to the root. The size is read from the board's own state, not from
// the state being shown or previewed, so the board must have a state by now.
void StoneVisuals::PlaceVisual(engine::SceneObject& visual, engine::Vec2 logicalPosition, const MaterialPtr& sharedMaterial) {
    visual.transform.SetLocalPosition(board.LogicalToLocalPosition(logicalPosition));
    visual.transform.SetLocalScale(LocalScale(board.State()->Size()));
    ApplyMaterial(&visual, sharedMaterial);
}

// With no root or no state this returns early and leaves the visuals and syncedNextId untouched.
void StoneVisuals::Sync(const BoardState* shown) {
    if (!root || !shown) return;
    std::set<int> live;
    for (int p = 0; p < shown->PlayerCount(); ++p) {
        const MaterialPtr m = OpaqueMaterial(p);
        for (const StonePlacement& stone : shown->GetStones(p)) {
            live.insert(stone.id);
            if (engine::SceneObject* visual = GetOrCreateVisual(stoneVisuals, stone.id, "Stone{0}", true)) {
                // Done for stones that stay as well, which picks up remade materials and a changed
                // board size.
                PlaceVisual(*visual, stone.position, m);
                // Remembered because once the stone is captured the new state can no longer tell
                // whose it was.
                playerOfVisual[stone.id] = p;
            }
        }
    }
    // A state that handed out a new id came from a placement: the stones it lacks were captured.
    const bool placed = syncedNextId >= 0 && shown->NextStoneId() > syncedNextId;
    // Say the last sync saw next id 7. A state with 8 plays effects for the missing stones, one
    // with 7 removes them silently and lets running effects finish, and one with 6 also ends the
    // running effects. Before the first sync the value is -1, so nothing counts as placed.
    if (shown->NextStoneId() < syncedNextId) ClearCaptureEffects(); // a move taken back brings them back
    for (auto it = stoneVisuals.begin(); it != stoneVisuals.end();) {
        if (live.contains(it->first)) {
            ++it;
            continue;
        }
        // Must come before the visual is destroyed, as the effect copies its position and scale.
        if (placed && it->second)
            StartCaptureEffect(it->first, *it->second, playerOfVisual.contains(it->first) ? playerOfVisual[it->first] : -1);
        if (it->second) board.World().Destroy(*it->second);
        playerOfVisual.erase(it->first);
        it = stoneVisuals.erase(it);
    }
    syncedNextId = shown->NextStoneId();
}

// ---- capture effect

void StoneVisuals::StartCaptureEffect(int stoneId, const engine::SceneObject& gone, int player) {
    const MaterialPtr opaque = OpaqueMaterial(player);
    // An unknown player (-1) has no opaque material, so its stone disappears without an effect.
    if (!opaque || !stonePrefab || !root) return;
    // A visual of its own: the stone's visual goes with its stone, as every visual does.
    engine::SceneObject& visual = board.World().Instantiate(*stonePrefab, root.Get());
    visual.SetName(fmt::format("CapturedStone{0}", stoneId));
    visual.transform.SetLocalPosition(gone.transform.LocalPosition());
    visual.transform.SetLocalScale(gone.transform.LocalScale());
    const engine::Rgba c = opaque->Color();
    // A private copy, because the fade changes the alpha every frame and a shared material would
    // fade other stones with it.
    auto own = std::make_shared<engine::Material>(transparentTemplate ? *transparentTemplate : *opaque);
    // Starts at full alpha, whatever the template's alpha is, so the fade begins from a solid
    // stone.
    own->SetColor(engine::Rgba(c.r, c.g, c.b, 1.0f));
    ApplyMaterial(&visual, own);
    // The starting scale and colour are stored so each frame is worked out from them and the age;
    // the shrinking never compounds.
    vanishing.push_back({stoneId, visual, own, gone.transform.LocalScale(), engine::Rgba(c.r, c.g, c.b, 1.0f), 0.0f});
}

void StoneVisuals::AnimateCaptures(float seconds) {
    for (auto it = vanishing.begin(); it != vanishing.end();) {
        it->age += seconds;
        const float t = std::clamp(it->age / CaptureEffectSeconds, 0.0f, 1.0f);
        // An entry is also dropped when its visual has already been destroyed elsewhere.
        if (t >= 1.0f || !it->visual) {
            if (it->visual) board.World().Destroy(*it->visual);
            it = vanishing.erase(it);
            continue;
        }
        // Smoothstep: slow at both ends, fastest in the middle. At age 0.075 of 0.3 seconds, t is
        // 0.25 and ease about 0.156, giving alpha 0.844 and scale 0.922. At the end the stone is
        // at half size and fully faded.
        const float ease = t * t * (3 - 2 * t);
        it->material->SetColor(engine::Rgba(it->colour.r, it->colour.g, it->colour.b, 1.0f - ease));
        const float shrink = 1.0f - 0.5f * ease;
        it->visual->transform.SetLocalScale({it->scale.x * shrink, it->scale.y * shrink, it->scale.z * shrink});
        ++it;
    }
}

std::vector<int> StoneVisuals::CapturedStoneIds() const {
    std::vector<int> ids;
    for (const Vanishing& v : vanishing)
        if (v.visual) ids.push_back(v.stoneId);
    return ids;
}

void StoneVisuals::ClearCaptureEffects() {
    for (Vanishing& v : vanishing)
        if (v.visual) board.World().Destroy(*v.visual);
    vanishing.clear();
}

// Null both for an id without an entry and for an entry whose object no longer exists.
engine::SceneObject* StoneVisuals::Visual(int stoneId) const {
    auto it = stoneVisuals.find(stoneId);
    return it != stoneVisuals.end() ? it->second.Get() : nullptr;
}

// An entry whose object is gone counts as missing and is overwritten with a new visual. Previews
// pass warn as false, so a missing prefab is reported only through Sync, and only once.
engine::SceneObject* StoneVisuals::GetOrCreateVisual(VisualMap& visuals, int stoneId, const char* nameFormat, bool warn) {
    if (auto it = visuals.find(stoneId); it != visuals.end() && it->second) return it->second.Get();
    if (!stonePrefab) {
        if (warn && !loggedMissingStonePrefab) {
            engine::Log::Warning("Board stone prefab not found in Resources at 'Models/Stone'.", &board);
            loggedMissingStonePrefab = true;
        }
        return nullptr;
    }
    engine::SceneObject& visual = board.World().Instantiate(*stonePrefab, root.Get());
    // The format arrives as a parameter, so fmt::runtime is needed to skip the compile-time format
    // check.
    visual.SetName(fmt::format(fmt::runtime(nameFormat), stoneId));
    visuals[stoneId] = visual;
    return &visual;
}

void StoneVisuals::DestroyVisuals(VisualMap& visuals) {
    for (auto& [id, visual] : visuals)
        if (visual) board.World().Destroy(*visual);
    visuals.clear();
}

// ---- preview

void StoneVisuals::ShowPreview(const BoardStatePtr& preview, const BoardState* shown) {
    ClearMarks(shown);
    if (!preview || !root) {
        ClearPreview(shown);
        return;
    }
    // Stays empty when no state is shown, so the preview then draws all of its stones.
    std::set<int> currentIds;
    if (shown)
        for (int p = 0; p < shown->PlayerCount(); ++p)
            for (const StonePlacement& stone : shown->GetStones(p)) currentIds.insert(stone.id);
    std::set<int> kept;
    for (int p = 0; p < preview->PlayerCount(); ++p) {
        const MaterialPtr m = TransparentMaterial(p);
        for (const StonePlacement& stone : preview->GetStones(p)) {
            // Stones are matched by id alone: one already on the board keeps its solid visual and
            // gets no preview copy.
            if (currentIds.contains(stone.id)) continue;
            kept.insert(stone.id);
            if (engine::SceneObject* visual = GetOrCreateVisual(previewVisuals, stone.id, "PreviewStone{0}", false))
                PlaceVisual(*visual, stone.position, m);
        }
    }
    // Removes what is left from an earlier preview; ids in both previews keep their objects.
    for (auto it = previewVisuals.begin(); it != previewVisuals.end();) {
        if (kept.contains(it->first)) {
            ++it;
            continue;
        }
        if (it->second) board.World().Destroy(*it->second);
        it = previewVisuals.erase(it);
    }
}

void StoneVisuals::ClearPreview(const BoardState* shown) {
    ClearMarks(shown);
    DestroyVisuals(previewVisuals);
}

// ---- preview marks

int StoneVisuals::PlayerOfStone(const BoardState* shown, int stoneId) {
    // -1 stands for "no such stone", here and when no state is given.
    if (!shown) return -1;
    for (int p = 0; p < shown->PlayerCount(); ++p)
        for (const StonePlacement& stone : shown->GetStones(p))
            if (stone.id == stoneId) return p;
    return -1;
}

// Call this after ShowPreview, which takes the marks off again.
void StoneVisuals::SetMarks(const std::vector<int>& faded, const BoardState* shown) {
    ClearMarks(shown);
    for (int id : faded) {
        engine::SceneObject* visual = Visual(id);
        const MaterialPtr m = TransparentMaterial(PlayerOfStone(shown, id));
        // Only stones really repainted are recorded, so ClearMarks restores just those.
        if (!visual || !m) continue;
        ApplyMaterial(visual, m);
        fadedStoneIds.push_back(id);
    }
}

void StoneVisuals::ClearMarks(const BoardState* shown) {
    // The owner is looked up in the given state; a stone it lacks yields a null material and keeps
    // its current look.
    for (int id : fadedStoneIds)
        if (engine::SceneObject* visual = Visual(id)) ApplyMaterial(visual, OpaqueMaterial(PlayerOfStone(shown, id)));
    fadedStoneIds.clear();
}

// ---- refused-move marker

void StoneVisuals::ShowRefusedMarker(engine::Vec3 localPosition, engine::Rgba colour) {
    refusedMarker.Show(localPosition, LocalScale(board.State()->Size()), colour);
}

} // namespace game
