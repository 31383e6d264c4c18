#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace eng {

// What a suspended routine waits for. The scheduler checks it at the frame step the design
// fixes: time-based, next-frame and condition waits after the updates, end-of-frame waits
// after rendering.
struct RoutineWait {
    enum class Kind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Condition };
    Kind kind = Kind::None;
    double until = 0;        // scaled or real time at which to resume
    std::uint64_t frame = 0; // frame in which the wait started
    std::function<bool()> condition;
};

// The scheduler's record of one started routine (the outermost coroutine and whichever
// nested routine is currently suspended).
struct RoutineState {
    std::uint64_t id = 0;
    std::coroutine_handle<> outer;
    std::coroutine_handle<> current;
    RoutineWait wait;
    bool done = false;
    bool cancelled = false;
    bool running = false;
    std::exception_ptr error;
};

namespace detail {
struct PromiseBase {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            if (p.continuation) return p.continuation;
            if (p.state) {
                p.state->done = true;
                if (p.error) p.state->error = p.error;
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T>
struct ValuePromise : PromiseBase {
    std::optional<T> value;
    void return_value(T v) { value = std::move(v); }
    T take() { return std::move(*value); }
};
struct VoidPromise : PromiseBase {
    void return_void() {}
    void take() {}
};
} // namespace detail

// A coroutine run by the engine: `eng::Routine Blink() { co_await eng::seconds(0.5f); ... }`,
// started with Component::startRoutine. Awaiting a routine runs it nested and yields its result.
template <class T>
class [[nodiscard]] BasicRoutine {
public:
    struct promise_type : std::conditional_t<std::is_void_v<T>, detail::VoidPromise, detail::ValuePromise<T>> {
        BasicRoutine get_return_object() {
            return BasicRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    BasicRoutine() = default;
    explicit BasicRoutine(Handle h) : handle_(h) {}
    BasicRoutine(BasicRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    BasicRoutine& operator=(BasicRoutine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    BasicRoutine(const BasicRoutine&) = delete;
    BasicRoutine& operator=(const BasicRoutine&) = delete;
    ~BasicRoutine() { reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Nested use: `co_await Child();`
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        handle_.promise().state = parent.promise().state;
        handle_.promise().continuation = parent;
        if (auto* s = parent.promise().state) s->current = handle_;
        return handle_;
    }
    T await_resume() {
        auto& p = handle_.promise();
        if (p.state) p.state->current = p.continuation;
        if (p.error) std::rethrow_exception(p.error);
        return p.take();
    }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

using Routine = BasicRoutine<void>;
template <class T>
using RoutineOf = BasicRoutine<T>;

// Awaitables. Each records the wait on the routine's scheduler state.
namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        if (auto* s = h.promise().state) {
            s->wait = std::move(wait);
            s->current = h;
        }
    }
    void await_resume() const noexcept {}
};
} // namespace detail

// Scaled seconds (stops while the time scale is 0).
detail::WaitAwaiter seconds(float s);
// Unscaled seconds.
detail::WaitAwaiter realSeconds(float s);
// Resumes after the updates of the next frame.
detail::WaitAwaiter nextFrame();
// Resumes after this frame has been rendered.
detail::WaitAwaiter endOfFrame();
// Resumes, after the updates of a frame, once the condition holds (at once if it holds now).
detail::WaitAwaiter until(std::function<bool()> condition);

// A long operation (a scene load, a download) that a routine can await.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool allowSceneActivation = true;

    void setProgress(float p) { progress_ = p; }
    void finish() {
        progress_ = 1.0f;
        done_ = true;
    }

private:
    float progress_ = 0.0f;
    bool done_ = false;
};

detail::WaitAwaiter wait(std::shared_ptr<AsyncOperation> operation);

} // namespace eng
