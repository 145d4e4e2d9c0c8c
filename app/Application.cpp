#include "app/Application.h"

#include "app/BoardViewer.h"
#include "engine/platform/DeviceInput.h"
#include "engine/ui/Canvas.h"
#include "ui/ControlsGallery.h"
#include "engine/core/Errors.h"
#include "engine/gl/GlContext.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/sdl/Window.h"
#include "engine/sdl/WindowInput.h"
#include "engine/gl/GlDevice.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "host/HostObjects.h"
#include "host/boundary/HostInbox.h"
#include "host/desktop/StdinReader.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace game::Application {
namespace {

constexpr const char* ViewerScene = "Viewer";
constexpr const char* GalleryScene = "Controls";

const char* SceneOf(const AppOptions& options) { return options.controls ? GalleryScene : ViewerScene; }

// Compiles every shader of the assets once, so a broken one stops the start with its compiler
// log instead of leaving a board without its look.
void CheckShaders() {
    const std::filesystem::path dir = engine::Resources::AssetsRoot() / "Shaders";
    if (!std::filesystem::is_directory(dir))
        throw engine::Error("The game's shaders are missing: no folder " + dir.string() + ".");
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".glsl") continue;
        engine::Shader::FromFile(entry.path(), "Shaders/" + entry.path().stem().string());
    }
}

// Installs the device, runs `body` with a world that has the viewer's scene, then takes it all
// down again in reverse order, whatever happens.
template <typename Body>
void WithWorld(engine::GlContext& context, const AppOptions& options, Body body) {
    engine::GraphicsDevice::Install(std::make_unique<engine::GlDevice>(context));
    struct Uninstall {
        ~Uninstall() {
            engine::Resources::RestoreAll(); // drops cached shaders and meshes of this device
            engine::GraphicsDevice::Install(nullptr);
        }
    } uninstall;
    engine::Resources::RestoreAll();
    CheckShaders();
    engine::World world;
    world.RegisterScene(ViewerScene, [demo = options.demo](engine::World& w) { BoardViewer::BuildScene(w, demo); });
    world.RegisterScene(GalleryScene, [](engine::World& w) {
        // The gallery draws straight into the back buffer, so it clears it first.
        BuildControlsGallery(w).Canvas()->SetClearColor(engine::Rgba{0.11f, 0.12f, 0.14f, 1.0f});
    });
    body(world);
}

int RunScreenshot(const AppOptions& options) {
    auto context = engine::GlContext::CreateOffscreen({engine::GlApi::OpenGL33Core, options.width, options.height});
    WithWorld(*context, options, [&](engine::World& world) {
        engine::HeadlessDriver driver(world);
        engine::DeviceInput::Current().SetScreenSize({float(options.width), float(options.height)});
        world.Start(SceneOf(options));
        driver.Step(options.frames);
        engine::ImageFile::WriteBackbufferPng(options.screenshot);
    });
    return 0;
}

int RunWindow(const AppOptions& options) {
    engine::WindowOptions windowOptions;
    windowOptions.title = "Tessel";
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    auto window = engine::Window::Open(windowOptions);
    // The sound card, or OpenAL's null output on a machine without one; silent again at the end.
    struct AudioScope {
        AudioScope() { engine::AudioDevice::Install(engine::OpenAlDevice::Open()); }
        ~AudioScope() { engine::AudioDevice::Install(nullptr); }
    } audio;
    WithWorld(window->Context(), options, [&](engine::World& world) {
        engine::WindowInput input(*window);
        world.SetPlatformInput(&input);
        host::UseDesktopHostUnlessRegistered();
        world.AddStartupHook([](engine::World& w) { host::AddHostObjects(w, host::GamePlatform::Hw); });
        std::unique_ptr<host::StdinReader> hostLines;
        if (options.hostStdin) hostLines = std::make_unique<host::StdinReader>(host::HostInbox::Shared());
        world.Start(SceneOf(options));
        auto last = std::chrono::steady_clock::now();
        while (input.Running() && !world.QuitRequested()) {
            host::HostInbox::Shared().DeliverPending(world); // host messages run between frames
            const auto now = std::chrono::steady_clock::now();
            // A long stall (a dragged window) must not turn into one huge step.
            const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
            last = now;
            world.Step(dt);
            window->SwapBuffers();
        }
        world.SetPlatformInput(nullptr);
    });
    return 0;
}

} // namespace

int Run(const AppOptions& options) {
    try {
        return options.screenshot.empty() ? RunWindow(options) : RunScreenshot(options);
    } catch (const engine::Error& e) {
        std::fprintf(stderr, "tessel: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessel: unexpected failure: %s\n", e.what());
        return 1;
    }
}

} // namespace game::Application
