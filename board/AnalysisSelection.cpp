/*
 * Turns a textual choice into an installed board: parsing yields an enum value, and selection
 * hands BoardUtility the matching board object. A GPU request can still end on the CPU, so callers
 * must go by the returned value, not by what they asked for.
 */
#include "board/AnalysisSelection.h"

#include "board/BoardUtility.h"
#include "board/CpuBoard.h"
#include "board/DefaultBoard.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace game {

bool ParseAnalysisBackEnd(std::string_view text, AnalysisBackEnd& out) {
    if (text == "cpu") out = AnalysisBackEnd::Cpu;
    else if (text == "gpu") out = AnalysisBackEnd::Gpu;
    else return false;
    return true;
}

AnalysisBackEnd RequestedAnalysisBackEnd(std::string_view option, const char* environment) {
    AnalysisBackEnd out = AnalysisBackEnd::Cpu;
    // An unrecognised option is passed over without a warning and the environment decides: option
    // "fast" with environment "gpu" gives Gpu.
    if (!option.empty() && ParseAnalysisBackEnd(option, out)) return out;
    if (!environment || !*environment) return AnalysisBackEnd::Cpu;
    if (ParseAnalysisBackEnd(environment, out)) return out;
    engine::Log::Warning(fmt::format("TESSEL_ANALYSIS knows cpu and gpu, not \"{}\"; using the CPU analysis.", environment));
    return AnalysisBackEnd::Cpu;
}

AnalysisBackEnd SelectAnalysisBackEnd(AnalysisBackEnd requested) {
    if (requested == AnalysisBackEnd::Cpu) {
        BoardUtility::ReplacePlatformBoard(std::make_unique<CpuBoard>());
        return AnalysisBackEnd::Cpu;
    }
    auto gpu = std::make_unique<DefaultBoard>();
    // The GPU board is installed only after the trial, so a failing one never reaches
    // BoardUtility. Only engine::Error leads to the fallback; other exceptions pass through to the
    // caller.
    try {
        const std::unique_ptr<BaseCaches> trial = gpu->CreateCaches();
        gpu->Initialize(trial.get());
        gpu->Dispose(trial.get());
    } catch (const engine::Error& e) {
        engine::Log::Warning(fmt::format("The GPU analysis cannot run here, so the CPU analysis is used: {}", e.what()));
        BoardUtility::ReplacePlatformBoard(std::make_unique<CpuBoard>());
        return AnalysisBackEnd::Cpu;
    }
    BoardUtility::ReplacePlatformBoard(std::move(gpu));
    engine::Log::Info("The board analysis runs on the GPU (compute shaders).");
    return AnalysisBackEnd::Gpu;
}

} // namespace game
