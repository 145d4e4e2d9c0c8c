#include "app/Application.h"

#include "app/BoardViewer.h"
#include "app/ShellKeys.h"
#include "board/AnalysisSelection.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "match/GameManager.h"
#include "match/ai/ComputerPlayers.h"
#include "match/GameScene.h"
#include "presentation/BoardTemplates.h"
#include "ui/GameScreens.h"
#include "ui/GameSettings.h"
#include "ui/SettingsPanel.h"
#include "ui/UiRegistry.h"
#include "ui/MenuScreen.h"
#include "ui/MoveRecord.h"
#include "ui/RecordPlayer.h"
#include "engine/platform/DeviceInput.h"
#include "engine/ui/Canvas.h"
#include "ui/ControlsGallery.h"
#include "engine/core/Errors.h"
#include "engine/gl/GlContext.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/ThreadPool.h"
#include "engine/sdl/Window.h"
#include "engine/sdl/WindowInput.h"
#include "engine/gl/GlDevice.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"
#include "host/HostObjects.h"
#include "host/boundary/HostInbox.h"
#include "host/desktop/StdinReader.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace game::Application {
namespace {

constexpr const char* ViewerScene = "Viewer";
constexpr const char* GalleryScene = "Controls";

// The record a --replay or a --scene match|ending|review plays, if any. A record file that cannot be
// read or that the rules refuse stops the start with its error, before anything is shown.
std::optional<MoveRecord> RequestedRecord(const AppOptions& options) {
    if (options.scene == "match" || options.scene == "ending" || options.scene == "review")
        return DemoRecord(options.scene != "match", options.players);
    if (options.replay.empty()) return std::nullopt;
    MoveRecord record;
    std::string error;
    ReplayResult checked;
    if (!MoveRecord::TryLoad(options.replay, record, error)) throw engine::Error(error);
    if (!TryReplay(record, checked, error)) throw engine::Error(options.replay + ": " + error);
    return record;
}

// The match asked for on the command line, started once the game manager has had its first
// frame (which puts the game in the menu view), with the record RequestedRecord gave, if any.
// Returns the record player when a record plays.
RecordPlayer* StartRequestedMatch(const AppOptions& options, std::optional<MoveRecord> record, engine::World& world) {
    GameManager::SetFixedSeed(options.seed);
    if (options.moveNumbers) GameManager::SetMoveNumbers(*options.moveNumbers);
    if (options.coordinates) GameManager::SetCoordinates(*options.coordinates);
    if (options.palette) GameManager::SetPalette(*options.palette);
    if (record) {
        std::optional<engine::Vec2> hover;
        if (options.scene == "match") hover = engine::Vec2{5, 7};
        auto& player = world.CreateObject("Record Player").AddComponent<RecordPlayer>(std::move(*record), hover);
        // A saved match opens for stepping through.
        player.SetReviewWhenDone(!options.replay.empty() || options.scene == "review");
        std::string error;
        if (!player.Start(error)) throw engine::Error(error); // RequestedRecord checked it
        return &player;
    }
    if (options.match.empty()) return nullptr;
    GameManager* manager = GameManager::Instance();
    if (!manager) throw engine::Error("The game scene has no game manager.");
    const MatchMode mode = options.match == "training" ? MatchMode::Training : MatchMode::Traditional;
    GameManager::SetMatchConfig({mode, options.players, options.lines});
    ai::ComputerPlayers::SetNextSeats(options.seats);
    manager->StartMatch();
    return nullptr;
}

// What the window shows. Escape leaves only the modes that say so: in the game scene it is the
// pause key.
struct Mode {
    const char* scene;
    bool quitOnEscape;
};

Mode ModeOf(const AppOptions& options) {
    if (options.controls) return {GalleryScene, true};
    if (options.viewer) return {ViewerScene, true};
    return {GameScene::Name, false};
}

const char* SceneOf(const AppOptions& options) { return ModeOf(options).scene; }

double Seconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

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

engine::RuntimeOptions RuntimeOn(engine::GlContext& context, std::unique_ptr<engine::AudioDevice> audio) {
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.device = std::make_unique<engine::GlDevice>(context);
    runtimeOptions.audio = std::move(audio);
    return runtimeOptions;
}

// The runtime on a GL device and a world that has the scenes; taken down in reverse order
// (world, then the runtime).
struct GameWorld {
    GameWorld(engine::GlContext& context, std::unique_ptr<engine::AudioDevice> audio, const AppOptions& options)
        : runtime(RuntimeOn(context, std::move(audio))), checked(CheckAndSelect(options)) {
        world.RegisterScene(ViewerScene, [demo = options.demo](engine::World& w) { BoardViewer::BuildScene(w, demo); });
        world.RegisterScene(GameScene::Name, [](engine::World& w) {
            GameScene::Build(w);
            GameScreens::Build(w);
        });
        world.RegisterScene(GalleryScene, [](engine::World& w) {
            // The gallery draws straight into the back buffer, so it clears it first.
            BuildControlsGallery(w).Canvas()->SetClearColor(engine::Rgba{0.11f, 0.12f, 0.14f, 1.0f});
        });
    }

