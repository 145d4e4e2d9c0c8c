// One frame of the controls gallery on the GL device (offscreen, llvmpipe without a GPU): UI event
// routing with a finger dragging the joystick, layout, the input registry's posts and queries,
// and drawing the canvas into a render texture, read back so the GPU work is counted.

#include "engine/gl/GlContext.h"
#include "engine/gl/GlDevice.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/DeviceInput.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "ui/ControlsGallery.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

void BM_GalleryFrame(benchmark::State& state) {
    auto context = engine::GlContext::CreateOffscreen({engine::GlApi::OpenGL33Core, 64, 64});
    engine::GraphicsDevice::Install(std::make_unique<engine::GlDevice>(*context));
    {
        engine::TextureDesc desc;
        desc.width = 1280;
        desc.height = 720;
        desc.renderTarget = true;
        engine::RenderTexture target(desc);
        target.Create();
        engine::World world;
        engine::HeadlessDriver driver(world);
        engine::DeviceInput::Current().Reset();
        world.Start();
        game::ControlsGallery& gallery = game::BuildControlsGallery(world);
        gallery.Canvas()->SetTargetTexture(&target);
        gallery.Canvas()->SetClearColor(engine::Rgba::Black());
        driver.InjectInput([] {
            engine::DeviceInput::Current().BeginFrame();
            engine::DeviceInput::Current().TouchDown(1, {100, 240});
        });
        driver.Step(3); // glyphs rasterised, meshes made
        int frame = 0;
        for (auto _ : state) {
            const float a = float(frame++) * 0.1f;
            driver.InjectInput([a] {
                engine::DeviceInput& in = engine::DeviceInput::Current();
                in.BeginFrame();
                in.TouchMove(1, {100 + 60 * std::cos(a), 240 + 60 * std::sin(a)});
            });
            driver.Step();
            benchmark::DoNotOptimize(target.ReadPixels8().front());
        }
        state.counters["batches"] = double(gallery.Canvas()->Batcher().BatchCount());
        state.counters["quads"] = double(gallery.Canvas()->Batcher().QuadCount());
    }
    engine::GraphicsDevice::Install(nullptr);
}

BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
