#pragma once
// The frame loop of a program with a window, on whichever platform it runs.
//
// On the desktop it is a plain loop: `frame` is called until it returns false, and it paces
// itself (vsync, a sleep, a wait for input). In the browser a page may not block, so each call of
// `frame` is one animation frame of the page (requestAnimationFrame), the browser paces them, and
// RunFrameLoop never returns to its caller: what the caller keeps on its stack stays alive for as
// long as the page runs. Once the first frame is shown the page hears of it (Module.onFirstFrame).

#include <functional>

namespace engine {

// Whether the platform calls the frames at its own rate (the browser): `frame` must not wait then.
bool PlatformPacesFrames();

// Whether the program may end itself: on the desktop, not in a web page (which only its reader
// closes), so a Quit button belongs on the desktop only.
bool PlatformCanQuit();

// Calls `frame` once per frame until it returns false.
void RunFrameLoop(std::function<bool()> frame);

} // namespace engine
