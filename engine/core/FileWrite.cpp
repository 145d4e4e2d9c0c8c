#include "engine/core/FileWrite.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

FileWriteResult Failed(const char* step, int error) {
    return {false, error, fmt::format("{}: {}", step, SystemErrorText(error))};
}

// A name in the file's folder that no other writer picks: the process id and a counter.
std::filesystem::path TemporaryName(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    const std::string name = fmt::format(".{}.{}-{}.tmp", file.filename().string(), long(::getpid()), counter++);
    return file.parent_path() / name;
}

// Makes the folder's new entry durable too (best effort: some file systems refuse it).
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

const FileWriteCalls& FileWriteCalls::System() {
    static const FileWriteCalls calls{[](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
                                      [](int fd) { return ::fsync(fd); }};
    return calls;
}

std::string SystemErrorText(int error) { return std::system_category().message(error); }

FileWriteResult WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, FileReplace replace,
                               const FileWriteCalls& calls) {
    if (replace == FileReplace::NoReplace && ::access(file.c_str(), F_OK) == 0) return Failed("create", EEXIST);
    const std::filesystem::path temp = TemporaryName(file);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Failed("create", errno);
    auto abandon = [&](const char* step, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return Failed(step, error);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = calls.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("write", errno);
        }
        if (n == 0) return abandon("write", EIO); // no progress and no error: never loop forever
        done += std::size_t(n);
    }
    if (calls.fsync(fd) != 0) return abandon("fsync", errno);
    const int closed = ::close(fd);
    if (closed != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Failed("close", error);
    }
    if (replace == FileReplace::Allowed) {
        if (::rename(temp.c_str(), file.c_str()) != 0) {
            const int error = errno;
            ::unlink(temp.c_str());
            return Failed("rename", error);
        }
    } else {
        // link() gives the complete file its name only if the name is free. A file system without
        // hard links: the name is taken exclusively first, then the file renamed over it (the
        // browser's file system answers EMLINK).
        if (::link(temp.c_str(), file.c_str()) == 0) {
            ::unlink(temp.c_str());
        } else if (errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP || errno == EMLINK) {
            const int reserved = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (reserved < 0) {
                const int error = errno;
                ::unlink(temp.c_str());
                return Failed("create", error);
            }
            ::close(reserved);
            if (::rename(temp.c_str(), file.c_str()) != 0) {
                const int error = errno;
                ::unlink(temp.c_str());
                ::unlink(file.c_str());
                return Failed("rename", error);
            }
        } else {
            const int error = errno;
            ::unlink(temp.c_str());
            return Failed(error == EEXIST ? "create" : "link", error);
        }
    }
    SyncFolder(file.parent_path());
    return {true, 0, {}};
}

} // namespace engine
