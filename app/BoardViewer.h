#pragma once
// The temporary viewer: a board with a sample position, a camera on a virtual camera, and the
// pointer. The preview stone follows the pointer (snapped to the intersections); a left click
// places a stone of the player to move through the rules, alternating players; a right click takes
// the stone under the pointer off; Tab blends the camera to a view from above and back.
// It stands in for the match flow, which will own these tasks.

#include "app/DemoPositions.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <optional>
#include <string>

namespace engine {
class Camera;
class VirtualCamera;
class World;
} // namespace engine

namespace game {

class Board;

class BoardViewer : public engine::Component {
public:
    explicit BoardViewer(std::string demoName) : demo(std::move(demoName)) {}

    // Builds the viewer's scene: camera with its brain, two views, the board and this component.
    static void BuildScene(engine::World& world, const std::string& demoName);

    Board* GetBoard() const { return board.Get(); }
    int NextPlayer() const { return nextPlayer; }
    // Places the next player's stone at a logical position through the rules; true when accepted.
    bool TryPlace(engine::Vec2 logical);

    std::string ClassName() const override { return "BoardViewer"; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    // The snapped logical position under the pointer, if the pointer is on the board.
    std::optional<engine::Vec2> PointerOnBoard() const;
    void ShowPreviewAt(std::optional<engine::Vec2> logical);

    std::string demo;
    engine::Ref<Board> board;
    engine::Ref<engine::VirtualCamera> topView;
    int nextPlayer = 0;
    std::optional<engine::Vec2> demoPreview;
    std::optional<engine::Vec2> shownPreview;
    bool pointerSeen = false;
};

} // namespace game
