// Timed routines as C++20 coroutines. A routine's first step runs at once, in the frame that
// starts it; `co_await Wait(s)` resumes it in the first frame at least s seconds of game time
// later. The component that started a routine owns it: the coroutine frame dies with it.
#pragma once
#include <coroutine>
#include <exception>
#include <string>
#include <utility>

class Routine {
public:
    struct promise_type {
        double wakeAt = 0;
        long long suspendedFrame = -1;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }
    // Resumes the routine if its wait is over; returns true while it still has steps to run.
    bool resumeIfDue(double now, long long frame);
    Handle handle() const { return h_; }

private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_{};
};

// Wait for a number of seconds of game time.
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
