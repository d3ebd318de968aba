#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace detail {

void BeginWait(RoutineState& state, WaitKind kind, double seconds) {
    Engine& engine = Engine::Current();
    state.wait = kind;
    state.frame = engine.time().frameCount;
    state.waitBeganAtEnd = engine.routines().InEndOfFramePhase();
    switch (kind) {
        case WaitKind::GameTime: state.until = engine.time().time + seconds; break;
        case WaitKind::RealTime: state.until = engine.time().realtimeSinceStartup + seconds; break;
        default: state.until = 0; break;
    }
}

std::shared_ptr<RoutineState> StartNested(RoutineState& parent, Routine&& child) {
    if (!parent.owner) return nullptr;
    return Engine::Current().routines().Start(*parent.owner, std::move(child));
}

}  // namespace detail

using detail::RoutineState;
using detail::WaitKind;

RoutineScheduler::~RoutineScheduler() { StopAll(); }

std::shared_ptr<RoutineState> RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return nullptr;
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->error = &handle.promise().error;
    state->owner = &owner;
    state->id = _nextId++;
    handle.promise().state = state.get();
    _routines.push_back(state);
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
        if (*state.error) Debug::LogException(*state.error);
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

void RoutineScheduler::StopOwnedBy(const Behaviour& owner) {
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        auto state = _routines[i];
        if (state->owner == &owner) Stop(*state);
    }
    Compact();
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
            Debug::LogException(std::current_exception());
            Stop(*state);
            continue;
        }
        if (over) Resume(state);
    }
    --_iterating;
    Compact();
}

void RoutineScheduler::RunEndOfFramePhase() {
    _inEndPhase = true;
    ++_iterating;
    const std::size_t count = _routines.size();
    const auto frame = _engine.time().frameCount;
    for (std::size_t i = 0; i < count && i < _routines.size(); ++i) {
        auto state = _routines[i];
        if (state->done || state->running || state->wait != WaitKind::EndOfFrame) continue;
        if (state->frame == frame && state->waitBeganAtEnd) continue;
        Resume(state);
    }
    --_iterating;
    _inEndPhase = false;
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
