#pragma once
// Routines: work that resumes across frames, written as C++20 coroutines.
//
//   engine::Routine Blink(SpriteRenderer& s) {
//       for (int i = 0; i < 3; ++i) {
//           s.SetEnabled(false);
//           co_await engine::WaitForSeconds(0.1f);
//           s.SetEnabled(true);
//           co_await engine::NextFrame();
//       }
//   }
//   behaviour.StartCoroutine(Blink(sprite));
//
// A started routine runs at once up to its first wait. A routine may co_await
// another Routine, which then runs inside it and resumes it when it ends.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

class Routine {
  public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine runs it inside the awaiting one; an error it raised is
    // raised again in the awaiting routine.
    auto operator co_await() && noexcept {
        struct Awaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
                child.promise().continuation = parent;
                return child;
            }
            void await_resume() const {
                if (child && child.promise().error) std::rethrow_exception(child.promise().error);
            }
        };
        return Awaiter{handle_};
    }

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// How a parked routine waits.
enum class WaitKind : std::uint8_t {
    NextFrame,   // the next frame's routine step
    Seconds,     // game time (scaled)
    EndOfFrame,  // after everything else in this frame
};

namespace detail {
void ParkCurrentRoutine(std::coroutine_handle<> h, WaitKind kind, double seconds);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::ParkCurrentRoutine(h, WaitKind::NextFrame, 0);
    }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::ParkCurrentRoutine(h, WaitKind::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::ParkCurrentRoutine(h, WaitKind::EndOfFrame, 0);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
