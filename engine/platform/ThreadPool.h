#pragma once
// The threads a program can start without waiting, where that is limited.
//
// On the desktop a thread starts whenever it is asked for. In a web page every thread runs on one
// of the page's web workers, started with the page (the pool); a thread beyond them waits for a new
// worker, which only the main thread can start, and a main thread blocked in a join never does.

namespace engine {

// The workers of the page's pool (busy or not), read on the main thread; 0 where threads are the
// system's and have no such limit.
int ThreadPoolSize();

} // namespace engine
