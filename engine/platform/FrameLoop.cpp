/*
 * Drives the frame callback, either from the browser's animation frames through PageFrame or from
 * a plain while loop, as the build target decides.
 */
#include "engine/platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <utility>

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

struct PageLoop {
    std::function<bool()> frame;
    bool shown = false;
};

void PageFrame(void* arg) {
    auto& loop = *static_cast<PageLoop*>(arg);
    if (!loop.frame()) {
        emscripten_cancel_main_loop();
        return;
    }
    // The exchange returns the old flag, so the page is told once, after the first frame that
    // returned true.
    if (!std::exchange(loop.shown, true)) {
        EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
    }
}

} // namespace

bool PlatformPacesFrames() { return true; }
bool PlatformCanQuit() { return false; }

void RunFrameLoop(std::function<bool()> frame) {
    // Lives with the page: this call does not return (see the header).
    static PageLoop loop;
    loop.frame = std::move(frame);
    // The 0 asks for requestAnimationFrame rather than a fixed rate; PageFrame gets &loop back as
    // its argument on every call.
    emscripten_set_main_loop_arg(PageFrame, &loop, 0, true);
}

#else

bool PlatformPacesFrames() { return false; }
bool PlatformCanQuit() { return true; }

void RunFrameLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

#endif

} // namespace engine
