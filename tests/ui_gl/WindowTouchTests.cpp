// The window's input as SDL delivers it on a touch screen, where the first finger is also copied
// as mouse events: a touch must stay one pointer, and a real mouse must work beside the fingers.
// Events are pushed into a hidden window's queue (SDL's offscreen driver) and read by the
// window's own input step; the registry is asked frame by frame.

#include "tests/tesselinput/controls/InputScript.h"

#include "engine/sdl/Window.h"
#include "engine/sdl/WindowInput.h"
#include "tesselinput/InputButton.h"
#include "tesselinput/InputPositionPad.h"

#include <SDL.h>

#include <gtest/gtest.h>

using namespace engine;
using testing_controls::Report;
using testing_controls::ValueKind;

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

// Screen pixels from the bottom-left corner, as the controls see them.
constexpr Vec2 OnFire{100, 100};
constexpr Vec2 OnPad{420, 310};

// One pushed event; positions in screen pixels from the bottom-left corner.
using Push = std::function<void()>;

void PushEvent(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

void PushMouse(Uint32 type, Vec2 at, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = int(at.x);
        e.motion.y = Height - int(at.y);
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = int(at.x);
        e.button.y = Height - int(at.y);
    }
    PushEvent(e);
}

void PushFinger(Uint32 type, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = at.x / float(Width);
    e.tfinger.y = 1.0f - at.y / float(Height);
    PushEvent(e);
}

// A real mouse.
Push MouseDown(Vec2 at) {
    return [=] {
        PushMouse(SDL_MOUSEMOTION, at, 0);
        PushMouse(SDL_MOUSEBUTTONDOWN, at, 0);
    };
}
Push MouseUp(Vec2 at) { return [=] { PushMouse(SDL_MOUSEBUTTONUP, at, 0); }; }
// A finger, as SDL reports it: first its copy as the mouse, then the finger itself.
Push TouchDown(Vec2 at) {
    return [=] {
        PushMouse(SDL_MOUSEMOTION, at, SDL_TOUCH_MOUSEID);
        PushMouse(SDL_MOUSEBUTTONDOWN, at, SDL_TOUCH_MOUSEID);
        PushFinger(SDL_FINGERDOWN, at);
    };
}
Push TouchUp(Vec2 at) {
    return [=] {
        PushMouse(SDL_MOUSEBUTTONUP, at, SDL_TOUCH_MOUSEID);
        PushFinger(SDL_FINGERUP, at);
    };
}

struct Frame {
    std::vector<Push> events;
    std::string expect;
};

struct Row {
    const char* name;
    const char* key;
    ValueKind kind;
    std::vector<Frame> frames;
};

} // namespace

TEST(WindowTouch, ATouchIsOnePointerAndARealMouseWorksBesideIt) {
    WindowOptions options;
    options.width = Width;
    options.height = Height;
    options.hidden = true;
    options.highDpi = false;
    options.vsync = false;
    std::unique_ptr<Window> window;
    try {
        window = Window::Open(options);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no window: " << e.what();
    }
    const std::vector<Row> rows = {
        {"a tap on the button counts once", "Fire", ValueKind::Bool,
         {{{TouchDown(OnFire)}, "-"}, {{TouchUp(OnFire)}, "down held true"}, {{}, "up false"}, {{}, "-"}}},
        {"the mouse holds the pad while a finger taps the button", "Mouse", ValueKind::Vec2,
         {{{MouseDown(OnPad)}, "-"},
          {{}, "held (420, 310)"},
          {{TouchDown(OnFire)}, "held (420, 310)"},
          {{TouchUp(OnFire)}, "held (420, 310)"},
          {{}, "held (420, 310)"},
          {{MouseUp(OnPad)}, "held (420, 310)"},
          {{}, "up (0, 0)"}}},
        {"a finger holds the button while the mouse presses the pad", "Mouse", ValueKind::Vec2,
         {{{TouchDown(OnFire)}, "-"},
          {{MouseDown(OnPad)}, "-"},
          {{}, "held (420, 310)"},
          {{MouseUp(OnPad)}, "held (420, 310)"},
          {{TouchUp(OnFire)}, "up (0, 0)"}}},
    };
    for (const Row& row : rows) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        DeviceInput::Current().Reset();
        {
            World world;
            WindowInput input(*window);
            world.SetPlatformInput(&input);
            world.Start();
            auto& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
            canvas.SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
            world.CreateObject("EventSystem").AddComponent<EventSystem>();
            auto place = [&](const std::string& name, Vec2 centre, Vec2 size) -> SceneObject& {
                RectTransform& r = RectTransform::CreateObject(name, canvas.Rect());
                r.Place({0, 0}, centre, size);
                r.Owner().AddComponent<UiImage>();
                return r.Owner();
            };
            place("Fire", OnFire, {80, 80}).AddComponent<TesselInput::InputButton>().SetInputKey("Fire");
            place("Pad", {400, 300}, {200, 200}).AddComponent<TesselInput::InputPositionPad>().SetInputKey("Mouse");

            std::vector<std::string> reports;
            world.Stage(FrameStage::AfterUpdate).Add([&] { reports.push_back(Report(row.key, row.kind)); });
            std::vector<std::string> expected;
            for (const Frame& f : row.frames) {
                for (const Push& p : f.events) p();
                world.Step();
                expected.push_back(f.expect);
            }
            EXPECT_EQ(reports, expected) << row.name;
            world.SetPlatformInput(nullptr);
        }
    }
    DeviceInput::Current().Reset();
}
