#include "engine/core/CpuFeatures.h"

#include <cstdlib>
#include <cstring>

namespace engine::CpuFeatures {
namespace {

bool BaselineOnly() {
    const char* simd = std::getenv("TESSEL_SIMD");
    return simd && std::strcmp(simd, "baseline") == 0;
}

} // namespace

bool HasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool has = !BaselineOnly() && __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

} // namespace engine::CpuFeatures
