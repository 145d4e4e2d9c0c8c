/*
 * Sets up a scene around one board and turns pointer and key input into placements, removals and
 * previews. BuildScene creates the camera, the views and the component; OnCreate then instantiates
 * the board and loads the demo position. Update maps the pointer to an intersection, applies
 * clicks to the board's state and refreshes the preview when needed. The board holds the position,
 * while this component holds whose turn it is.
 */
#include "app/BoardViewer.h"

#include "board/AnalysisCallbacks.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DeviceInput.h"
#include "engine/scene/Camera.h"
#include "engine/scene/World.h"
#include "presentation/Board.h"
#include "presentation/BoardViews.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Every layer but the one that ray casts skip.
constexpr int RaycastMask = ~(1 << engine::Layers::IgnoreRaycast);

// Walks up the parent chain starting with the object itself, so the ancestor counts as below
// itself; null gives false.
bool IsBelow(const engine::SceneObject* o, const engine::SceneObject& ancestor) {
    for (; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}

} // namespace

void BoardViewer::BuildScene(engine::World& world, const std::string& demoName) {
    auto& cameraObject = world.CreateObject("Main Camera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<engine::CameraBrain>();

    BoardViews::MakeSlanted(world, "BoardView", 10);
    // OnCreate finds this view by the name TopView; without a match topView stays empty and Tab
    // does nothing.
    BoardViews::MakeTop(world, "TopView", 20);

    world.CreateObject("Viewer").AddComponent<BoardViewer>(demoName);
}

void BoardViewer::OnCreate() {
    engine::SceneObject* boardObject = World().Instantiate("Prefabs/Board");
    if (!boardObject) {
        engine::Log::Error("The viewer needs the template Prefabs/Board.", this);
        // board stays empty here, which makes Update and TryPlace return at once.
        return;
    }
    board = boardObject->GetComponent<Board>();
    if (auto* top = World().Find("TopView")) topView = top->GetComponent<engine::VirtualCamera>();
    DemoPosition d = DemoPositions::Make(demo);
    board->SetPlayerColors(d.colors);
    board->SetState(d.state);
    nextPlayer = d.nextPlayer;
    demoPreview = d.preview;
}

std::optional<engine::Vec2> BoardViewer::PointerOnBoard() const {
    const engine::DeviceInput& in = engine::DeviceInput::Current();
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vec2 v = in.MousePosition();
    // isnormal is false for zero, infinity and NaN, so a pointer at exactly (0, 0) counts as
    // absent.
    if (!camera || !board || !in.MousePresent() || !std::isnormal(v.x * v.x + v.y * v.y)) return std::nullopt;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay({v.x, v.y, 0}), hit, engine::Physics::Infinity, RaycastMask))
        return std::nullopt;
    if (!IsBelow(hit.Object(), board->Owner())) return std::nullopt;
    engine::Vec2 p = board->WorldToLogicalPosition(hit.point);
    const float top = board->State()->Size() - 1.0f;
    // Rounds to the nearest line, then clamps: with 19 lines top is 18, so 18.7 gives 18 and -0.7
    // gives 0.
    p.x = std::min(std::max(std::nearbyint(p.x), 0.0f), top);
    p.y = std::min(std::max(std::nearbyint(p.y), 0.0f), top);
    return p;
}

void BoardViewer::ShowPreviewAt(std::optional<engine::Vec2> logical) {
    // Keeps the requested point even when no stone can go there, so that Update does not repeat
    // the attempt each frame while the pointer rests.
    shownPreview = logical;
    const BoardStatePtr current = board->State();
    BoardStatePtr candidate;
    if (logical && !current->HasStoneOverlap(*logical, -1) &&
        current->PeekStonePlacement(nextPlayer, *logical, candidate)) {
        board->ShowPreview(candidate);
    } else {
        board->ClearPreview();
    }
}

bool BoardViewer::TryPlace(engine::Vec2 logical) {
    if (!board) return false;
    const AnalysisCallbacks cb = AnalysisCallbacks::For(board->Caches(), board->PlayerColors());
    BoardStatePtr next;
    if (!board->State()->TryPlaceStone(nextPlayer, logical, cb.getChainStats, cb.getChainLabelAtLogicalPosition,
                                       cb.getStoneChainLabels, next)) {
        // The callbacks left the candidate's analysis in the caches: show the position again.
        board->RefreshRendering();
        return false;
    }
    board->SetState(next);
    // The turn passes on only after an accepted move; with four players, 3 is followed by 0.
    nextPlayer = (nextPlayer + 1) % next->PlayerCount();
    return true;
}

void BoardViewer::Update() {
    if (!board) return;
    const engine::DeviceInput& in = engine::DeviceInput::Current();
    if (in.GetKeyDown(engine::KeyCode::Tab) && topView) BoardViews::Toggle(*topView);

    const std::optional<engine::Vec2> pointer = PointerOnBoard();
    if (pointer) pointerSeen = true;
    // Until the pointer first comes onto the board, the demo's preview stands for it.
    const std::optional<engine::Vec2> target = pointerSeen ? pointer : demoPreview;

    bool changed = false;
    if (pointer && in.GetMouseButtonDown(engine::MouseButton::Left)) changed = TryPlace(*pointer);
    if (pointer && in.GetMouseButtonDown(engine::MouseButton::Right)) {
        BoardStatePtr next;
        if (board->State()->TryRemoveStoneAtLogicalPosition(*pointer, next)) {
            board->SetState(next);
            changed = true;
        }
    }
    // A click can alter the position or the turn while the target stays the same, so changed
    // forces a new preview.
    if (changed || target != shownPreview)
        ShowPreviewAt(target);
}

} // namespace game
