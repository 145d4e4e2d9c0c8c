/*
 * Turns registry keys and a camera ray into cursor and action events. An update handles the keys
 * first, then casts the pointer onto the board and compares the logical position with the last one
 * sent, to choose between enter, move and silence. One flag pairs each enter with a later exit.
 * Handlers run in the middle of an update and may disable the component, so the enabled state is
 * asked again between steps.
 */
#include "matchinput/MatchInput.h"

#include "engine/physics/Physics.h"
#include "engine/platform/DeviceInput.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "presentation/Board.h"
#include "tesselinput/InputCtrl.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {
namespace {

using TesselInput::InputCtrl;

// Every match input made, oldest first; the destroyed ones are dropped when looked at.
std::vector<engine::Ref<MatchInput>>& Made() {
    static std::vector<engine::Ref<MatchInput>> made;
    return made;
}

// The ancestor itself counts as below; a null object gives false.
bool IsBelow(const engine::SceneObject* o, const engine::SceneObject& ancestor) {
    for (; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}

} // namespace

void MatchInput::OnCreate() { Made().emplace_back(this); }

MatchInput* MatchInput::Latest() {
    auto& made = Made();
    // New inputs are appended, so the last survivor is the newest. A disabled input still counts.
    std::erase_if(made, [](const engine::Ref<MatchInput>& r) { return !r; });
    return made.empty() ? nullptr : made.back().Get();
}

engine::Vec2 MatchInput::Snap(engine::Vec2 p, float size) {
    const float top = size - 1.0f;
    // With size 19, 2.5 becomes 2 and 3.5 becomes 4, while 18.7 rounds to 19 and is clamped to 18.
    auto one = [top](float v) {
        // nearbyint rounds halves to even under the default rounding mode.
        float r = std::nearbyint(v);
        if (r < 0.0f) r = 0.0f;
        if (r > top) r = top;
        return r;
    };
    return {one(p.x), one(p.y)};
}

engine::Camera* MatchInput::Camera() const { return cameraSource ? cameraSource() : nullptr; }

void MatchInput::Update() {
    ProcessKeyboard();
    // A handler may have disabled the input (a pass that ended the match): nothing more.
    if (IsActiveAndEnabled()) ProcessMouse();
}

void MatchInput::ProcessKeyboard() {
    // Flipped before the pointer step, so this frame's position already follows the new mode.
    if (InputCtrl::GetKeyDown(engine::KeyCode::CapsLock)) capslocked = !capslocked;
    if (InputCtrl::GetKeyDown(engine::KeyCode::P)) OnPass.Invoke();
}

bool MatchInput::RemovePressed() const {
    return engine::DeviceInput::Current().GetMouseButtonDown(engine::MouseButton::Right) ||
           InputCtrl::GetButtonDown(RemoveKey);
}

void MatchInput::ProcessMouse() {
    Board* board = Board::Current();
    std::optional<engine::RaycastHit> hit;
    if (Camera() && board) hit = TryGetBoardHit();
    if (!hit) {
        EmitCursorExitIfNeeded();
        return;
    }
    engine::Vec2 p = board->WorldToLogicalPosition(hit->point);
    if (!FreePlace()) p = Snap(p, board->State()->Size());

    if (hasCursorPosition) {
        const float dx = p.x - lastCursorPosition.x;
        const float dy = p.y - lastCursorPosition.y;
        // The limit is on the squared distance: a move of 0.03 gives 0.0009 and stays silent, one
        // of 0.04 gives 0.0016 and is sent.
        if (dx * dx + dy * dy > PreviewPositionEpsilon) {
            lastCursorPosition = p;
            OnCursorMove.Invoke(p);
        }
    } else {
        hasCursorPosition = true;
        lastCursorPosition = p;
        OnCursorEnter.Invoke(p);
        OnCursorMove.Invoke(p);
    }
    if (!IsActiveAndEnabled()) return;
    if (InputCtrl::GetButtonDown(PlaceKey)) {
        OnPlace.Invoke(p);
        OnCursorMove.Invoke(p);
    }
    if (!IsActiveAndEnabled()) return;
    if (RemovePressed()) {
        OnRemove.Invoke(p);
        OnCursorMove.Invoke(p);
    }
}

void MatchInput::EmitCursorExitIfNeeded() {
    if (!hasCursorPosition) return;
    // Cleared before the event, so a handler that asks already finds no cursor.
    hasCursorPosition = false;
    OnCursorExit.Invoke();
}

std::optional<engine::RaycastHit> MatchInput::TryGetBoardHit() {
    Board* board = Board::Current();
    engine::Camera* camera = Camera();
    if (!board || !camera) return std::nullopt;
    engine::Vec2 v;
    if (InputCtrl::IsPressed(MouseKey)) {
        v = InputCtrl::GetValue<engine::Vec2>(MouseKey);
        inputV = v;
    } else {
        v = inputV;
    }
    // Zero, subnormal, infinite or NaN: no pointer.
    if (!std::isnormal(v.x * v.x + v.y * v.y)) return std::nullopt;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay({v.x, v.y, 0.0f}), hit, engine::Physics::Infinity,
                                  RaycastMask, engine::TriggerInteraction::Ignore))
        return std::nullopt;
    // Only the one hit returned is examined: a nearer object outside the board's hierarchy hides
    // the board and counts as no hit.
    if (!IsBelow(hit.Object(), board->Owner())) return std::nullopt;
    return hit;
}

} // namespace game
