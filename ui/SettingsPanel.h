#pragma once
// The settings panel, on a canvas of its own over the menu and the match screens, so the main
// menu and the pause menu open the same panel:
//
//   "Settings Canvas"        canvas (above the menu) + SettingsPanel + SettingsKeys
//     "Settings"             the dimmed overlay (closed at the start); a NavigationScope, Escape closes
//       "Panel"              title, one row per setting, Back
//         "Language"         list: 中文 / English / both
//         "Volume"           slider 0..10 (tenths), its value in percent
//         "Mute", "Full Screen"                      on/off buttons
//         "View"             list: auto / slanted / from above
//         "Coordinates", "Move Numbers"              on/off buttons
//         "Palette"          list: standard / colour-blind
//         "Hints"            on/off: hints in matches against the computer
//       "Notice"             SettingsKeys' line (a damaged file, unsaved settings, muted)
//
// Every control writes GameSettings at once (applied and saved there); the panel reads the
// settings back every frame, so a change made elsewhere (M, F11, the V key) shows at once.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class Dropdown;
class SceneObject;
class Slider;
class Text;
class World;
} // namespace engine

namespace game {

class SettingsPanel : public engine::Component {
public:
    static constexpr int SortingOrder = 40;
    static constexpr const char* CanvasName = "Settings Canvas";

    engine::Ref<engine::SceneObject> overlay; // shown while open

    // Builds the canvas into the world (after the game scene and the menu).
    static SettingsPanel& Build(engine::World& world);
    // The world's panel, or null.
    static SettingsPanel* Find(engine::World& world);

    void Open();
    void Close();
    bool IsOpen() const;
    // True while open and for the frame after it was closed: the match's pause key is the panel's
    // Escape then, not the pause menu's (the key reaches the registry up to a frame after the
    // device's Escape closed the panel).
    bool TakesPauseKey() const;

    // Reads every control's value from the settings (done every frame).
    void Refresh();
    // Each control's way to show the settings; filled by Build.
    std::vector<std::function<void()>> refreshers;

    std::string ClassName() const override { return "SettingsPanel"; }

protected:
    void LateUpdate() override { Refresh(); }

private:
    int closedFrame = -10;
};

} // namespace game
