#pragma once
// What tests read of a Board's parts (a friend of Board and StoneVisuals, so the board's public
// header shows its contract only):
//
//   BoardInspector(board).StoneVisual(id)

#include "presentation/Board.h"

#include <vector>

namespace game {

class BoardInspector {
public:
    explicit BoardInspector(const Board& b) : board(b) {}

    engine::MeshRenderer* Renderer() const { return board.renderer.Get(); }
    const engine::Material* DisplayMaterial() const { return board.material.get(); }
    const engine::Material* GridMaterial() const { return board.gridMaterial.get(); }
    engine::SceneObject* GridObject() const { return board.gridGo.Get(); }
    engine::SceneObject* StoneRoot() const { return Stones().root.Get(); }
    // The live visual of a stone id, or null.
    engine::SceneObject* StoneVisual(int stoneId) const { return Stones().Visual(stoneId); }
    engine::SceneObject* PreviewStoneVisual(int stoneId) const {
        auto it = Stones().previewVisuals.find(stoneId);
        return it != Stones().previewVisuals.end() ? it->second.Get() : nullptr;
    }
    std::vector<int> StoneVisualIds() const { return LiveIds(Stones().stoneVisuals); }
    std::vector<int> PreviewStoneVisualIds() const { return LiveIds(Stones().previewVisuals); }
    const engine::Material* StoneMaterial(int player) const { return Stones().OpaqueMaterial(player).get(); }
    const engine::Material* StoneTransparentMaterial(int player) const { return Stones().TransparentMaterial(player).get(); }
    std::size_t StoneMaterialCount() const { return Stones().opaqueMaterials.size(); }
    const std::vector<int>& FadedStoneIds() const { return Stones().fadedStoneIds; }
    const RefusedMarker& Marker() const { return Stones().refusedMarker; }
    // The local scale of every stone visual: one logical unit across.
    engine::Vec3 StoneLocalScale() const { return StoneVisuals::LocalScale(board.State()->Size()); }

private:
    const StoneVisuals& Stones() const { return board.stones; }
    static std::vector<int> LiveIds(const StoneVisuals::VisualMap& visuals) {
        std::vector<int> ids;
        for (const auto& [id, visual] : visuals)
            if (visual) ids.push_back(id);
        return ids;
    }

    const Board& board;
};

} // namespace game
