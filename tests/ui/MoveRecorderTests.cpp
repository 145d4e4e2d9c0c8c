// Saving records: the folder they go to, names that never collide, and errors that say why.
#include "ui/MoveRecorder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using game::MoveRecord;
using game::MoveRecorder;

namespace {

// Sets (or, with nullopt, unsets) an environment variable for the test's life.
class EnvSetting {
public:
    // The old value is read before the change and copied into a string, because the pointer from
    // getenv may no longer be valid after setenv. `before` stays empty only if the variable did
    // not exist; a variable set to "" is kept as "".
    EnvSetting(const char* name, std::optional<std::string> value) : name(name) {
        if (const char* old = std::getenv(name)) before = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Puts back the old value, or removes the variable if there was none, so later tests in the
    // process see the environment they would have seen anyway.
    ~EnvSetting() {
        if (before)
            ::setenv(name, before->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    // Not owned: the text must outlive this object, because the destructor uses it again. The
    // tests pass string literals.
    const char* name;
    std::optional<std::string> before;
};

// Gives each test a folder path of its own and clears it before and after. The folder itself is
// not created, so a test that needs it there makes it first.
class RecordSaving : public ::testing::Test {
protected:
    RecordSaving() {
        // The process id keeps test programs running at the same time apart, and the test's name
        // keeps tests within one process apart.
        folder = fs::temp_directory_path() / ("tessel-records-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    ~RecordSaving() override {
        // With an error code these calls report failure instead of throwing, which matters in a
        // destructor: some tests never create the folder, and the permissions call then fails
        // harmlessly.
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, ec);
        fs::remove_all(folder, ec);
    }
    // Fills the board row by row with players alternating: move 10 is player 0 at (1, 1). After 81
    // moves the points repeat, so the 329-move record could not be replayed, but these tests only
    // save and load it.
    static MoveRecord Game(int moves) {
        MoveRecord r;
        r.boardSize = 9;
        // Kept on the square of the lines, as the loader asks.
        for (int i = 0; i < moves; ++i) r.moves.push_back({i % 2, false, {float(i % 9), float(i / 9 % 9)}});
        return r;
    }
    // Uses EXPECT because ASSERT needs a function that returns void. After a failed load the
    // caller gets a default record, and its own comparison fails too.
    static MoveRecord Load(const fs::path& file) {
        MoveRecord r;
        std::string error;
        EXPECT_TRUE(MoveRecord::TryLoad(file, r, error)) << error;
        return r;
    }

    fs::path folder;
};

} // namespace

TEST_F(RecordSaving, TheFolderIsTheUsersDataFolderUnlessTheVariableNamesOne) {
    struct Case {
        std::optional<std::string> recordDir, dataHome, home;
        fs::path expected;
    };
    // The record variable wins and is used as it stands, with nothing added. An empty one counts
    // as unset, and a relative data folder is skipped in favour of the home folder. With none of
    // the three set the answer is an empty path.
    const Case cases[] = {
        {"/srv/records", "/data", "/home/a", "/srv/records"},
        {std::nullopt, "/data", "/home/a", "/data/tessel/records"},
        {"", "/data", "/home/a", "/data/tessel/records"},
        {std::nullopt, std::nullopt, "/home/a", "/home/a/.local/share/tessel/records"},
        {std::nullopt, "relative/data", "/home/a", "/home/a/.local/share/tessel/records"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // The three settings last for one pass of the loop, so each case starts from the original
        // environment.
        EnvSetting a("TESSEL_RECORD_DIR", c.recordDir), b("XDG_DATA_HOME", c.dataHome), h("HOME", c.home);
        EXPECT_EQ(MoveRecorder::RecordFolder(), c.expected);
    }
}

TEST_F(RecordSaving, TwoSavesInTheSameSecondMakeTwoFilesAndAThirdNameIsFree) {
    // Passing the time in forces the name clash, which the real clock would give only by chance.
    const std::time_t when = 1766640000; // any fixed second
    std::string error;
    const fs::path first = MoveRecorder::SaveInFolder(Game(329), folder / "made" / "here", when, error);
    ASSERT_FALSE(first.empty()) << error;
    EXPECT_EQ(first.parent_path(), folder / "made" / "here") << "a missing folder is made";
    // A different number of moves from the first record, so a save that replaced it would show
    // when both are loaded below.
    const fs::path second = MoveRecorder::SaveInFolder(Game(3), folder / "made" / "here", when, error);
    ASSERT_FALSE(second.empty()) << error;
    EXPECT_NE(first, second);
    EXPECT_EQ(second.filename().string(), first.stem().string() + "-2.json");
    EXPECT_EQ(Load(first), Game(329)) << "the first record is not replaced";
    EXPECT_EQ(Load(second), Game(3));
    const fs::path third = MoveRecorder::SaveInFolder(Game(1), folder / "made" / "here", when, error);
    EXPECT_EQ(third.filename().string(), first.stem().string() + "-3.json");
    // Exactly three entries: no helper file may stay behind next to the records.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "made" / "here"), fs::directory_iterator()), 3);
}

TEST_F(RecordSaving, AFailedSaveSaysWhyInBothLanguages) {
    struct Case {
        int error;
        const char* text;
    };
    // The first four errors have a Chinese reason of their own; ELOOP stands for the rest, which
    // share a general one. The English half ends with the system's text for the error in every
    // case.
    const Case cases[] = {
        {EACCES, "棋谱未能保存：没有写入权限 Cannot write the record /r/a.json: Permission denied."},
        {ENOSPC, "棋谱未能保存：磁盘空间已满 Cannot write the record /r/a.json: No space left on device."},
        {ENOENT, "棋谱未能保存：文件夹不存在 Cannot write the record /r/a.json: No such file or directory."},
        {EROFS, "棋谱未能保存：只读的文件系统 Cannot write the record /r/a.json: Read-only file system."},
        {ELOOP, "棋谱未能保存：系统错误 Cannot write the record /r/a.json: Too many levels of symbolic links."},
    };
    for (const Case& c : cases) EXPECT_EQ(MoveRecord::SaveErrorText("/r/a.json", c.error), c.text);

    // A folder that cannot be made: its parent is a file.
    fs::create_directories(folder);
    std::ofstream(folder / "plain file") << "x";
    std::string error;
    // A path cannot continue below a plain file, so making the folder fails with ENOTDIR. The
    // error then names the folder, not a record in it.
    EXPECT_TRUE(MoveRecorder::SaveInFolder(Game(1), folder / "plain file" / "records", 0, error).empty());
    EXPECT_EQ(error, MoveRecord::SaveErrorText(folder / "plain file" / "records", ENOTDIR));
    if (::geteuid() != 0) { // root writes anywhere
        fs::create_directories(folder / "locked");
        // Without write permission the folder can be listed and entered, but no file can be
        // created in it.
        fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_TRUE(MoveRecorder::SaveInFolder(Game(1), folder / "locked", 0, error).empty());
        EXPECT_NE(error.find("没有写入权限"), std::string::npos) << error;
        EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    }
}

TEST_F(RecordSaving, ASaveToAnExistingFileLeavesItAsItWas) {
    fs::create_directories(folder);
    std::ofstream(folder / "mine.json") << "kept";
    std::string error;
    EXPECT_FALSE(Game(2).TrySave(folder / "mine.json", error));
    EXPECT_EQ(error, MoveRecord::SaveErrorText(folder / "mine.json", EEXIST));
    // Reads the bytes back, because a save that opened the file for writing and then failed could
    // already have emptied it.
    std::ifstream in(folder / "mine.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "kept");
}
