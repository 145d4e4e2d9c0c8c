// The sanitizer build itself: faults it must stop at.
#include <gtest/gtest.h>

#if defined(TESSEL_SANITIZED)
TEST(SanitizerBuild, FloatToIntegerOverflowStopsTheProgram) {
    EXPECT_DEATH(
        {
            volatile double huge = 1e300;
            volatile int truncated = static_cast<int>(huge);
            (void)truncated;
        },
        "outside the range of representable values");
}
#endif
