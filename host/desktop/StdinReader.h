#pragma once
// `--host-stdin`: host lines from standard input, read on a thread of their own and queued in
// the HostInbox, which the frame loop delivers on the main thread between frames. So a wrapping
// process, or a person at a terminal, can configure the running game.
//
// Each line (up to "\n") is one message; a line longer than MaxLineBytes is dropped whole and
// counted by the inbox (which warns of its drops at most once a second), so a stream without line
// ends cannot grow without bound; a line that finds the inbox full is dropped and counted too. At the end of the input the
// last unfinished line is delivered and the reader stops; the game goes on.

#include "host/boundary/HostInbox.h"

#include <atomic>
#include <cstddef>
#include <thread>

namespace host {

class StdinReader {
public:
    static constexpr std::size_t MaxLineBytes = HostInbox::MaxMessageBytes;

    // Starts reading `fd` (standard input unless told) into `inbox`.
    explicit StdinReader(HostInbox& inbox, int fd = 0);
    // Stops the thread (it is woken up, not waited out) and joins it.
    ~StdinReader();
    StdinReader(const StdinReader&) = delete;
    StdinReader& operator=(const StdinReader&) = delete;

    // True once the input has ended (or failed).
    bool Finished() const { return finished; }

private:
    void Run();

    HostInbox& inbox;
    int fd;
    int wake[2] = {-1, -1}; // written to on stop
    std::atomic<bool> finished{false};
    std::thread thread;
};

} // namespace host
