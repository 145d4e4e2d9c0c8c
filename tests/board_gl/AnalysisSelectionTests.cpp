/*
 * Checks how the board analysis back end is chosen: first the pure decision from an option and an
 * environment value, then the actual switch, which may end on the CPU when compute shaders cannot
 * run. The back end in force is read from the type of the caches that BoardUtility hands out, and
 * the log is captured to pin the exact messages. The switch changes a board shared by the whole
 * program, so tests that make it put the CPU board back on leaving.
 */
#include "board/AnalysisSelection.h"
#include "board/BoardUtility.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include "GpuParitySupport.h"

#include <gtest/gtest.h>

using namespace game;
using engine::LogLevel;

namespace {

// Restores the CPU back end, whatever a test selected.
struct RestoreCpu {
    // Being a destructor, this also runs when a failed ASSERT returns from the test early.
    ~RestoreCpu() { BoardUtility::ReplacePlatformBoard(std::make_unique<CpuBoard>()); }
};

bool Selected(const auto& typeProbe) {
    auto c = BoardUtility::CreateCaches();
    return typeProbe(c.get());
}

bool IsGpu(BaseCaches* c) { return dynamic_cast<DefaultBoardCaches*>(c) != nullptr; }

} // namespace

TEST(AnalysisSelection, TheOptionWinsOverTheVariableAndTheCpuIsTheDefault) {
    struct Row {
        const char* option;
        const char* environment;
        AnalysisBackEnd expected;
        int warnings;
    };
    // Names are matched by case, so "GPU" warns and yields the CPU, while an empty variable counts
    // as unset and stays silent.
    const Row rows[] = {
        {"", nullptr, AnalysisBackEnd::Cpu, 0},     {"", "gpu", AnalysisBackEnd::Gpu, 0},
        {"cpu", "gpu", AnalysisBackEnd::Cpu, 0},    {"gpu", "cpu", AnalysisBackEnd::Gpu, 0},
        {"", "GPU", AnalysisBackEnd::Cpu, 1},       {"", "", AnalysisBackEnd::Cpu, 0},
    };
    for (const Row& row : rows) {
        engine::LogCapture log;
        EXPECT_EQ(RequestedAnalysisBackEnd(row.option, row.environment), row.expected)
            << "option \"" << row.option << "\", variable " << (row.environment ? row.environment : "unset");
        EXPECT_EQ(log.Count(LogLevel::Warning), row.warnings) << row.option;
    }
    engine::LogCapture log;
    RequestedAnalysisBackEnd("", "vulkan");
    ASSERT_EQ(log.Of(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Of(LogLevel::Warning)[0].message, "TESSEL_ANALYSIS knows cpu and gpu, not \"vulkan\"; using the CPU analysis.");
}

TEST(AnalysisSelection, WithoutComputeTheGpuRequestFallsBackToTheCpuWithOneWarning) {
    RestoreCpu restore;
    engine::LogCapture log;
    EXPECT_EQ(SelectAnalysisBackEnd(AnalysisBackEnd::Gpu), AnalysisBackEnd::Cpu);
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].message,
              "The GPU analysis cannot run here, so the CPU analysis is used: Compute shader "
              "\"Shaders/BoardDistribution\" cannot run here. The headless graphics device has no compute shaders: it "
              "runs no GPU code.");
    EXPECT_FALSE(Selected(IsGpu));
}

TEST_F(GpuBoardTest, TheGpuRequestSelectsTheGpuBackEndWhereComputeRunsAndFallsBackWhenAKernelIsMissing) {
    RestoreCpu restore;
    engine::LogCapture log;
    EXPECT_EQ(SelectAnalysisBackEnd(AnalysisBackEnd::Gpu), AnalysisBackEnd::Gpu);
    EXPECT_TRUE(Selected(IsGpu));
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].message, "The board analysis runs on the GPU (compute shaders).");
    // Without this the success message above would be counted again in the single record expected
    // after the fallback.
    log.Clear();

    auto real = engine::Resources::Load<engine::ComputeShaderSource>(DefaultBoard::DistributionShaderResourcePath);
    auto broken = std::make_shared<engine::ComputeShaderSource>(*real);
    // The 16 characters of "void CSTerritory" are overwritten in a copy, so the loaded source
    // itself stays as it was.
    broken->code.replace(broken->code.find("void CSTerritory"), 16, "void CSTerritorx");
    engine::Resources::Replace<engine::ComputeShaderSource>(DefaultBoard::DistributionShaderResourcePath, broken);
    EXPECT_EQ(SelectAnalysisBackEnd(AnalysisBackEnd::Gpu), AnalysisBackEnd::Cpu);
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no kernel \"CSTerritory\""), 1);
    EXPECT_EQ(log.Records().size(), 1u);
    EXPECT_FALSE(Selected(IsGpu));
    engine::Resources::RestoreAll();
}
