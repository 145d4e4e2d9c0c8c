#include "app/ShellKeys.h"

#include "engine/platform/DeviceInput.h"

namespace game::ShellKeys {

bool QuitRequested(const engine::DeviceInput& in, bool quitOnEscape) {
    using engine::KeyCode;
    // Held, or pressed or let go within this frame: a quick Ctrl+Q can come and go in one frame.
    const auto down = [&](KeyCode k) { return in.GetKey(k) || in.GetKeyDown(k) || in.GetKeyUp(k); };
    const bool control = down(KeyCode::LeftControl) || down(KeyCode::RightControl);
    if (control && in.GetKeyDown(KeyCode::Q)) return true;
    return quitOnEscape && in.GetKeyDown(KeyCode::Escape);
}

} // namespace game::ShellKeys
