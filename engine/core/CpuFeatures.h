#pragma once
// Processor features that hot loops choose wider code paths by, once, at start-up. The shipped
// build targets the baseline instruction set (SSE2, NEON); wider paths give identical results.
//
// Setting the environment variable TESSEL_SIMD=baseline turns every wider path off, so the tests
// can check the baseline code on a machine that has the wider one.

namespace engine::CpuFeatures {

// AVX2 is available and not turned off.
bool HasAvx2();

} // namespace engine::CpuFeatures
