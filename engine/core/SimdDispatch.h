#pragma once
// Calling a Highway kernel from the plain code after a file's per-target section (HWY_ONCE):
// TESSEL_SIMD_EXPORT(Kernel) once per kernel, then TESSEL_SIMD_CALL(Kernel)(arguments...).
// With Highway's run-time library this dispatches to the best target the processor has (narrowed
// by TESSEL_SIMD, see CpuFeatures.h); without it (TESSEL_SIMD_STATIC) it calls the target of the
// compiler flags directly. Include it after hwy/highway.h.

#include "engine/core/CpuFeatures.h"

#if defined(TESSEL_SIMD_STATIC)
#define TESSEL_SIMD_EXPORT(name) static_assert(true, "")
#define TESSEL_SIMD_CALL(name) HWY_STATIC_DISPATCH(name)
#else
#define TESSEL_SIMD_EXPORT(name) HWY_EXPORT(name)
#define TESSEL_SIMD_CALL(name) (::engine::CpuFeatures::ApplySimdChoice(), HWY_DYNAMIC_DISPATCH(name))
#endif
