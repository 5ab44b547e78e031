// Timed routines: C++20 coroutines started on a behaviour.
//
//   engine::Routine Blink() {
//       co_await engine::WaitSeconds(0.5f);      // scaled time
//       co_await engine::WaitRealSeconds(1.0f);  // real time, ignores the time scale
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([this] { return ready; });
//       co_await OtherRoutine();                 // runs it, resumes when it ends
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait; after that it is resumed by the
// engine in the "routines" phase of a frame (after all Updates). Every wait ends
// at the earliest in the next frame. A routine stops when its object is
// deactivated or destroyed.
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double due = 0;      // scaled or real clock value at which the wait ends
    int frame = 0;       // frame in which the routine suspended
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Behaviour* owner = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // co_await of a routine inside another runs it on the same behaviour and
    // resumes the outer one after the inner one has ended.
    struct Awaiter {
        Routine* inner;
        int innerId = 0;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle outer);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{this}; }

private:
    Handle handle_{};
};

// Identifies a started routine; 0 means none.
using RoutineId = int;

namespace detail {
// Records the wait in the suspending routine's promise; the scheduler checks it.
void BeginWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> until);
}

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h, WaitKind::ScaledSeconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h, WaitKind::RealSeconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h, WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h, WaitKind::Until, 0, std::move(predicate)); }
    void await_resume() const noexcept {}
};

}  // namespace engine
