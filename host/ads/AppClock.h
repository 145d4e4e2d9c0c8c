#pragma once
// The app's real-time clock and its way to end itself, as the host layers use them.

namespace host::AppClock {

// Seconds of real time since the program started.
double SecondsSinceStart();
// Asks the current world to end the application after its frame; nothing when there is none.
void EndApplication();

} // namespace host::AppClock
