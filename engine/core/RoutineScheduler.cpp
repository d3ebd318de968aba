#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace detail {

void BeginWait(RoutineState& state, WaitKind kind, double seconds) { state.scheduler->BeginWait(state, kind, seconds); }

std::shared_ptr<RoutineState> StartNested(RoutineState& parent, Routine&& child) {
    if (!parent.owner) return nullptr;
    return parent.scheduler->Start(*parent.owner, std::move(child), true);
}

}  // namespace detail

using detail::RoutineState;
using detail::WaitKind;

RoutineScheduler::~RoutineScheduler() { StopAll(); }

void RoutineScheduler::BeginWait(RoutineState& state, WaitKind kind, double seconds) {
    const TimeState& time = _engine.time();
    state.wait = kind;
    state.frame = time.frameCount;
    switch (kind) {
        case WaitKind::GameTime: state.until = time.time + seconds; break;
        case WaitKind::RealTime: state.until = time.realtimeSinceStartup + seconds; break;
        default: state.until = 0; break;
    }
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Behaviour& owner, Routine routine, bool nested) {
    auto handle = routine.Release();
    if (!handle) return nullptr;
    auto state = std::make_shared<RoutineState>();
    state->nested = nested;
    state->handle = handle;
    state->error = &handle.promise().error;
    state->owner = &owner;
    state->scheduler = this;
    state->id = _nextId++;
    handle.promise().state = state.get();
    _routines.push_back(state);
    // The owner's list drops its finished entries before it would grow, so it stays as long as the
    // owner's running routines at little cost per start.
    auto& owned = owner._routines;
    if (owned.size() == owned.capacity())
        std::erase_if(owned, [](const auto& weak) {
            auto s = weak.lock();
            return !s || s->done;
        });
    owned.push_back(state);
    Resume(state);
    return state;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& keep) {
    RoutineState& state = *keep;
    if (state.done) return;
    state.wait = WaitKind::None;
    state.keepWaiting = nullptr;
    if (!state.ownsAwaited) state.awaited.reset();
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.handle.done()) {
        if (*state.error) {
            state.failure = *state.error;
            // A nested routine's parent receives the exception at its co_await.
            if (!state.nested) Debug::LogException(state.failure);
        }
        Finish(state);
    } else if (state.stopRequested) {
        Stop(state);
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    state.done = true;
    if (state.handle) {
        auto handle = std::exchange(state.handle, {});
        state.error = nullptr;
        handle.destroy();
    }
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.done) return;
    if (state.running) {
        state.stopRequested = true;
        return;
    }
    auto nested = state.ownsAwaited ? state.awaited : nullptr;
    state.awaited.reset();
    state.keepWaiting = nullptr;
    Finish(state);
    if (nested) Stop(*nested);
}

void RoutineScheduler::StopOwnedBy(Behaviour& owner) {
    // A routine that is running keeps its entry, so that it ends when it next suspends; the rest go now.
    auto owned = std::move(owner._routines);
    owner._routines.clear();
    for (auto& weak : owned)
        if (auto state = weak.lock()) {
            Stop(*state);
            if (!state->done) owner._routines.push_back(state);
        }
}

void RoutineScheduler::StopAll() {
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        auto state = _routines[i];
        Stop(*state);
    }
    Compact();
}

bool RoutineScheduler::IsWaitOver(const RoutineState& state) const {
    const auto& time = _engine.time();
    if (state.wait == WaitKind::EndOfFrame) return false;
    if (state.frame >= time.frameCount) return false;  // no wait but end-of-frame ends in its own frame
    switch (state.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        // A scripted clock sums fixed steps; a microsecond's slack keeps 10 × 0.05 from missing 0.5.
        case WaitKind::GameTime: return time.time + 1e-6 >= state.until;
        case WaitKind::RealTime: return time.realtimeSinceStartup + 1e-6 >= state.until;
        case WaitKind::Routine: return !state.awaited || state.awaited->done;
        case WaitKind::Predicate: return !state.keepWaiting || !state.keepWaiting();
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}

void RoutineScheduler::RunFramePhase() {
    ++_iterating;
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count && i < _routines.size(); ++i) {
        auto state = _routines[i];
        if (state->done || state->running) continue;
        bool over = false;
        try {
            over = IsWaitOver(*state);
        } catch (...) {
            // The routine resumes with the exception raised at its co_await.
            state->waitError = std::current_exception();
            over = true;
        }
        if (over) Resume(state);
    }
    --_iterating;
    Compact();
}

void RoutineScheduler::RunEndOfFramePhase() {
    // Only the routines that were there when the phase began, each once: one that waits for the end of
    // the frame again, or starts during this phase, resumes at the end of the next frame.
    ++_iterating;
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count && i < _routines.size(); ++i) {
        auto state = _routines[i];
        if (state->done || state->running || state->wait != WaitKind::EndOfFrame) continue;
        Resume(state);
    }
    --_iterating;
    Compact();
}

std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return !s->done; }));
}

void RoutineScheduler::Compact() {
    if (_iterating) return;
    std::erase_if(_routines, [](const auto& s) { return s->done; });
}

}  // namespace engine
