#include "runtime/RoutineRunner.h"

#include <lua.hpp>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "runtime/ScriptError.h"
#include "runtime/State.h"
#include "runtime/StackGuard.h"
#include "runtime/detail/CallWatch.h"
#include "runtime/detail/Lifeline.h"
#include "runtime/detail/Protected.h"
#include "runtime/detail/ReserveStack.h"
#include "runtime/detail/Runtime.h"

namespace lua {

namespace {

// A suspended coroutine kept alive (a registry reference) until its wait is over or cancelled.
class PendingThread {
public:
    PendingThread(std::shared_ptr<detail::Lifeline> life, lua_State* L, int index)
        : _life(std::move(life)), _thread(lua_tothread(L, index)) {
        lua_pushvalue(L, index);
        _ref = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    ~PendingThread() {
        if (_life->open()) luaL_unref(_life->CallThread(), LUA_REGISTRYINDEX, _ref);
    }
    PendingThread(const PendingThread&) = delete;
    PendingThread& operator=(const PendingThread&) = delete;

    // Resumes the coroutine as a host-initiated call (with the state's time budget); an error it raises
    // goes to the engine log with the coroutine's traceback.
    void Resume() {
        if (!_life->open() || lua_status(_thread) != LUA_YIELD) return;
        lua_State* main = _life->main;
        try {
            detail::CallWatch::Scope call(_life->runtime->watch(), detail::CallWatch::Subject::OfCoroutine(_thread));
            auto restore = StackGuard::Restoring(main);
            detail::ReserveStack(main, 3);
            lua_pushcfunction(main, &ResumeProtected);
            lua_pushlightuserdata(main, _thread);
            detail::ProtectedCall(main, 0, 1, 0);
        } catch (const ScriptError& e) {
            engine::Debug::LogException(e);
        }
    }

private:
    // Resumes the coroutine (argument 1, a light userdata) and raises its error, if any, in the calling
    // thread with the coroutine's traceback kept for TakeError. The resume runs inside lua_pcall so that
    // an interruption caught by lua_resume still passes through the protected call (see CallWatch.h:
    // LuaJIT puts its profiler hook back in order only when a lua_pcall fails). No C++ object lives here.
    static int ResumeProtected(lua_State* L) {
        auto* thread = static_cast<lua_State*>(lua_touserdata(L, 1));
        lua_settop(thread, 0);  // what it yielded
        const int status = lua_resume(thread, 0);
        if (status == 0 || status == LUA_YIELD) {
            lua_settop(thread, 0);
            return 0;
        }
        lua_xmove(thread, L, 1);
        detail::KeepTraceback(L, thread);
        lua_settop(thread, 0);
        return lua_error(L);
    }

    std::shared_ptr<detail::Lifeline> _life;
    lua_State* _thread;
    int _ref = LUA_NOREF;
};

engine::Routine WaitThenResume(std::unique_ptr<PendingThread> thread, double seconds, int frames) {
    if (frames > 0) {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    } else {
        co_await engine::Seconds{seconds};
    }
    thread->Resume();
}

}  // namespace

RoutineRunner::RoutineRunner(State& state, engine::Behaviour& owner)
    : _life(state.runtime().lifeline()), _owner(&owner) {
    state.runtime().runner = this;
}

RoutineRunner::~RoutineRunner() {
    if (_life->runtime && _life->runtime->runner == this) _life->runtime->runner = nullptr;
    if (engine::Behaviour* owner = _owner.TryGet())
        for (auto& [thread, ref] : _pending) owner->StopRoutine(ref);
}

void RoutineRunner::Wait(lua_State* L, int index, double seconds) { Begin(L, index, std::max(0.0, seconds), 0); }

void RoutineRunner::Step(lua_State* L, int index, int frames) { Begin(L, index, 0, std::max(1, frames)); }

void RoutineRunner::Stop(lua_State* L, int index) {
    auto it = _pending.find(lua_topointer(L, index));
    if (it == _pending.end()) return;
    if (engine::Behaviour* owner = _owner.TryGet()) owner->StopRoutine(it->second);
    _pending.erase(it);
}

std::size_t RoutineRunner::PendingCount() const {
    std::erase_if(_pending, [](const auto& entry) { return entry.second.IsDone(); });
    return _pending.size();
}

void RoutineRunner::Begin(lua_State* L, int index, double seconds, int frames) {
    std::erase_if(_pending, [](const auto& entry) { return entry.second.IsDone(); });
    const void* key = lua_topointer(L, index);
    engine::Behaviour* owner = _owner.TryGet();
    if (auto it = _pending.find(key); it != _pending.end()) {
        if (owner) owner->StopRoutine(it->second);
        _pending.erase(it);
    }
    if (!owner) return;  // the behaviour is gone: the coroutine stays suspended and is never resumed
    auto thread = std::make_unique<PendingThread>(_life, L, index);
    engine::RoutineRef ref = owner->StartRoutine(WaitThenResume(std::move(thread), seconds, frames));
    if (!ref.IsDone()) _pending.emplace(key, std::move(ref));
}

}  // namespace lua
