#include "engine/core/FileWrite.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::FileReplace;
using engine::FileWriteCalls;
using engine::WriteWholeFile;

namespace {

class FileWriteTest : public ::testing::Test {
protected:
    FileWriteTest() {
        folder = fs::temp_directory_path() /
                 ("tessel-filewrite-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~FileWriteTest() override { fs::remove_all(folder); }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        return names;
    }

    fs::path folder;
    const std::string text = std::string(20000, 'x') + "end";
};

// Writes at most `chunk` bytes a call; after `failAfter` bytes every call fails with `error`.
FileWriteCalls Faulty(std::size_t chunk, std::size_t failAfter, int error, int fsyncError = 0) {
    auto written = std::make_shared<std::size_t>(0);
    FileWriteCalls calls = FileWriteCalls::System();
    calls.write = [=](int fd, const void* data, std::size_t size) -> ssize_t {
        if (*written >= failAfter) {
            errno = error;
            return -1;
        }
        const ssize_t n = ::write(fd, data, std::min({size, chunk, failAfter - *written}));
        if (n > 0) *written += std::size_t(n);
        return n;
    };
    if (fsyncError)
        calls.fsync = [=](int) {
            errno = fsyncError;
            return -1;
        };
    return calls;
}

} // namespace

TEST_F(FileWriteTest, AFailureHalfWayLeavesNothingBehindAndSaysWhy) {
    struct Case {
        const char* name;
        FileWriteCalls calls;
        const char* what;
    };
    const Case cases[] = {
        {"disk full half-way", Faulty(4096, 8192, ENOSPC), "write: No space left on device"},
        {"an error at the first byte", Faulty(4096, 0, EIO), "write: Input/output error"},
        {"a write that makes no progress", Faulty(0, SIZE_MAX, 0), "write: Input/output error"},
        {"fsync refused", Faulty(4096, SIZE_MAX, 0, EIO), "fsync: Input/output error"},
    };
    for (const Case& c : cases) {
        for (FileReplace replace : {FileReplace::NoReplace, FileReplace::Allowed}) {
            const auto result = WriteWholeFile(folder / "record.json", text, replace, c.calls);
            EXPECT_FALSE(result.ok) << c.name;
            EXPECT_EQ(result.what, c.what) << c.name;
            EXPECT_TRUE(Entries().empty()) << c.name << ": neither the file nor a temporary one is left";
        }
    }
}

TEST_F(FileWriteTest, ShortWritesAreCarriedOnToTheWholeFile) {
    const auto result = WriteWholeFile(folder / "record.json", text, FileReplace::NoReplace, Faulty(7, SIZE_MAX, 0));
    ASSERT_TRUE(result.ok) << result.what;
    EXPECT_EQ(Read(folder / "record.json"), text);
    EXPECT_EQ(Entries(), std::vector<std::string>{"record.json"}) << "no temporary file stays";
}

TEST_F(FileWriteTest, NoReplaceNeverTouchesAnExistingFileWhileAllowedReplacesIt) {
    std::ofstream(folder / "record.json") << "earlier";
    const auto refused = WriteWholeFile(folder / "record.json", text, FileReplace::NoReplace);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, EEXIST);
    EXPECT_EQ(Read(folder / "record.json"), "earlier");
    EXPECT_EQ(Entries().size(), 1u);

    ASSERT_TRUE(WriteWholeFile(folder / "record.json", text, FileReplace::Allowed).ok);
    EXPECT_EQ(Read(folder / "record.json"), text);
    EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(FileWriteTest, AMissingFolderIsNamedAsSuch) {
    const auto result = WriteWholeFile(folder / "no such folder" / "record.json", text, FileReplace::NoReplace);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, ENOENT);
    EXPECT_EQ(result.what, "create: No such file or directory");
    EXPECT_EQ(engine::SystemErrorText(EACCES), "Permission denied");
}
