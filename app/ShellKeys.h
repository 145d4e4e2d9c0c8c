#pragma once
// The keys that leave the game, whatever the scene: Ctrl+Q always, Escape only in modes that say
// so (the board viewer, the controls gallery). In the game scene Escape is the pause key.

namespace engine {
class DeviceInput;
}

namespace game::ShellKeys {

// True when this frame's input asks to quit.
bool QuitRequested(const engine::DeviceInput& input, bool quitOnEscape);

} // namespace game::ShellKeys
