#pragma once
// Writes a whole file so that it is either there complete or not there at all: the bytes go to a
// temporary file in the same folder (created exclusively), every write is checked (short writes
// are carried on, errors stop), the file is flushed to the disk (fsync), and only then does it
// take its final name. On any failure the temporary file is removed and nothing is left behind.
//
// With NoReplace the final name is created exclusively too: when a file of that name exists the
// write fails with EEXIST and the existing file stays as it was (also against another process
// writing the same name at the same moment).
//
// The system calls go through FileWriteCalls, so tests can make them fail half-way.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace engine {

enum class FileReplace {
    Allowed,   // an existing file of that name is replaced, in one step
    NoReplace, // an existing file of that name is never touched
};

struct FileWriteCalls {
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    // The real system calls.
    static const FileWriteCalls& System();
};

struct FileWriteResult {
    bool ok = false;
    int error = 0;     // errno of the failing step, 0 on success
    std::string what;  // the failing step and the system's error text ("write: No space left on device")
    explicit operator bool() const { return ok; }
};

FileWriteResult WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, FileReplace replace,
                               const FileWriteCalls& calls = FileWriteCalls::System());

// The system's text for an errno value ("Permission denied").
std::string SystemErrorText(int error);

} // namespace engine
