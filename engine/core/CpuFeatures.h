#pragma once
// The vector instruction set that hot loops run on. Kernels are written once with Google Highway
// and compiled for several targets (scalar, SSSE3, SSE4, AVX2, AVX-512 on x86; NEON on ARM); the
// best one the processor has is chosen at run time. Every target gives identical results.
//
// The environment variable TESSEL_SIMD narrows the choice, so tests and benchmarks can run the
// other paths on a machine that has a wider one:
//   baseline  the narrowest vector target (SSSE3 on x86, NEON on ARM)
//   scalar    no vectors at all (one lane)
//   avx2      nothing wider than AVX2
// Builds without Highway's run-time library (TESSEL_SIMD_STATIC, the ARM cross build) always run
// the target the compiler flags give (NEON on ARM) and ignore the variable.

namespace engine::CpuFeatures {

// Applies TESSEL_SIMD, once; every dispatching kernel calls it before it dispatches.
void ApplySimdChoice();
// The target the kernels run on, as Highway names it ("AVX2", "SSSE3", "NEON", "Scalar", ...).
const char* SimdTargetName();

} // namespace engine::CpuFeatures