    static bool CheckAndSelect(const AppOptions& options) {
        CheckShaders();
        // Before any board exists: the GPU analysis where asked for and possible, else the CPU one.
        SelectAnalysisBackEnd(RequestedAnalysisBackEnd(options.analysis, std::getenv("TESSEL_ANALYSIS")));
        return true;
    }

    engine::Runtime runtime;
    bool checked;
    engine::World world;
};

// The gallery's readouts as last shown, one line each, and its click count, on standard output
// (for scripted runs).
void PrintReadouts(engine::World& world) {
    for (const ControlsGallery* gallery : world.FindComponents<ControlsGallery>(true)) {
        for (const std::string& line : gallery->ReadoutLines()) std::printf("%s\n", line.c_str());
        std::printf("Clicks: %d\n", gallery->Clicks());
    }
    std::fflush(stdout);
}

int RunScreenshot(const AppOptions& options, std::optional<MoveRecord> record) {
    // A picture shows the defaults, whatever this machine's settings say.
    GameSettings::Current().Reset();
    auto context = engine::GlContext::CreateOffscreen({engine::GlApi::OpenGL33Core, options.width, options.height});
    GameWorld game(*context, nullptr, options);
    engine::World& world = game.world;
    engine::HeadlessDriver driver(world);
    engine::DeviceInput::Current().SetScreenSize({float(options.width), float(options.height)});
    world.Start(SceneOf(options));
    // A flush after every frame: without it the driver keeps every frame's commands.
    driver.Step();
    context->SwapBuffers();
    const RecordPlayer* player = StartRequestedMatch(options, std::move(record), world);
    if (options.scene == "menu") MenuScreen::OpenCreateMatch(world);
    if (options.scene == "settings")
        if (SettingsPanel* panel = SettingsPanel::Find(world)) panel->Open();
    // A played record shows once the camera has settled and every move is made (a long one
    // takes a frame per few dozen moves); a record that stops making progress ends the wait.
    for (int idle = 0; player && !player->Done() && idle < 600; ++idle) {
        const std::size_t before = player->MovesPlayed();
        driver.Step();
        context->SwapBuffers();
        if (player->MovesPlayed() != before) idle = 0;
    }
    for (int i = 1; i < options.frames; ++i) {
        driver.Step();
        context->SwapBuffers();
    }
    engine::ImageFile::WriteBackbufferPng(options.screenshot);
    return 0;
}

engine::WindowOptions WindowOptionsOf(const AppOptions& options) {
    engine::WindowOptions windowOptions;
    windowOptions.title = "Tessel";
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    return windowOptions;
}

// Everything a window's frames use, in the order it is made and the reverse order it goes.
struct WindowSession {
    explicit WindowSession(const AppOptions& options)
        : window(engine::Window::Open(WindowOptionsOf(options))),
          // The sound card, or OpenAL's null output on a machine without one.
          game(window->Context(), engine::OpenAlDevice::Open(), options), input(*window),
          pacer({double(window->RefreshRate()), 2.0, 2.0}) {
        engine::World& world = game.world;
        world.SetPlatformInput(&input);
        host::UseDesktopHostUnlessRegistered();
        world.AddStartupHook([](engine::World& w) { host::AddHostObjects(w, host::GamePlatform::Hw); });
        // An idle window wakes for host lines.
        host::HostInbox::Shared().SetWakeup([w = window.get()] { w->Wake(); });
        if (options.hostStdin) hostLines = std::make_unique<host::StdinReader>(host::HostInbox::Shared());
    }
    ~WindowSession() {
        hostLines.reset();
        host::HostInbox::Shared().SetWakeup({});
        game.world.SetPlatformInput(nullptr);
    }

