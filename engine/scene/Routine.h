#pragma once
// Routines: work that spans frames, written as C++20 coroutines.
//
//   engine::Routine Blink(Lamp& lamp) {
//       while (true) {
//           co_await engine::WaitUntil([&] { return lamp.Ready(); }); // checked once per frame
//           lamp.Toggle();
//           co_await engine::WaitOneFrame();
//           co_await engine::WaitForEndOfFrame();                     // after rendering
//       }
//   }
//   component.StartRoutine(Blink(lamp));
//
// A routine is started on a component and belongs to it (Component::StartRoutine): it runs at once
// up to its first wait, and it is stopped (its coroutine frame destroyed) when the component is
// destroyed or its object is deactivated. Disabling only the component does not stop it.
//
// When a waiting routine resumes, each frame (see World.h for the whole frame):
// - WaitOneFrame and WaitUntil: after the per-frame updates of the next frame, before late updates.
//   A condition is first tested in the frame after the wait began, then once per frame.
// - WaitForEndOfFrame: at the end of the current frame, after rendering; a routine that waits
//   again while being resumed there waits for the end of the next frame.
// Routines waiting at the same point resume in the order in which they began to wait.
//
// Write routines as member or free functions taking their arguments by value: a lambda coroutine's
// captures die with the lambda object, long before the routine ends. An exception that escapes a
// routine is logged as an error and ends that routine only.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

enum class RoutineWait { None, OneFrame, Condition, EndOfFrame };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        std::function<bool()> condition;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, nullptr);
        }
        return *this;
    }
    ~Routine() {
        if (handle) handle.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle, nullptr); }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle = nullptr;
};

// Suspends until the end of the current frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::EndOfFrame; }
    void await_resume() const noexcept {}
};

// Suspends until the next frame's routine step.
struct WaitOneFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::OneFrame; }
    void await_resume() const noexcept {}
};

// Suspends until the condition holds, testing it once per frame from the next frame on.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = RoutineWait::Condition;
        h.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}

    std::function<bool()> condition;
};

// What StartRoutine returns: lets the owner stop one routine; reads as finished once it ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool Running() const;

private:
    friend class World;
    friend class Component;
    struct State;
    explicit RoutineHandle(std::weak_ptr<State> s) : state(std::move(s)) {}
    std::weak_ptr<State> state;
};

} // namespace engine
