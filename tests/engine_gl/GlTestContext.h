#pragma once
// Fixture of the GL tests: an offscreen EGL context and a runtime on a GlDevice for each test.
// A machine where the context cannot be made fails every GL test with the reason, never skips.

#include "engine/core/Errors.h"
#include "engine/gl/GlContext.h"
#include "engine/gl/GlDevice.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::testing {

class GlTest : public ::testing::Test {
protected:
    virtual OffscreenContextOptions ContextOptions() const { return {}; }

    void SetUp() override {
        try {
            context = GlContext::CreateOffscreen(ContextOptions());
            RuntimeOptions options;
            options.device = std::make_unique<GlDevice>(*context);
            runtime = std::make_unique<Runtime>(std::move(options));
        } catch (const Error& e) {
            FAIL() << "The GL tests need an offscreen OpenGL context (EGL surfaceless, Mesa): " << e.what();
        }
    }

    // Objects made on the device must be gone before this runs: tests keep them in locals.
    void TearDown() override {
        runtime.reset();
        context.reset();
    }

    std::unique_ptr<GlContext> context;
    std::unique_ptr<Runtime> runtime;
};

} // namespace engine::testing
