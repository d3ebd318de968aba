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
//
// Main thread only. Calls made from inside a bound function run on the calling coroutine.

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

    // A full garbage-collection cycle.
    void Collect();
    // Closes the state: every lua::Function of it stops being alive, host objects held by scripts are
    // released. Not allowed from inside a script call (throws std::logic_error).
    void Close();

    // Internal.
    detail::Runtime& runtime() const { return *_runtime; }

private:
    lua_State* CallThread() const;
    void RunOpener(const std::string& name, CFunction open, void (*store)(lua_State*, const std::string&));

    lua_State* _L = nullptr;
    std::unique_ptr<ScriptLoader> _ownLoader;
    std::unique_ptr<detail::Runtime> _runtime;
    bool _started = false;
};

}  // namespace lua
