/*
 * Reads a file descriptor on its own thread, cuts the bytes into lines and posts them to the
 * HostInbox. Run() waits in poll for both the input and a pipe; the destructor writes a byte to
 * that pipe to end the wait, joins the thread and only then closes the pipe. The inbox has to
 * outlive the reader, since the thread uses it by reference.
 */
#include "host/desktop/StdinReader.h"

#include "host/boundary/HostInbox.h"


#include <cerrno>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace host {

StdinReader::StdinReader(HostInbox& inbox_, int fd_) : inbox(inbox_), fd(fd_) {
    if (::pipe(wake) != 0) wake[0] = wake[1] = -1;
    // Started after the pipe is set up, because Run() reads wake straight away.
    thread = std::thread([this] { Run(); });
}

StdinReader::~StdinReader() {
    if (wake[1] >= 0) {
        const char stop = 1;
        [[maybe_unused]] const auto n = ::write(wake[1], &stop, 1);
    }
    if (thread.joinable()) thread.join();
    if (wake[0] >= 0) ::close(wake[0]);
    if (wake[1] >= 0) ::close(wake[1]);
}

void StdinReader::Run() {
    std::string line;
    bool dropping = false; // the current line grew too long and is being skipped
    char buffer[4096];
    while (true) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake[0], POLLIN, 0}};
        const int ready = ::poll(fds, wake[0] >= 0 ? 2 : 1, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Tested before the input, so a stop wins over bytes still waiting; a line begun but not
        // ended is then discarded.
        if (wake[0] >= 0 && (fds[1].revents & POLLIN)) break;
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (!line.empty() && !dropping) inbox.PostMessage(std::move(line));
            break;
        }
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c == '\n') {
                if (!dropping) inbox.PostMessage(std::move(line));
                // The line may have been moved from, which leaves its content unspecified; clear()
                // makes it empty again.
                line.clear();
                dropping = false;
            } else if (!dropping) {
                // A line of exactly MaxLineBytes still passes. The next byte counts it as overlong
                // once, and dropping then skips the rest up to the newline.
                if (line.size() >= MaxLineBytes) {
                    inbox.CountOverlong();
                    line.clear();
                    dropping = true;
                } else {
                    line += c;
                }
            }
        }
    }
    finished = true;
}

} // namespace host
