/*
 * Checks that log records go to the innermost live LogCapture with their level, text and context
 * name, and to standard error when no capture is alive. Captures nest by scope: when the inner one
 * ends, the outer one receives records again, without those the inner one took.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

struct Named : engine::LogContext {
    std::string LogName() const override { return "Board"; }
};

} // namespace

TEST(Log, CaptureCollectsLevelsTextAndContextThenRestoresSink) {
    Named ctx;
    {
        engine::LogCapture outer;
        {
            engine::LogCapture inner;
            engine::Log::Warning("Stone template missing", &ctx);
            engine::Log::Info("hello");
            ASSERT_EQ(inner.Records().size(), 2u);
            EXPECT_EQ(inner.Records()[0].level, engine::LogLevel::Warning);
            EXPECT_EQ(inner.Records()[0].context, "Board");
            // A record logged without a context has an empty name.
            EXPECT_EQ(inner.Records()[1].context, "");
            EXPECT_EQ(inner.Count(engine::LogLevel::Warning, "template"), 1);
            EXPECT_EQ(inner.Count(engine::LogLevel::Error), 0);
        }
        engine::Log::Error("after inner");
        ASSERT_EQ(outer.Records().size(), 1u) << "the inner capture gave the sink back";
        EXPECT_EQ(outer.Of(engine::LogLevel::Error)[0].message, "after inner");
    }
}

TEST(Log, DebugRecordsReachStandardErrorOnlyWhenShownAndThenReadAsInfo) {
    {
        // This capture has to end before the standard error part below, or it would take those
        // records itself.
        engine::LogCapture capture;
        engine::Log::Debug("Init CmdManager");
        ASSERT_EQ(capture.Of(engine::LogLevel::Debug).size(), 1u) << "a capture sees every level";
    }
    // The setting is static and outlives the test, so it is put back at the end for the tests that
    // follow.
    const bool before = engine::Log::DebugShown();
    const struct Case {
        bool shown;
        const char* expected;
    } cases[] = {{false, "[info] plain\n"}, {true, "[info] chatter\n[info] plain\n"}};
    for (const Case& c : cases) {
        engine::Log::SetDebugShown(c.shown);
        testing::internal::CaptureStderr();
        engine::Log::Debug("chatter");
        engine::Log::Info("plain");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << "shown " << c.shown;
    }
    engine::Log::SetDebugShown(before);
}
