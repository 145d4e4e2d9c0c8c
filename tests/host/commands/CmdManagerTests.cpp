/*
 * Checks how one line of text becomes a call on a host command, and how the table of commands is
 * built. CmdManager::Execute splits the name from the arguments and runs the executor filed under
 * that name, while Build makes a table from a list of registrations. Probe joins the shared table
 * at start-up and writes its arguments to a static list, which tests clear before they read it.
 * The failing types are registered only in local lists, so they stay out of the shared table.
 */
#include "host/commands/CmdException.h"
#include "host/commands/CmdManager.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::LogCapture;
using engine::LogLevel;
using host::CmdManager;

namespace {

// Records the arguments it was given.
struct Probe final : host::ICmdExecutor {
    // Static because the test has no hold on the executor that the table runs; whichever Probe is
    // called, the arguments land here.
    static inline std::vector<std::vector<std::string>> seen;
    void Execute(const std::vector<std::string>& value) override { seen.push_back(value); }
};
// A namespace-scope object, so that the registration happens during start-up, before a test asks
// for the table. The table is built once, and a later registration would come too late.
const CmdManager::ExecutorRegistration<Probe> probeRegistration{"Probe"};

// Throws from its constructor, so the failure strikes while Build is making the executor and not
// when a command runs.
struct Failing final : host::ICmdExecutor {
    Failing() { throw engine::Error("no way"); }
    void Execute(const std::vector<std::string>&) override {}
};

struct FailingInit final : host::ICmdInit {
    void Init() override { throw engine::Error("init broke"); }
};
struct CountingInit final : host::ICmdInit {
    static inline int runs = 0;
    void Init() override { ++runs; }
};

} // namespace

TEST(CmdManager, RegistryHoldsTheFourCommandsByClassName) {
    const auto& executors = CmdManager::Executors();
    for (const char* name : {"SetPlatform", "EyePanel", "SetOrientation", "Reward"})
        EXPECT_TRUE(executors.contains(name)) << name;
    // Compares addresses: a table rebuilt for the second call would be a different object.
    EXPECT_EQ(&CmdManager::Executors(), &executors) << "built once";
}

TEST(CmdManager, SplitsAtTheFirstSpaceThenAtEverySingleSpace) {
    struct Case {
        std::string token;
        std::vector<std::string> args;
    };
    // After the name, n spaces give n arguments, empty ones included: "Probe a  " has three spaces
    // and yields "a", "" and "". Tabs and carriage returns are ordinary characters and stay inside
    // their argument.
    const Case cases[] = {
        {"Probe", {}},
        {"Probe a", {"a"}},
        {"Probe a b", {"a", "b"}},
        {"Probe  a", {"", "a"}},
        {"Probe ", {""}},
        {"Probe a  ", {"a", "", ""}},
        {"Probe \t x\r", {"\t", "x\r"}},
    };
    for (const Case& c : cases) {
        Probe::seen.clear();
        CmdManager::Execute(c.token);
        ASSERT_EQ(Probe::seen.size(), 1u) << c.token;
        EXPECT_EQ(Probe::seen[0], c.args) << c.token;
    }
}

// A line of spaces used to become one empty string per space before any command counted them
// (16 MiB of spaces: half a gigabyte); the arguments are counted first now.
TEST(CmdManager, ALineOfManyArgumentsIsRefusedBeforeItIsSplit) {
    Probe::seen.clear();
    // Each space begins an argument, so this many spaces give exactly the highest accepted count,
    // all of them empty.
    CmdManager::Execute("Probe" + std::string(CmdManager::MaxArguments, ' '));
    ASSERT_EQ(Probe::seen.size(), 1u);
    EXPECT_EQ(Probe::seen[0].size(), CmdManager::MaxArguments) << "up to the limit the line is split as always";
    // 16u << 20 is 16777216 spaces, and the five letters of the name bring the line to 16777221
    // bytes. Both numbers appear in the message, whose 200 shown bytes are the name and 195
    // spaces.
    const std::string spaces = "Probe" + std::string(16u << 20, ' ');
    LogCapture log;
    CmdManager::Execute(spaces);
    // The list is not cleared in between, so the 1 is still the accepted line from above.
    EXPECT_EQ(Probe::seen.size(), 1u) << "the executor never saw it";
    ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Of(LogLevel::Error)[0].message,
              "Invalid token : Probe" + std::string(195, ' ') + "... (16777221 bytes)\n 16777216 arguments, more than any command takes.");
}

TEST(CmdManager, UnknownNamesAreLoggedAsInvalidTokens) {
    // Names must match byte for byte. The tokens cover wrong case, a leading space that makes the
    // name empty, control characters and bytes that are not valid UTF-8.
    for (const char* token : {"probe", "PROBE x", " Probe", "Nothing", "\x01\x02", "Pr\xff\xfeobe"}) {
        LogCapture log;
        Probe::seen.clear();
        CmdManager::Execute(token);
        EXPECT_TRUE(Probe::seen.empty()) << token;
        ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u) << token;
        EXPECT_EQ(log.Of(LogLevel::Error)[0].message.rfind(std::string("Invalid token : ") + token + "\n ", 0), 0u)
            << log.Of(LogLevel::Error)[0].message;
    }
    LogCapture log;
    // The whole line is quoted, but the reason names only the part before the first space.
    CmdManager::Execute("Nothing at all");
    EXPECT_EQ(log.Count(LogLevel::Error, "Invalid token : Nothing at all\n No host command is named 'Nothing'."), 1)
        << "the reason names the game's command, not a container";
}

TEST(CmdManager, AnExecutorsFailureIsLoggedWithItsText) {
    struct Throwing final : host::ICmdExecutor {
        void Execute(const std::vector<std::string>&) override { throw host::CmdException(); }
    };
    CmdManager::Registrations r;
    r.executors.emplace_back("T", [] { return std::make_unique<Throwing>(); });
    LogCapture log;
    auto built = CmdManager::Build(r);
    try {
        // Called straight from the built table and not through CmdManager::Execute, so the
        // exception reaches the test and its default text can be compared.
        built.at("T")->Execute({"a", "b"});
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Exception of type 'CmdException' was thrown.");
    }
}

// Each bad entry costs only itself. Of the three executors the second Probe is refused as a
// duplicate and Failing throws while being made, which leaves one in the table; the failed
// initialiser does not stop the build either.
TEST(CmdManager, BuildLogsItsStartAndSkipsWhatFails) {
    CmdManager::Registrations r;
    r.initialisers.emplace_back("B", [] { return std::make_unique<CountingInit>(); });
    r.initialisers.emplace_back("A", [] { return std::make_unique<FailingInit>(); });
    r.executors.emplace_back("Probe", [] { return std::make_unique<Probe>(); });
    r.executors.emplace_back("Probe", [] { return std::make_unique<Probe>(); });
    r.executors.emplace_back("Failing", [] { return std::make_unique<Failing>(); });
    // The counter is static and would carry over from an earlier run of the test in the same
    // process.
    CountingInit::runs = 0;
    LogCapture log;
    const auto built = CmdManager::Build(r);
    ASSERT_FALSE(log.Records().empty());
    EXPECT_EQ(log.Records()[0].message, "Init CmdManager");
    EXPECT_EQ(CountingInit::runs, 1) << "the next initialiser runs after one that failed";
    EXPECT_EQ(log.Count(LogLevel::Error, "init broke"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "already registered"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "no way"), 1);
    EXPECT_EQ(built.size(), 1u);
    EXPECT_TRUE(built.contains("Probe"));
}
