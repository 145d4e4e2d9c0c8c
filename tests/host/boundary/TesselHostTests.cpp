/*
 * Exercises the boundary between the game and its host in both directions. Outgoing,
 * PlatformHarmony calls reach a native activity registered through the C functions, or a
 * DesktopHost that logs them. Incoming, messages and event reports from the C functions or from a
 * StdinReader queue up in a HostInbox, and take effect when DeliverPending runs them against a
 * world. HostInbox::Shared() is common to the tests that use the C functions, so each of them must
 * leave it empty for the next.
 */
#include "../HostTestSupport.h"

#include "engine/core/Log.h"
#include "host/ads/PlatformHarmony.h"
#include "host/boundary/DesktopHost.h"
#include "host/boundary/HostInbox.h"
#include "host/boundary/TesselHost.h"
#include "host/desktop/StdinReader.h"
#include "host/events/AdEventManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

using engine::LogCapture;
using engine::LogLevel;
using hosttest::HostScope;
using hosttest::HostWorld;

namespace {

// A native host written against the C header: records calls, answers by method.
struct NativeHost {
    // One line for each call, such as "Quit:i3": the method, a colon, then the arguments separated
    // by commas, each led by a letter for its kind.
    std::vector<std::string> calls;
    int released = 0;

    // Static, so that it fits a C function pointer; the object comes back through the user
    // pointer. Methods without a branch at the end leave the answer untouched, which the game
    // takes as an empty answer.
    static void Call(void* user, const char* method, const TesselHostValue* args, size_t argCount, TesselHostAnswer* answer) {
        auto* self = static_cast<NativeHost*>(user);
        std::string line = method;
        for (size_t i = 0; i < argCount; ++i) {
            line += i ? "," : ":";
            switch (args[i].kind) {
            case TESSEL_HOST_BOOL: line += args[i].intValue ? "b1" : "b0"; break;
            case TESSEL_HOST_INT: line += "i" + std::to_string(args[i].intValue); break;
            // Cuts off the fraction to keep the line short, so tests should pass whole doubles:
            // 2.0 gives "d2".
            case TESSEL_HOST_DOUBLE: line += "d" + std::to_string(int(args[i].doubleValue)); break;
            // Built from pointer and length, since the text may contain a NUL byte that would end
            // a C string early.
            case TESSEL_HOST_TEXT: line += "t" + std::string(args[i].text, args[i].textLength); break;
            }
        }
        self->calls.push_back(line);
        const std::string m = method;
        if (m == "AllowVantorQuit") TesselHost_AnswerInt(answer, 1);
        if (m == "GetAppType") TesselHost_AnswerText(answer, "12", 2);
        if (m == "ShowBannerAd") TesselHost_AnswerError(answer, "no banner", 9);
    }
    static void Release(void* user) { ++static_cast<NativeHost*>(user)->released; }
};

} // namespace

TEST(TesselHost, ARegisteredNativeActivityAnswersTheGamesCalls) {
    HostScope scope;
    NativeHost native;
    const TesselHostActivity activity{&native, &NativeHost::Call, &NativeHost::Release};
    ASSERT_EQ(TesselHost_SetActivity(&activity), 0);
    host::PlatformHarmony p([] { return 0.0; }, [] {});
    EXPECT_EQ(p.GetAppType({}), 12);
    EXPECT_TRUE(p.BaoXiang({true, std::int32_t{-4}, 2.0, std::string("x\0y", 3)}));
    // The native host answers AllowVantorQuit with 1, so Quit is passed on, with the integer
    // alone.
    EXPECT_TRUE(p.Quit({std::int32_t{3}, std::string("x")}));
    LogCapture log;
    EXPECT_FALSE(p.ShowBannerAd({}));
    EXPECT_EQ(log.Count(LogLevel::Error, "【ShowBannerAd】时发生错误：no banner"), 1);
    // The explicit length 23 keeps the NUL byte and the y after it; without it the expected string
    // would end at the x.
    const std::vector<std::string> expected{"GetAppType", std::string("BaoXiang:b1,i-4,d2,tx\0y", 23), "AllowVantorQuit",
                                            "Quit:i3", "ShowBannerAd"};
    EXPECT_EQ(native.calls, expected);
    // The native object is destroyed before the scope, so it is unregistered here, while Release
    // can still count on it.
    EXPECT_EQ(TesselHost_SetActivity(nullptr), 0);
    EXPECT_EQ(native.released, 1) << "unregistering hands the host's data back";
    const TesselHostActivity noCall{&native, nullptr, nullptr};
    // An activity without a call function is refused with -1.
    EXPECT_EQ(TesselHost_SetActivity(&noCall), -1);
}

