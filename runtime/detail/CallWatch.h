#pragma once
// Watches the host-initiated calls of one state: a time budget for each outermost call, and interrupt
// requests from any thread (a signal handler among them). Every entry into Lua from C++ (State::DoString,
// DoFile, CallFunction, CallMethod, GetFunction, OpenModule, StoreLoaded; Function::Call, CallWith,
// CallRaw; a coroutine resumed after a wait) opens a Scope; the outermost one is the call that is timed,
// and the calls made from inside its bound functions count toward it.
//
// How a running script is stopped: LuaJIT's profiler (luajit.h) ticks every 10 ms of processor time
// and, in its line mode, makes JIT-compiled code stop at its hook too (a count hook alone never fires
// inside a compiled loop). The tick raises a Lua error in the running code once the budget is spent or
// an interrupt was requested. At that moment a count hook is also set that raises the error again at
// every following instruction until the outermost call has returned: a script that catches the error
// with pcall cannot go on, and the profiler's hook alone would not do, since LuaJIT does not call it
// again once a script has caught an error raised from it. The error reaches the host as
// lua::ScriptError of kind Interrupted whose message names the call, whatever the script made of it.
//
// Limits. The budget is counted from the first tick inside the call rather than from its first
// instruction, because reading a clock on every call would cost about a third of a bridge call; so a
// call may run up to one tick past its budget. Time spent blocked inside a C function (a socket wait)
// is not interrupted until the script runs again. A script that sets its own debug hook loses it when
// it is interrupted. C++ code that catches the ScriptError of a nested call and loops on is not
// stopped. Under ThreadSanitizer the profiler's timer signal is held back until the thread enters an
// intercepted function, so a loop of pure script code is not interrupted there.
//
// The profiler is one per process. A watch holds it from the first outermost call made with a budget
// or with interrupts enabled until both are switched off or the state closes (starting and stopping
// it flushes the state's compiled code, so it is not done per call). A state on the same thread takes
// it over between calls; a state that cannot (the holder is inside a call, or lives on another thread)
// runs its calls unwatched and says so once in the engine log.
//
// Main thread only, except RequestInterrupt, ClearInterrupt and InterruptRequested.

#include <lua.hpp>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace lua::detail {

class CallWatch {
public:
    // What the messages call a call. The text must outlive the call.
    struct Subject {
        enum class Kind : unsigned char {
            Name,       // "the call of 'Game.OnInitOK'"
            Chunk,      // a chunk name: "@Logic/Game.lua" -> "the call of 'Logic/Game.lua'"
            Function,   // a function by registry reference: "the call of the function defined at X:12"
            Coroutine,  // a coroutine resumed after a wait
        };
        Kind kind = Kind::Name;
        std::string_view text;
        int ref = LUA_NOREF;
        lua_State* thread = nullptr;

        static Subject Named(std::string_view name) { return {Kind::Name, name}; }
        static Subject OfChunk(std::string_view chunkName) { return {Kind::Chunk, chunkName}; }
        static Subject OfFunction(int registryRef) { return {Kind::Function, {}, registryRef}; }
        static Subject OfCoroutine(lua_State* coroutine) { return {Kind::Coroutine, {}, LUA_NOREF, coroutine}; }
    };

    // One host-initiated call. Throws lua::ScriptError of kind Interrupted when an interrupt request is
    // pending: an outermost call is refused, a nested one interrupts the call it is part of.
    class Scope {
    public:
        Scope(CallWatch& watch, const Subject& subject) : _watch(watch) {
            if (watch._depth == 0) watch.EnterOutermost(subject);
            else if (watch._requested.load(std::memory_order_relaxed)) watch.InterruptFromNested();
            else if (watch._depth >= kMaxNesting) watch.RefuseNesting();
            ++watch._depth;
        }
        ~Scope() {
            if (--_watch._depth == 0 && _watch._settle) _watch.Settle();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CallWatch& _watch;
    };

    // The deepest host-initiated calls may nest (a script calling the host, which calls the scripts
    // again, ...): deeper, the call is refused with a script error, long before the C stack runs out.
    static constexpr int kMaxNesting = 200;

    explicit CallWatch(lua_State* main);
    ~CallWatch();
    CallWatch(const CallWatch&) = delete;
    CallWatch& operator=(const CallWatch&) = delete;

    void SetBudget(std::chrono::nanoseconds budget);
    std::chrono::nanoseconds budget() const { return _budget; }
    void SetInterruptible(bool on);
    // The most memory the state may hold while a host-initiated call runs; beyond it the call is
    // interrupted as an overrun of its time budget is (checked at the same ticks, so a call may go a
    // tick's worth of allocations past it). Zero: no limit.
    void SetMemoryBudget(std::size_t bytes);
    std::size_t memoryBudget() const { return _memoryBudget; }
    bool interruptible() const { return _interruptible; }

    // Async-signal-safe: one lock-free atomic store.
    void RequestInterrupt() noexcept { _requested.store(true, std::memory_order_relaxed); }
    void ClearInterrupt() noexcept { _requested.store(false, std::memory_order_relaxed); }
    bool InterruptRequested() const noexcept { return _requested.load(std::memory_order_relaxed); }

    // Whether the running call has been interrupted, and the message it ends with.
    bool Interrupted() const { return _depth > 0 && _interrupted; }
    const std::string& message() const { return _message; }

    // Gives the profiler back; before the state closes.
    void Release();

    // "5 s", "250 ms", "1.5 s".
    static std::string DurationText(std::chrono::nanoseconds duration);

private:
    enum class Reason : unsigned char { Budget, Request, Memory };

    void EnterOutermost(const Subject& subject) {
        // Stored before anything can take its address, so that the subject goes straight into place
        // rather than through a copy on the stack.
        _subject = subject;
        if (_requested.load(std::memory_order_relaxed)) Refuse();
        ++_callNumber;
        if (_wanted && !_holding) Acquire();
    }
    [[noreturn]] void Refuse();
    [[noreturn]] void InterruptFromNested();
    [[noreturn]] void RefuseNesting();
    void Settle();
    void Acquire();
    void Update();

    // The profiler's callback and the count hook.
    static void Tick(void* data, lua_State* L, int samples, int vmstate);
    static void Hook(lua_State* L, lua_Debug* debug);
    bool Due(lua_State* L);
    void Interrupt(lua_State* L, Reason reason);
    std::string SubjectText(lua_State* L) const;

    lua_State* _main;
    std::thread::id _thread = std::this_thread::get_id();
    std::chrono::nanoseconds _budget{0};
    std::size_t _memoryBudget = 0;
    bool _interruptible = false;
    bool _wanted = false;   // a budget or interrupts: the profiler should run
    bool _holding = false;  // this watch holds the profiler
    bool _warned = false;   // the log has been told that the profiler is held elsewhere
    std::atomic<bool> _requested{false};
    static_assert(std::atomic<bool>::is_always_lock_free);

    // The call in progress.
    int _depth = 0;
    Subject _subject;
    unsigned _callNumber = 0;
    unsigned _timedCall = 0;  // the call whose first tick set _callStart
    std::chrono::steady_clock::time_point _callStart;
    bool _interrupted = false;
    bool _hooked = false;
    bool _settle = false;  // the outermost exit has work to do
    std::string _message;
};

}  // namespace lua::detail
