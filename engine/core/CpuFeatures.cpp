#include "engine/core/CpuFeatures.h"

#include <hwy/targets.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine::CpuFeatures {
namespace {

#if !defined(TESSEL_SIMD_STATIC)
// Targets better than `target` (Highway numbers better targets with lower bits).
constexpr std::int64_t Above(std::int64_t target) { return target - 1; }

std::int64_t DisabledByEnvironment() {
    const char* simd = std::getenv("TESSEL_SIMD");
    if (!simd) return 0;
#if HWY_ARCH_X86
    constexpr std::int64_t narrowest = HWY_SSSE3;
#elif HWY_ARCH_ARM
    constexpr std::int64_t narrowest = HWY_NEON;
#else
    constexpr std::int64_t narrowest = HWY_STATIC_TARGET;
#endif
    if (std::strcmp(simd, "baseline") == 0) return Above(narrowest);
    if (std::strcmp(simd, "scalar") == 0) return Above(HWY_EMU128);
#if HWY_ARCH_X86
    if (std::strcmp(simd, "avx2") == 0) return Above(HWY_AVX2);
#endif
    return 0;
}
// The best supported target, made the one that dispatch calls. (Asking Highway for the supported
// targets also points dispatch at every detected target, without the disabled ones taken out.)
std::int64_t Choose() {
    const std::int64_t targets = hwy::SupportedTargets();
    hwy::GetChosenTarget().Update(targets);
    return targets;
}
#endif

} // namespace

void ApplySimdChoice() {
#if !defined(TESSEL_SIMD_STATIC)
    static const bool applied = [] {
        if (const std::int64_t disabled = DisabledByEnvironment()) hwy::DisableTargets(disabled);
        Choose();
        return true;
    }();
    (void)applied;
#endif
}

const char* SimdTargetName() {
#if defined(TESSEL_SIMD_STATIC)
    return hwy::TargetName(HWY_STATIC_TARGET);
#else
    ApplySimdChoice();
    const std::int64_t targets = Choose() & HWY_TARGETS;
    return hwy::TargetName(targets & -targets);
#endif
}

} // namespace engine::CpuFeatures