TEST(TesselHost, DeliveredMessagesRunOnTheMainThreadBetweenFrames) {
    HostScope scope;
    HostWorld w;
    host::HostInbox& inbox = host::HostInbox::Shared();
    // One message may hold several lines. The length is 16 + 1 + 19 = 36 bytes, without a
    // terminator.
    ASSERT_EQ(TesselHost_DeliverMessage("SetOrientation 5\nSetPlatform Harmony", 36), 0);
    ASSERT_EQ(TesselHost_DeliverMessage("SetOrientation 6\0junk", 21), 0);
    // A null pointer is an error only together with a nonzero length.
    EXPECT_EQ(TesselHost_DeliverMessage(nullptr, 3), -1);
    EXPECT_EQ(TesselHost_DeliverMessage(nullptr, 0), 0) << "an empty message";
    EXPECT_EQ(w.settings->Orientation(), 0) << "queued, not run";
    LogCapture log;
    // Both lines of the first message run, then the second message is rejected as a whole, so
    // orientation stays at 5 and does not become 6.
    inbox.DeliverPending(w.world);
    EXPECT_EQ(inbox.Pending(), 0u);
    EXPECT_EQ(w.settings->Platform(), host::GamePlatform::Harmony);
    EXPECT_EQ(w.settings->Orientation(), 5) << "a line with a NUL byte is an invalid token";
    EXPECT_EQ(log.Count(LogLevel::Error, "Invalid token : SetOrientation 6"), 1);
}

TEST(TesselHost, AReportedEventIdRunsItsFiledAction) {
    HostScope scope;
    HostWorld w;
    int rewarded = 0;
    host::AdEventManager::PostReward([&] { ++rewarded; });
    ASSERT_EQ(TesselHost_ReportEvent("7334700120348", 13), 0);
    ASSERT_EQ(TesselHost_ReportEvent("other", 5), 0);
    // Reporting only queues the id. The reward runs during delivery, and once, although two ids
    // were reported.
    EXPECT_EQ(rewarded, 0);
    host::HostInbox::Shared().DeliverPending(w.world);
    EXPECT_EQ(rewarded, 1);
}

TEST(DesktopHost, LogsEveryCallAtDebugLevel) {
    host::DesktopHost desktop;
    LogCapture log;
    EXPECT_EQ(desktop.Call("BaoXiang", {}), host::HostAnswer{});
    // Quit takes 0 as permission, so on the desktop the game ends itself.
    EXPECT_EQ(desktop.Call("AllowVantorQuit", {}), host::HostAnswer{std::int32_t{0}});
    EXPECT_EQ(desktop.Call("GetAppType", {}), host::HostAnswer{std::string("0")});
    desktop.Call("Quit", {std::int32_t{3}, std::string("x")});
    ASSERT_EQ(log.Of(LogLevel::Debug).size(), 4u);
    EXPECT_EQ(log.Of(LogLevel::Debug)[0].message, "Host call: BaoXiang()");
    EXPECT_EQ(log.Of(LogLevel::Debug)[3].message, "Host call: Quit(3, x)");
}

TEST(StdinReader, EachLineBecomesOneMessageAndOverlongLinesAreDropped) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    host::HostInbox inbox;
    {
        host::StdinReader reader(inbox, fds[0]);
        // Covers a line ending in CR LF, an overlong line between good ones, and a last line that
        // is ended by the closing of the pipe and not by a newline.
        const std::string input = "SetOrientation 1\r\nEyePanel False\n" + std::string(host::StdinReader::MaxLineBytes + 10, 'x') +
                                  "\nSetOrientation 2\nSetOrientation 3";
        // The reader must already be running: the input is larger than the 65536 bytes a Linux
        // pipe holds by default, so this write can finish only while the other end is being
        // drained.
        ASSERT_EQ(::write(fds[1], input.data(), input.size()), ssize_t(input.size()));
        ::close(fds[1]);
        while (!reader.Finished()) std::this_thread::yield();
    }
    ::close(fds[0]);
    HostScope scope;
    HostWorld w;
    std::vector<int> orientations;
    // The callback captures locals by reference, so it has to be unsubscribed before the test
    // returns.
    const auto h = host::AutoAdSettings::SubscribeRefresh([&] { orientations.push_back(w.settings->Orientation()); });
    LogCapture log;
    inbox.DeliverPending(w.world);
    host::AutoAdSettings::UnsubscribeRefresh(h);
    // EyePanel False also triggers a refresh, with the orientation still at 1, which explains the
    // second 1.
    EXPECT_EQ(orientations, (std::vector<int>{1, 1, 2, 3})) << "four messages, the overlong line dropped";
    EXPECT_FALSE(w.settings->EyePanelActive());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Host input dropped: 1 longer than 65536 bytes"), 1);
    // No error also means that the carriage return was not taken as part of the first line.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(StdinReader, StopsWhileWaitingForInput) {
    // The write end stays open and nothing is written, so the reader sees neither data nor end of
    // file. Its destructor has to end the wait by itself, and the descriptors are closed only
    // after that.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    host::HostInbox inbox;
    { host::StdinReader reader(inbox, fds[0]); } // must not hang
    ::close(fds[0]);
    ::close(fds[1]);
    EXPECT_EQ(inbox.Pending(), 0u);
}

