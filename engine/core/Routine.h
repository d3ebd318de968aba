#pragma once
// Routines: C++20 coroutines that a behaviour owns and the engine resumes frame by frame.
//
//   engine::Routine Blink(Light& light) {
//       while (true) { light.Toggle(); co_await engine::Seconds{0.5}; }
//   }
//   behaviour.StartRoutine(Blink(light));
//
// A routine can wait on EndOfFrame{}, NextFrame{}, Seconds{s} (game time), RealSeconds{s}, another
// routine (a new one runs nested and is stopped with its parent; a RoutineRef is only waited for), an
// engine::AsyncOperation, or any object with `bool keepWaiting()`, checked once per frame. Waits other
// than EndOfFrame end at the earliest in the next frame. Stopping a routine destroys its frame, so
// every local's destructor runs on every way out.
//
// An exception escaping a routine ends it. A nested routine's exception is raised again in its parent
// at the co_await, as if the parent had called a function that threw, and goes no further unless the
// parent lets it escape in turn; a routine that nobody awaits as nested (one started by StartRoutine)
// has its exception written to the engine log as an exception entry, and a routine that waits on it
// through a RoutineRef gets it raised at its co_await too. An exception thrown by a keepWaiting()
// check is raised in the waiting routine at its co_await.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Behaviour;
class RoutineScheduler;

struct EndOfFrame {};
struct NextFrame {};
struct Seconds {
    double value;
};
struct RealSeconds {
    double value;
};

template <class T>
concept KeepWaiting = requires(T& t) {
    { t.keepWaiting() } -> std::convertible_to<bool>;
};

class Routine;

namespace detail {

enum class WaitKind { None, EndOfFrame, NextFrame, GameTime, RealTime, Routine, Predicate };

struct RoutineState {
    std::coroutine_handle<> handle;
    std::exception_ptr* error = nullptr;  // lives in the promise
    Behaviour* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;

    WaitKind wait = WaitKind::None;
    double until = 0;
    std::uint64_t frame = 0;       // the frame in which the wait began
    std::shared_ptr<RoutineState> awaited;
    bool ownsAwaited = false;      // a nested routine, stopped with this one
    std::function<bool()> keepWaiting;
    std::exception_ptr waitError;  // thrown by keepWaiting, raised in the routine when it resumes

    bool nested = false;           // awaited by the routine that started it: its failure goes there
    std::exception_ptr failure;    // what the routine ended with; kept after its frame is gone

    bool done = false;
    bool running = false;
    bool stopRequested = false;
};

// Records a wait in the routine's state. Implemented by the scheduler that runs it.
void BeginWait(RoutineState& state, WaitKind kind, double seconds);
std::shared_ptr<RoutineState> StartNested(RoutineState& parent, Routine&& child);

}  // namespace detail

// Refers to a started routine without owning it.
class RoutineRef {
public:
    RoutineRef() = default;
    explicit RoutineRef(std::weak_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
    // True once the routine finished, failed or was stopped (and for an empty reference).
    bool IsDone() const {
        auto s = _state.lock();
        return !s || s->done;
    }
    std::shared_ptr<detail::RoutineState> Lock() const { return _state.lock(); }

private:
    std::weak_ptr<detail::RoutineState> _state;
};

class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct WaitAwaiter {
            promise_type& promise;
            detail::WaitKind kind;
            double seconds;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) { detail::BeginWait(*promise.state, kind, seconds); }
            void await_resume() const noexcept {}
        };
        struct RoutineAwaiter {
            promise_type& promise;
            std::shared_ptr<detail::RoutineState> target;
            bool owns;
            bool await_ready() const noexcept { return !target || target->done; }
            void await_suspend(std::coroutine_handle<>) {
                promise.state->awaited = target;
                promise.state->ownsAwaited = owns;
                detail::BeginWait(*promise.state, detail::WaitKind::Routine, 0);
            }
            void await_resume() const {
                if (target && target->failure) std::rethrow_exception(target->failure);
            }
        };
        struct PredicateAwaiter {
            promise_type& promise;
            std::function<bool()> keepWaiting;
            bool await_ready() { return !keepWaiting(); }
            void await_suspend(std::coroutine_handle<>) {
                promise.state->keepWaiting = std::move(keepWaiting);
                detail::BeginWait(*promise.state, detail::WaitKind::Predicate, 0);
            }
            void await_resume() const {
                if (auto error = std::exchange(promise.state->waitError, nullptr)) std::rethrow_exception(error);
            }
        };

        WaitAwaiter await_transform(EndOfFrame) { return {*this, detail::WaitKind::EndOfFrame, 0}; }
        WaitAwaiter await_transform(NextFrame) { return {*this, detail::WaitKind::NextFrame, 0}; }
        WaitAwaiter await_transform(Seconds s) { return {*this, detail::WaitKind::GameTime, s.value}; }
        WaitAwaiter await_transform(RealSeconds s) { return {*this, detail::WaitKind::RealTime, s.value}; }
        RoutineAwaiter await_transform(Routine&& child) {
            return {*this, detail::StartNested(*state, std::move(child)), true};
        }
        RoutineAwaiter await_transform(const RoutineRef& other) { return {*this, other.Lock(), false}; }
        // The object must outlive the wait: a temporary in the co_await expression does.
        template <KeepWaiting T>
        PredicateAwaiter await_transform(T&& waiter) {
            return {*this, [&waiter] { return static_cast<bool>(waiter.keepWaiting()); }};
        }
        PredicateAwaiter await_transform(const AsyncOperation& op) {
            return {*this, [&op] { return !op.isDone(); }};
        }
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is destroyed without running.
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    // Hands the coroutine to the scheduler.
    std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
    std::coroutine_handle<promise_type> _handle;
};

}  // namespace engine
