#pragma once
// The controls gallery: one of every on-screen control of the input library and of the engine's
// UI, a circle layout of buttons, and a live readout of what the input registry reports for
// each key, for trying the controls with a mouse or a touch screen. A readout shows the key's
// value, whether it is held, and how many times it went down and up since the gallery started,
// so a lost press or a stuck key can be seen by eye.
//
//   game::BuildControlsGallery(world);   // after world.Start(), with a graphics device installed
//
// It needs: a started world (the input library's root exists), DeviceInput filled by the
// platform each frame (the SDL window, or scripted in tests), and, to be seen, a GL device: the
// canvas draws in the frame's Overlay stage into the back buffer (or the target given).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class RenderTexture;
class Text;
class Texture2D;
class World;
} // namespace engine

namespace game {

class ControlsGallery : public engine::Component {
public:
    // How a key's readout asks the registry.
    enum class ReadoutKind { Button, Float, Vec2 };

    ~ControlsGallery() override;

    engine::Canvas* Canvas() const { return canvas.Get(); }
    // The disc texture of the sticks and round buttons (owned here).
    const engine::Texture2D* Disc() const { return disc.get(); }
    void AddReadout(std::string key, ReadoutKind kind, engine::Text* text);
    // The readout line of a key as shown (set in this frame's late update): "Button: held  ↓1 ↑0",
    // "Up: 0.354 held  ↓1 ↑0", "Move: (0.00, 1.00) —  ↓2 ↑2".
    std::string ReadoutLine(const std::string& key) const;
    // Every readout line, in the panel's order.
    std::vector<std::string> ReadoutLines() const;
    int Clicks() const { return clicks; }

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> clickText;
    engine::Ref<engine::Text> sliderText;
    engine::Ref<engine::Text> dropdownText;
    int clicks = 0;

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    struct Readout {
        std::string key;
        ReadoutKind kind;
        engine::Ref<engine::Text> text;
        bool held = false; // IsPressed as last seen
        int downs = 0;     // GetButtonDown for buttons, IsPressed turning true for the others
        int ups = 0;       // WasReleasedThisFrame
        std::string line;  // as shown
    };
    std::string Line(const Readout& r) const;
    std::unique_ptr<engine::Texture2D> disc;
    std::vector<Readout> readouts;
};

// Builds the gallery into the world: a canvas (named "Controls Canvas"), an event system and
// the controls. Returns the gallery component (on the canvas object).
ControlsGallery& BuildControlsGallery(engine::World& world);

} // namespace game