TEST(HostInbox, EveryPostWakesTheFrameLoop) {
    host::HostInbox inbox;
    int wakes = 0;
    inbox.SetWakeup([&] { ++wakes; });
    inbox.PostMessage("SetPlatform");
    inbox.PostEventReport("id");
    inbox.PostWarning("w");
    EXPECT_EQ(wakes, 3);
    // An empty function removes the wakeup; the later post is still queued, just not announced.
    inbox.SetWakeup({});
    inbox.PostMessage("SetPlatform");
    EXPECT_EQ(wakes, 3);
    // Messages, event reports and warnings all count as pending: three from before and one after.
    EXPECT_EQ(inbox.Pending(), 4u);
}

// A host that sends faster than the game handles: the inbox keeps a fixed number of messages,
// counts the rest, says so at most once a second, and a line sent after the flood runs in the
// next frame.
TEST(HostInbox, AFloodIsBoundedCountedAndWarnedOfOnceASecond) {
    HostScope scope;
    HostWorld w;
    host::HostInbox inbox;
    for (int i = 0; i < 100000; ++i) inbox.PostMessage("x");
    EXPECT_EQ(inbox.Pending(), host::HostInbox::MaxPendingMessages);
    // 256 messages are kept, so 100000 - 256 = 99744 are dropped, the number the warning below
    // must show.
    EXPECT_EQ(inbox.Dropped(), 100000u - host::HostInbox::MaxPendingMessages);
    LogCapture log;
    inbox.DeliverPending(w.world, 10.0);
    EXPECT_EQ(inbox.Pending(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error, "Invalid token : x"), int(host::HostInbox::MaxPendingMessages));
    ASSERT_EQ(log.Of(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Of(LogLevel::Warning)[0].message, "Host input dropped: 0 longer than 65536 bytes, 99744 while 256 were waiting.");

    log.Clear();
    for (int i = 0; i < 300; ++i) inbox.PostMessage("x");
    // Of these 300 messages 44 are dropped, but only 0.5 seconds have passed since the warning at
    // 10.0, so the count is held back for a later one.
    inbox.DeliverPending(w.world, 10.5);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "the second warning waits for the next second";
    // One byte over the limit is refused for its size, although the queue is empty at this point.
    inbox.PostMessage(std::string(host::HostInbox::MaxMessageBytes + 1, 'y'));
    EXPECT_TRUE(inbox.PostMessage("SetOrientation 7"));
    inbox.DeliverPending(w.world, 11.1);
    EXPECT_EQ(w.settings->Orientation(), 7) << "the line after the flood ran in the next delivery";
    ASSERT_EQ(log.Of(LogLevel::Warning).size(), 1u);
    // At 11.1 more than a second has passed. The numbers cover what was dropped since the last
    // warning, 1 overlong and 44 for lack of room, and not the total.
    EXPECT_EQ(log.Of(LogLevel::Warning)[0].message, "Host input dropped: 1 longer than 65536 bytes, 44 while 256 were waiting.");
    // Unlike the warning, Dropped() never starts over: 99744 + 44 + 1 = 99789.
    EXPECT_EQ(inbox.Dropped(), 100000u - 256u + 44u + 1u);
}

TEST(HostInbox, WaitingBytesAreBoundedToo) {
    host::HostInbox inbox;
    // Exactly at the size limit, so each message is acceptable by itself and the loop ends when
    // the total of waiting bytes is used up. The expected count holds as long as that happens
    // before the limit on the number of messages is reached.
    const std::string big(host::HostInbox::MaxMessageBytes, 'z');
    std::size_t queued = 0;
    while (inbox.PostMessage(big)) ++queued;
    EXPECT_EQ(queued, host::HostInbox::MaxPendingBytes / host::HostInbox::MaxMessageBytes);
    EXPECT_EQ(inbox.Dropped(), 1u);
}

// The C entry point refuses an over-long message before copying it, and says when it dropped one.
TEST(TesselHost, AnOverlongMessageOrAFullInboxIsDroppedAndReported) {
    HostScope scope;
    HostWorld w;
    host::HostInbox& inbox = host::HostInbox::Shared();
    // The shared inbox may carry drops from earlier tests, so the check below looks at the
    // increase.
    const std::uint64_t before = inbox.Dropped();
    const std::string spaces = "SetPlatform" + std::string(16u << 20, ' ');
    // -2 stands for a dropped message, apart from the -1 for invalid arguments. The 16 MiB of
    // spaces count towards the size, although the command in front of them is short.
    EXPECT_EQ(TesselHost_DeliverMessage(spaces.data(), spaces.size()), -2);
    EXPECT_EQ(inbox.Dropped(), before + 1);
    EXPECT_EQ(inbox.Pending(), 0u);
    for (std::size_t i = 0; i < host::HostInbox::MaxPendingMessages; ++i) ASSERT_EQ(TesselHost_DeliverMessage("x", 1), 0);
    EXPECT_EQ(TesselHost_DeliverMessage("x", 1), -2);
    // Event reports share the limit with messages, so a full queue refuses them as well.
    EXPECT_EQ(TesselHost_ReportEvent("id", 2), -2);
    LogCapture log;
    // Empties the shared inbox, so that the next test does not start with a full one.
    inbox.DeliverPending(w.world);
    EXPECT_EQ(inbox.Pending(), 0u);
}
