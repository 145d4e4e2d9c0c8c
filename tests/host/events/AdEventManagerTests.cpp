/*
 * Follows an ad event from filing to callback. AdEventManager files an action under an id and
 * registers it with NativeMessageReceiver, which runs the action when that id is reported;
 * releasing the event takes it out again. Rewards share one fixed id, while acquired events get an
 * id of their own. The tests play the host by calling Report, and read the coloured AdLog lines to
 * see each registration and removal. A world has to exist before the manager is first asked for.
 */
#include "../HostTestSupport.h"

#include "engine/core/Log.h"
#include "host/ads/AdLog.h"
#include "host/events/AdEventManager.h"
#include "host/events/Guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using engine::LogCapture;
using engine::LogLevel;
using host::AdEventManager;
using hosttest::HostScope;

namespace {

// Collects the coloured lines while it lives.
struct ColouredLines {
    std::vector<host::ColouredLine> lines;
    // The listener writes into this object, so the collector must not be moved, and the destructor
    // has to remove the listener before the vector goes away.
    engine::EventHandle handle = host::AdLog::AddListener([this](const host::ColouredLine& l) { lines.push_back(l); });
    ~ColouredLines() { host::AdLog::RemoveListener(handle); }
};

// Exact comparison is enough here, since the expected colours consist of zeros and ones.
bool Same(engine::Rgba a, engine::Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

} // namespace

TEST(Guid, StandardLowerCaseFormAndDifferentEachTime) {
    // The fixed 4 and the digit out of 8, 9, a and b are the version and variant marks of a random
    // (version 4) GUID.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string g = host::NewGuid();
        EXPECT_TRUE(std::regex_match(g, form)) << g;
        seen.insert(g);
    }
    // A set drops duplicates, so 200 entries mean that no two of the 200 ids were equal.
    EXPECT_EQ(seen.size(), 200u);
    // An event made without arguments gets a fresh id, so two of them differ.
    EXPECT_NE(host::AutoEvent().EventId, host::AutoEvent().EventId);
}

TEST(AutoEvent, EqualByIdAlone) {
    // One event has an action and the other has none, yet they are equal because the ids match.
    EXPECT_EQ(host::AutoEvent("a", [] {}), host::AutoEvent("a", {}));
    EXPECT_FALSE(host::AutoEvent("a", {}) == host::AutoEvent("b", {}));
}

TEST(AdEventManager, MadeOnDemandOnceOnAnObjectThatSurvivesSceneLoads) {
    HostScope scope;
    engine::World world;
    // Existing only looks, while Get creates. The question has to come before the first Get, or it
    // would find the manager.
    EXPECT_EQ(AdEventManager::Existing(), nullptr);
    AdEventManager& m = AdEventManager::Get();
    EXPECT_EQ(&AdEventManager::Get(), &m);
    EXPECT_EQ(m.Owner().Name(), "AdEventManager");
    EXPECT_TRUE(m.Owner().SurvivesSceneLoad());
    EXPECT_EQ(world.FindComponents<AdEventManager>().size(), 1u);
}

TEST(AdEventManager, TwoRewardsInARowLeaveTheSecondFiled) {
    HostScope scope;
    engine::World world;
    ColouredLines coloured;
    LogCapture log;
    int first = 0;
    int second = 0;
    AdEventManager::PostReward([&] { ++first; });
    AdEventManager::PostReward([&] { ++second; });
    // The second reward finds the shared id taken, so the first is released before the second is
    // registered. That gives three lines for two posts.
    const std::vector<std::string> expected{
        "event:7334700120348 register success",
        "event:7334700120348 unregister success",
        "event:7334700120348 register success",
    };
    std::vector<std::string> texts;
    for (const auto& l : coloured.lines) texts.push_back(l.Text());
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(log.Count(LogLevel::Debug, "event:7334700120348"), 3) << "written to the log as well";
    EXPECT_EQ(AdEventManager::Get().Count(), 1);
    host::NativeMessageReceiver::Report("7334700120348");
    // The first action was dropped with its event, so one report runs the second action alone.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Colours: the register line cyan, unregister magenta, success green.
    ASSERT_EQ(coloured.lines.size(), 3u);
    EXPECT_TRUE(Same(coloured.lines[0].lineColour, {0, 1, 1, 1}));
    EXPECT_TRUE(Same(coloured.lines[1].lineColour, {1, 0, 1, 1}));
    // The result word is the last piece of a line and has a colour of its own, apart from the
    // line's.
    EXPECT_TRUE(Same(coloured.lines[0].pieces.back().colour, {0, 1, 0, 1}));
    EXPECT_EQ(coloured.lines[0].pieces.back().text, "success");
}

TEST(AdEventManager, ARefusedRemovalIsLoggedAsFailureInRed) {
    HostScope scope;
    engine::World world;
    ColouredLines coloured;
    // Makes the manager first, so that the release below meets one that exists and holds nothing.
    AdEventManager::Get();
    AdEventManager::ReleaseEvent(std::string("never filed"));
    EXPECT_TRUE(coloured.lines.empty()) << "an id that is not filed does nothing";
    const host::AutoEvent e = AdEventManager::AcquireEvent({});
    ASSERT_EQ(coloured.lines.size(), 1u);
    EXPECT_EQ(coloured.lines[0].Text(), "event:" + e.EventId + " register success");
    // Now the manager still holds the id but the receiver does not, so the receiver refuses the
    // removal when the event is released.
    host::NativeMessageReceiver::RemoveEvent(e.EventId); // the receiver forgets it behind our back
    e.Release();
    ASSERT_EQ(coloured.lines.size(), 2u);
    EXPECT_EQ(coloured.lines[1].Text(), "event:" + e.EventId + " unregister failure");
    EXPECT_TRUE(Same(coloured.lines[1].pieces.back().colour, {1, 0, 0, 1}));
    EXPECT_FALSE(AdEventManager::Get().Has(e.EventId)) << "it leaves the map all the same";
}

TEST(AdEventManager, AcquiredEventsRunOnTheirOwnIdAndDisablingReleasesAll) {
    HostScope scope;
    engine::World world;
    int a = 0;
    int b = 0;
    const host::AutoEvent ea = AdEventManager::AcquireEvent([&] { ++a; });
    const host::AutoEvent eb = AdEventManager::AcquireEvent([&] { ++b; });
    host::NativeMessageReceiver::Report(eb.EventId);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // Disabling empties both sides: the receiver's list and the manager's map. The report for ea
    // that follows therefore finds nothing to run, and a stays 0.
    AdEventManager::Get().SetEnabled(false);
    EXPECT_EQ(host::NativeMessageReceiver::Count(), 0);
    EXPECT_EQ(AdEventManager::Get().Count(), 0);
    host::NativeMessageReceiver::Report(ea.EventId);
    EXPECT_EQ(a, 0);
}

TEST(AdEventManager, AMissingRewardActionFilesNothing) {
    HostScope scope;
    engine::World world;
    // An empty action is turned away before filing, so the reward id is not taken by an event that
    // could do nothing.
    AdEventManager::PostReward({});
    EXPECT_EQ(AdEventManager::Get().Count(), 0);
}