    std::unique_ptr<engine::Window> window;
    GameWorld game;
    engine::WindowInput input;
    engine::FramePacer pacer;
    std::unique_ptr<host::StdinReader> hostLines;
};

int RunWindow(const AppOptions& options, std::optional<MoveRecord> record) {
    // Shared with the frame loop, which in a web page outlives this call.
    auto session = std::make_shared<WindowSession>(options);
    // The player's settings, once the window is there and before any screen is built (the
    // language, the last set-up, the view).
    GameSettings& settings = GameSettings::Current();
    settings.Load(GameSettings::DefaultPath());
    settings.applyFullscreen = [window = session->window.get()](bool on) { window->SetFullscreen(on); };
    if (settings.Get().fullscreen) session->window->SetFullscreen(true);
    const Mode mode = ModeOf(options);
    session->game.world.Start(mode.scene);
    // Frames at the display's rate (vsync, else a sleep), a few per second once nothing happens.
    if (!engine::PlatformPacesFrames() && !session->window->VsyncActive())
        engine::Log::Info("Vsync is not available; frames are paced by sleeping.");
    auto last = std::chrono::steady_clock::now();
    bool first = true;
    engine::RunFrameLoop([session, options, mode, last, first, record = std::move(record)]() mutable {
        engine::World& world = session->game.world;
        engine::Window& window = *session->window;
        engine::FramePacer& pacer = session->pacer;
        if (!session->input.Running() || world.QuitRequested()) return false;
        const bool hostLine = host::HostInbox::Shared().Pending() > 0;
        const auto now = std::chrono::steady_clock::now();
        // An idle page lets the browser's animation frames pass, as an idle window waits: no
        // step, no drawing, until input or a host line comes or the idle rate's next frame is due.
        if (engine::PlatformPacesFrames() && !pacer.FrameDue(Seconds(now), hostLine || window.EventPending()))
            return true;
        host::HostInbox::Shared().DeliverPending(world); // host messages run between frames
        // A long stall (a dragged window) must not turn into one huge step; an idle frame's
        // step is as long as the idle wait, so game time keeps pace with the clock.
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.5f);
        last = now;
        world.Step(dt);
        if (std::exchange(first, false)) StartRequestedMatch(options, std::move(record), world);
        pacer.FrameStarted(Seconds(now), window.EventsProcessed() > 0 || hostLine || world.FramesActiveRequested());
        if (ShellKeys::QuitRequested(engine::DeviceInput::Current(), mode.quitOnEscape)) return false;
        window.SwapBuffers();
        if (engine::PlatformPacesFrames()) return true;
        const double wait = pacer.WaitAfter(Seconds(std::chrono::steady_clock::now()));
        if (pacer.Idle()) window.WaitForEvent(wait); // input wakes an idle window at once
        else if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        return true;
    });
    if (options.printReadouts) PrintReadouts(session->game.world);
    settings.applyFullscreen = nullptr; // the window goes with the session
    return 0;
}

// In a web page the computer's search (its worker thread and the helpers that one starts) fits the
// page's workers, one thread per core at most; a worker stays free for any other thread.
void FitSearchToThreadPool() {
    const int pool = engine::ThreadPoolSize();
    if (pool == 0) return;
    const int cores = std::max(1, int(std::thread::hardware_concurrency()));
    ai::MoveChooser::SetDefaultThreads(std::clamp(pool - 1, 1, cores));
}

} // namespace

int Run(const AppOptions& options) {
    // The host's and the ads' lines are for whoever drives the host or asks for them.
    engine::Log::SetDebugShown(options.verbose || options.hostStdin);
    // What the layers register by name, each listed in one place.
    BoardTemplates::Register();
    UiRegistry::Register();
    FitSearchToThreadPool();
    try {
        std::optional<MoveRecord> record = RequestedRecord(options); // a bad record stops here, before a window opens
        return options.screenshot.empty() ? RunWindow(options, std::move(record)) : RunScreenshot(options, std::move(record));
    } catch (const engine::Error& e) {
        std::fprintf(stderr, "tessel: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessel: unexpected failure: %s\n", e.what());
        return 1;
    }
}

} // namespace game::Application
