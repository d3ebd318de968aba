#pragma once
// One Lua state (LuaJIT) with the runtime's object bridge: the standard libraries, the C modules the
// host opens, the script loader behind `require`, the base scripts (events and coroutine helpers) and
// every host→Lua call, each made through one protected entry with a traceback handler.
//
//   lua::State state;                 // uses the current ScriptLoader
//   state.OpenLibs();
//   state.Start();                    // the base scripts
//   state.DoFile("Logic/Game");       // throws lua::ScriptError
//   auto results = state.CallFunction("Game.OnInitOK", {});   // none if there is no such function
//   state.CallMethod("Game", "OnInitOK", {});                   // the same call, by module and function
//
// Every call the host makes into the scripts can be given a time budget, and a running one can be
// interrupted from any thread (a signal handler included):
//
//   state.SetCallBudget(std::chrono::seconds(5));   // a runaway call fails with lua::ScriptError:
//   // "the call of 'Game.OnInitOK' ran longer than its budget of 5 s and was interrupted"
//   state.SetInterruptible(true);                   // then, from a SIGINT handler:
//   state.RequestInterrupt();                       // "the call of 'Game.OnInitOK' was interrupted on request"
//
// Main thread only (the thread that made the state; debug builds check it), except RequestInterrupt,
// ClearInterrupt and IsInterruptRequested. Calls made from inside a bound function run on the calling
// coroutine.

#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/BindRecord.h"
#include "runtime/Function.h"
#include "runtime/Value.h"

struct lua_State;

namespace lua {

class ScriptLoader;

namespace detail {
class MethodCache;
class Runtime;
}

using CFunction = int (*)(lua_State*);

class State {
public:
    // `loader` must outlive the state; nullptr takes the current loader (ScriptLoader::Current), or a
    // loader of the state's own that knows only the base scripts.
    explicit State(ScriptLoader* loader = nullptr);
    // Closes the state.
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // The raw state, for bindings and tests; nullptr once closed.
    lua_State* L() const { return _L; }
    bool IsOpen() const { return _L != nullptr; }
    ScriptLoader& loader() const;
    const BindRecord& Record() const;

    // Runs the module's opening function with `name` as its argument; a table it returns becomes
    // require's answer for `name` unless one is already stored.
    void OpenModule(const std::string& name, CFunction open);
    // Runs the opening function and stores its result in the registry's _LOADED table under `name`, so
    // that require(name) finds it.
    void StoreLoaded(const std::string& name, CFunction open);
    // The C modules the host opens, in the host's order (see State.cpp).
    void OpenLibs();

    // Loads the runtime's base scripts: the event facility (UpdateBeat, LateUpdateBeat, event()) and the
    // coroutine helpers (coroutine.start, wait, step, www, stop). Once; later calls do nothing.
    void Start();
    bool IsStarted() const { return _started; }

    // Runs a chunk and returns its results. Syntax and runtime errors throw lua::ScriptError.
    std::vector<Value> DoString(std::string_view code, const std::string& chunkName = "=(string)");
    // Runs the script module `moduleName` ("Logic/Game" or "Logic.Game") through the script loader,
    // each time it is called. A missing or refused file, a syntax error or a runtime error throws
    // lua::ScriptError.
    std::vector<Value> DoFile(const std::string& moduleName);

    // The function (or callable) at the dotted name "A.B.c", looked up through the global tables.
    std::optional<Function> GetFunction(std::string_view dottedName) const;
    // Calls the function at the dotted name with `args` and returns all its results. Returns none (and
    // logs a warning naming the function) if there is no such function or the state is closed; a
    // script error throws lua::ScriptError.
    std::optional<std::vector<Value>> CallFunction(std::string_view dottedName, std::span<const Value> args);
    std::optional<std::vector<Value>> CallFunction(std::string_view dottedName, std::initializer_list<Value> args = {}) {
        return CallFunction(dottedName, std::span<const Value>(args.begin(), args.size()));
    }
    // CallFunction of "module.function", the call bridge's form: the same lookup, results, warnings and
    // errors, with both names resolved once and kept while the state is open (CallFunction of a name
    // with exactly one dot comes here too). The table and the function are still read on every call, so
    // a module table or function a script has replaced is the one called.
    std::optional<std::vector<Value>> CallMethod(std::string_view module, std::string_view function,
                                                 std::span<const Value> args);
    std::optional<std::vector<Value>> CallMethod(std::string_view module, std::string_view function,
                                                 std::initializer_list<Value> args = {}) {
        return CallMethod(module, function, std::span<const Value>(args.begin(), args.size()));
    }

    // ---- Time budget and interrupts ----
    // A host-initiated call is one made from C++ at the outermost level: DoString, DoFile, CallFunction,
    // CallMethod, GetFunction, OpenModule, StoreLoaded, lua::Function::Call/CallWith/CallRaw, and a script
    // coroutine resumed after a wait. Calls made from inside a bound function count toward the call they
    // are part of. An interrupted call fails with lua::ScriptError of kind Interrupted whose message names
    // it (even if the script caught the error with pcall: it is raised again until the call has
    // returned); the state stays usable. How it works and its limits: detail/CallWatch.h.

    // The longest a host-initiated call may run; zero or less means no limit (the default). Measured
    // from the first check inside the call, which comes within about 10 ms of processor time, so a call
    // may overrun by that much. Set between calls.
    template <class Rep, class Period>
    void SetCallBudget(std::chrono::duration<Rep, Period> budget) {
        SetCallBudgetNanoseconds(std::chrono::duration_cast<std::chrono::nanoseconds>(budget));
    }
    // The most memory the scripts may hold while a host-initiated call runs: beyond it the call fails
    // with lua::ScriptError of kind Interrupted that names it and the budget. Zero: no limit.
    void SetMemoryBudget(std::size_t bytes);
    std::size_t MemoryBudget() const;
    std::chrono::nanoseconds CallBudget() const;

    // Whether RequestInterrupt can stop a call that is running, not only refuse later ones. Off by
    // default; with a call budget set the running call can be stopped anyway.
    void SetInterruptible(bool on);
    bool IsInterruptible() const;

    // Asks the running call to stop, with "... was interrupted on request". Any thread; async-signal-
    // safe (one lock-free atomic store). The request stays until ClearInterrupt: meanwhile every
    // host-initiated call fails at once with "... was refused: an interrupt was requested and has not
    // been cleared" (a call made from inside a running one interrupts that one instead), so a host that
    // is shutting down runs no more script code unless it clears the request first. The state must
    // outlive whatever may call this (take a signal handler's pointer away before the state goes).
    void RequestInterrupt() noexcept;
    void ClearInterrupt() noexcept;
    bool IsInterruptRequested() const noexcept;

    // A full garbage-collection cycle.
    void Collect();
    // Closes the state: every lua::Function of it stops being alive, host objects held by scripts are
    // released. Not allowed from inside a script call (throws std::logic_error).
    void Close();

    // Internal.
    detail::Runtime& runtime() const { return *_runtime; }

private:
    lua_State* CallThread() const;
    void SetCallBudgetNanoseconds(std::chrono::nanoseconds budget);
    void RunOpener(const std::string& name, CFunction open, void (*store)(lua_State*, const std::string&));

    lua_State* _L = nullptr;
    std::unique_ptr<ScriptLoader> _ownLoader;
    std::unique_ptr<detail::Runtime> _runtime;
    std::unique_ptr<detail::MethodCache> _methods;
    bool _started = false;
};

}  // namespace lua
