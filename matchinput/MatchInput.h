#pragma once
// The input of one match: turns the registry's keys, a ray from the game camera onto the board
// and the secondary mouse button into six board events (cursor enter, move, exit; place, remove,
// pass). It knows nothing of turns or rules: the match adds it to its own object, subscribes to
// the events and decides what each does.
//
// Every frame (per-frame update; nothing happens while disabled):
//  1. keyboard: "CapsLock" pressed flips free placement; "P" pressed raises OnPass, wherever the
//     cursor is;
//  2. pointer: "Mouse" (screen pixels) is cast from the camera onto the current board; the hit
//     becomes a logical position, snapped to the nearest intersection (halves to even, then
//     clamped to 0..Size-1) unless free placement is on. The first hit raises OnCursorEnter then
//     OnCursorMove; later ones raise OnCursorMove only when the squared move from the last sent
//     position exceeds PreviewPositionEpsilon (small moves add up). "Left" pressed raises OnPlace,
//     the secondary mouse button or "Remove" pressed raises OnRemove, each followed by
//     OnCursorMove at the same position. No hit closes an open cursor with OnCursorExit.
//
// When "Mouse" is not pressed, the last pressed position is kept, so the cursor stays where a
// finger last was. A pointer whose squared length is not a normal float (the screen origin, an
// unposted key, infinities, NaN) counts as no pointer. No camera or no board: no hit.
//
// The camera comes from a source the owner sets (the game manager's camera for a match); the
// default source gives none.

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>

namespace game {

class MatchInput : public engine::Component {
public:
    // Compared with a squared distance in logical units.
    static constexpr float PreviewPositionEpsilon = 0.001f;
    // Every layer but the ignore-ray-cast layer (2): the value -5.
    static constexpr int RaycastMask = ~(1 << engine::Layers::IgnoreRaycast);

    static constexpr const char* MouseKey = "Mouse";       // pointer position, screen pixels (Vec2)
    static constexpr const char* PlaceKey = "Left";        // place at the cursor (button)
    static constexpr const char* PassKey = "P";            // pass (button; the P key's name)
    static constexpr const char* FreePlaceKey = "CapsLock"; // flip free placement (the Caps Lock key's name)
    // Take off the stone under the cursor: the touch player's stand-in for the secondary button.
    static constexpr const char* RemoveKey = "Remove";

    engine::Event<engine::Vec2> OnCursorEnter; // the cursor came onto the board
    engine::Event<engine::Vec2> OnCursorMove;  // moved, or confirmed after a place or remove
    engine::Event<> OnCursorExit;              // the cursor left the board
    engine::Event<engine::Vec2> OnPlace;       // place a stone here
    engine::Event<engine::Vec2> OnRemove;      // remove the stone here
    engine::Event<> OnPass;                    // the player passed

    // True while free placement is on (Caps Lock): stones go to the exact pointer position.
    bool FreePlace() const { return capslocked; }

    // Where the camera of the board ray comes from; null or an empty function: no camera.
    using CameraSource = std::function<engine::Camera*()>;
    void SetCameraSource(CameraSource source) { cameraSource = std::move(source); }

    // ---- for inspection (tests, the free-placement indicator)
    bool HasCursorPosition() const { return hasCursorPosition; }
    engine::Vec2 LastCursorPosition() const { return lastCursorPosition; }
    engine::Vec2 InputV() const { return inputV; }

    // The match input made last that is still alive, or null.
    static MatchInput* Latest();

    // Snaps a logical position to the nearest intersection of a board of `size` lines: each
    // coordinate rounded half to even, then clamped to [0, size - 1] (below 0 first).
    static engine::Vec2 Snap(engine::Vec2 logical, float size);

    std::string ClassName() const override { return "MatchInput"; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    engine::Camera* Camera() const;
    void ProcessKeyboard();
    void ProcessMouse();
    void EmitCursorExitIfNeeded();
    std::optional<engine::RaycastHit> TryGetBoardHit();
    bool RemovePressed() const;

    bool hasCursorPosition = false;
    engine::Vec2 lastCursorPosition;
    bool capslocked = false;
    engine::Vec2 inputV;
    CameraSource cameraSource;
};

} // namespace game
