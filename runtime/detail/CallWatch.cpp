#include "runtime/detail/CallWatch.h"

#include <luajit.h>

#include <csignal>
#include <cstdio>
#include <mutex>

#include "engine/core/Debug.h"
#include "runtime/ScriptError.h"

namespace lua::detail {

namespace {

// The profiler's settings: line mode (compiled code stops at the hook too), a tick every 10 ms.
constexpr const char* kProfilerMode = "li10";

// The watch that holds the process's one profiler.
std::mutex gHolderMutex;
CallWatch* gHolder = nullptr;

// The watch whose count hook is set on this thread (hooks have no data pointer of their own).
thread_local CallWatch* tHooked = nullptr;

// A late tick after the profiler has stopped must not end the process (the default action of SIGPROF):
// when nobody handles the signal, it is ignored while the profiler is off.
void IgnoreStrayTicks() {
    struct sigaction current {};
    if (sigaction(SIGPROF, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        !(current.sa_flags & SA_SIGINFO))
        std::signal(SIGPROF, SIG_IGN);
}

std::string WithoutPrefix(std::string_view chunkName) {
    if (!chunkName.empty() && (chunkName.front() == '@' || chunkName.front() == '=')) chunkName.remove_prefix(1);
    if (chunkName.size() > 60) return std::string(chunkName.substr(0, 57)) + "...";
    return std::string(chunkName);
}

// "Logic/Game.lua:12" for the function on top of `L` (popped).
std::string DefinedAt(lua_State* L) {
    lua_Debug info{};
    if (!lua_getinfo(L, ">S", &info)) return "?";
    if (info.what && std::string_view(info.what) == "C") return "[C]";
    return std::string(info.short_src) + ":" + std::to_string(info.linedefined);
}

}  // namespace

CallWatch::CallWatch(lua_State* main) : _main(main) {}

CallWatch::~CallWatch() { Release(); }

std::string CallWatch::DurationText(std::chrono::nanoseconds duration) {
    const double ns = static_cast<double>(duration.count());
    const bool seconds = ns >= 1e9;
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", seconds ? ns / 1e9 : ns / 1e6);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out + (seconds ? " s" : " ms");
}

void CallWatch::SetBudget(std::chrono::nanoseconds budget) {
    _budget = budget.count() > 0 ? budget : std::chrono::nanoseconds(0);
    Update();
}

void CallWatch::SetMemoryBudget(std::size_t bytes) {
    _memoryBudget = bytes;
    Update();
}

void CallWatch::SetInterruptible(bool on) {
    _interruptible = on;
    Update();
}

void CallWatch::Update() {
    _wanted = _budget.count() > 0 || _interruptible || _memoryBudget > 0;
    if (_wanted || !_holding) return;
    if (_depth == 0) Release();
    else _settle = true;  // given back when the call in progress returns
}

void CallWatch::Acquire() {
    std::lock_guard lock(gHolderMutex);
    if (gHolder && gHolder != this) {
        // Another state's watch holds it. It can be taken over only between that state's calls, on its
        // own thread; otherwise this state's calls run unwatched.
        if (gHolder->_thread != _thread || gHolder->_depth > 0) {
            if (!_warned)
                engine::Debug::LogWarning(
                    "lua: another Lua state holds the call watch; this state's calls run without their time "
                    "budget and cannot be interrupted");
            _warned = true;
            return;
        }
        luaJIT_profile_stop(gHolder->_main);
        gHolder->_holding = false;
        gHolder = nullptr;
    }
    if (!gHolder) {
        IgnoreStrayTicks();
        luaJIT_profile_start(_main, kProfilerMode, &CallWatch::Tick, this);
        gHolder = this;
    }
    _holding = true;
    _warned = false;
}

void CallWatch::Release() {
    std::lock_guard lock(gHolderMutex);
    if (gHolder == this) {
        luaJIT_profile_stop(_main);
        gHolder = nullptr;
    }
    _holding = false;
}

void CallWatch::Settle() {
    _settle = false;
    if (_hooked) {
        lua_sethook(_main, nullptr, 0, 0);
        _hooked = false;
        tHooked = nullptr;
    }
    _interrupted = false;
    _message.clear();
    if (!_wanted && _holding) Release();
}

std::string CallWatch::SubjectText(lua_State* L) const {
    switch (_subject.kind) {
        case Subject::Kind::Name: return "the call of '" + std::string(_subject.text) + "'";
        case Subject::Kind::Chunk: return "the call of '" + WithoutPrefix(_subject.text) + "'";
        case Subject::Kind::Function:
            if (!lua_checkstack(L, 2)) break;
            lua_rawgeti(L, LUA_REGISTRYINDEX, _subject.ref);
            return "the call of the function defined at " + DefinedAt(L);
        case Subject::Kind::Coroutine: {
            // The coroutine's body is the function at its deepest level.
            lua_Debug level{};
            int deepest = -1;
            while (lua_getstack(_subject.thread, deepest + 1, &level)) ++deepest;
            if (deepest < 0 || !lua_getstack(_subject.thread, deepest, &level) ||
                !lua_getinfo(_subject.thread, "S", &level))
                break;
            return "the coroutine of the function defined at " + std::string(level.short_src) + ":" +
                   std::to_string(level.linedefined) + ", resumed after its wait,";
        }
    }
    return "the call";
}

void CallWatch::Refuse() {
    throw ScriptError(ScriptError::Kind::Interrupted,
                      SubjectText(_main) + " was refused: an interrupt was requested and has not been cleared");
}

// Marks the call interrupted and arms the count hook that keeps raising the error (see the header).
void CallWatch::Interrupt(lua_State* L, Reason reason) {
    const std::string what =
        reason == Reason::Budget   ? " ran longer than its budget of " + DurationText(_budget) + " and was interrupted"
        : reason == Reason::Memory ? " made the scripts hold more than their memory budget of " +
                                         std::to_string(_memoryBudget >> 20) + " MiB and was interrupted"
                                   : " was interrupted on request";
    _message = SubjectText(L) + what;
    _interrupted = true;
    _settle = true;
    lua_sethook(L, &CallWatch::Hook, LUA_MASKCOUNT, 1);
    _hooked = true;
    tHooked = this;
}

void CallWatch::RefuseNesting() {
    throw ScriptError(ScriptError::Kind::Runtime,
                      SubjectText(_main) + " called back into the scripts more than " + std::to_string(kMaxNesting) +
                          " deep (a script that calls the host, which calls the scripts again, without end)");
}

void CallWatch::InterruptFromNested() {
    if (!_interrupted) Interrupt(_main, Reason::Request);
    throw ScriptError(ScriptError::Kind::Interrupted, _message);
}

// Whether the running call is to be stopped now (and, the first time, marks it so).
bool CallWatch::Due(lua_State* L) {
    if (_depth == 0) return false;  // a tick that arrived while the state was idle
    if (_interrupted) return true;
    if (_requested.load(std::memory_order_relaxed)) {
        Interrupt(L, Reason::Request);
        return true;
    }
    if (_memoryBudget > 0) {
        const std::size_t held = static_cast<std::size_t>(lua_gc(L, LUA_GCCOUNT, 0)) * 1024 +
                                 static_cast<std::size_t>(lua_gc(L, LUA_GCCOUNTB, 0));
        if (held > _memoryBudget) {
            Interrupt(L, Reason::Memory);
            return true;
        }
    }
    if (_budget.count() == 0) return false;
    const auto now = std::chrono::steady_clock::now();
    if (_timedCall != _callNumber) {  // the first tick of this call starts its clock
        _timedCall = _callNumber;
        _callStart = now;
        return false;
    }
    if (now - _callStart < _budget) return false;
    Interrupt(L, Reason::Budget);
    return true;
}

// Both raise the error in a frame that holds no C++ object with a destructor.
void CallWatch::Tick(void* data, lua_State* L, int, int) {
    auto* watch = static_cast<CallWatch*>(data);
    if (!watch->Due(L)) return;
    lua_pushstring(L, watch->_message.c_str());
    lua_error(L);
}

void CallWatch::Hook(lua_State* L, lua_Debug*) {
    CallWatch* watch = tHooked;
    if (!watch || !watch->Interrupted()) return;
    lua_pushstring(L, watch->_message.c_str());
    lua_error(L);
}

}  // namespace lua::detail
