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
            EXPECT_EQ(inner.Records()[1].context, "");
            EXPECT_EQ(inner.Count(engine::LogLevel::Warning, "template"), 1);
            EXPECT_EQ(inner.Count(engine::LogLevel::Error), 0);
        }
        engine::Log::Error("after inner");
        ASSERT_EQ(outer.Records().size(), 1u) << "the inner capture gave the sink back";
        EXPECT_EQ(outer.Of(engine::LogLevel::Error)[0].message, "after inner");
    }
}
