#include "runtime/State.h"

#include <lua.hpp>

#include <new>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "luamods/pb/PbModule.h"
#include "runtime/CModules.h"
#include "runtime/ScriptError.h"
#include "runtime/ScriptLoader.h"
#include "runtime/StackGuard.h"
#include "runtime/detail/CallWatch.h"
#include "runtime/detail/HostLibrary.h"
#include "runtime/detail/MethodCache.h"
#include "runtime/detail/Protected.h"
#include "runtime/detail/ReserveStack.h"
#include "runtime/detail/Runtime.h"
#include "runtime/detail/ThreadCheck.h"
#include "runtime/detail/ValueBridge.h"

namespace lua {

namespace {

// The base scripts State::Start loads, in order.
constexpr const char* kBaseScripts[] = {"runtime.event", "runtime.coroutine"};

// Runs the chunk or function at `functionIndex` with the arguments above it and collects its results.
inline std::vector<Value> RunProtected(lua_State* L, int handlerIndex, int functionIndex, int argumentCount) {
    detail::ProtectedCall(L, handlerIndex, argumentCount);
    const int count = lua_gettop(L) - functionIndex + 1;
    std::vector<Value> results;
    if (count > 0) {
        results.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) results.push_back(detail::ToValueFast(L, functionIndex + i));
    }
    return results;
}

using Call = detail::CallWatch::Scope;
using Subject = detail::CallWatch::Subject;

// Pushes `args` above the function at `functionIndex` (the message handler at `handlerIndex` below it),
// calls it and returns all its results. Inlined: it is the body of every call by name.
[[gnu::always_inline]] inline std::optional<std::vector<Value>> CallWithArguments(lua_State* L, int handlerIndex,
                                                                                  int functionIndex,
                                                                                  std::span<const Value> args) {
    for (const Value& v : args) detail::PushValueFast(L, v);
    detail::ProtectedCall(L, handlerIndex, static_cast<int>(args.size()));
    std::optional<std::vector<Value>> results(std::in_place);
    if (const int count = lua_gettop(L) - functionIndex + 1; count > 0) {
        results->reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) results->push_back(detail::ToValueFast(L, functionIndex + i));
    }
    return results;
}

void WarnMissing(std::string_view dotted) {
    engine::Debug::LogWarning("lua function '" + std::string(dotted) + "' does not exist");
}

// Calls the function at the dotted name `dotted` on `L` with `args`, looked up the general way. None
// (and a warning) when there is no such function.
std::optional<std::vector<Value>> CallDotted(detail::Runtime& runtime, lua_State* L, std::string_view dotted,
                                             std::span<const Value> args) {
    Call call(runtime.watch(), Subject::Named(dotted));
    auto restore = StackGuard::Restoring(L);
    detail::ReserveStack(L, static_cast<int>(args.size()) + 8);
    const int handler = restore.Expected() + 1;
    lua_rawgeti(L, LUA_REGISTRYINDEX, runtime.handlerRef);
    const int function = detail::PushDotted(L, handler, dotted);
    if (!function) {
        WarnMissing(dotted);
        return std::nullopt;
    }
    return CallWithArguments(L, handler, function, args);
}

// Every entry below runs on the state's own thread (checked in debug builds).
void CheckThread(const detail::Runtime& runtime) { detail::AssertStateThread(*runtime.lifeline()); }

void RequireOpen(lua_State* L) {
    if (!L) throw ScriptError(ScriptError::Kind::Host, "the Lua state is closed");
}

// Lua 5.3's math.maxinteger and math.mininteger, which the Lua halves of protocol modules use as bounds:
// here the largest integers a LuaJIT number holds exactly (what scripts may rely on is in
// docs/luajit.md).
void AddIntegerLimits(lua_State* L) {
    lua_getglobal(L, "math");
    lua_pushnumber(L, 9007199254740991.0);
    lua_setfield(L, -2, "maxinteger");
    lua_pushnumber(L, -9007199254740991.0);
    lua_setfield(L, -2, "mininteger");
    lua_pop(L, 1);
}

}  // namespace

State::State(ScriptLoader* loader) {
    if (!loader) loader = ScriptLoader::Current();
    if (!loader) {
        _ownLoader = std::make_unique<ScriptLoader>(ScriptLoader::NotCurrent{});
        loader = _ownLoader.get();
    }
    _L = luaL_newstate();
    if (!_L) throw std::bad_alloc();
    luaL_openlibs(_L);
    AddIntegerLimits(_L);
    _runtime = std::make_unique<detail::Runtime>(_L, loader);
    _methods = std::make_unique<detail::MethodCache>();
    detail::InstallSearcher(_L, *_runtime);
    detail::InstallHostLibrary(_L, *_runtime);
    lua_settop(_L, 0);
}

State::~State() {
    try {
        Close();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("lua::State: ") + e.what() + "; the state is left open");
    }
}

ScriptLoader& State::loader() const { return *_runtime->loader; }

const BindRecord& State::Record() const { return _runtime->record; }

lua_State* State::CallThread() const { return _runtime->lifeline()->CallThread(); }

void State::SetCallBudgetNanoseconds(std::chrono::nanoseconds budget) {
    CheckThread(*_runtime);
    _runtime->watch().SetBudget(budget);
}

std::chrono::nanoseconds State::CallBudget() const { return _runtime->watch().budget(); }

void State::SetMemoryBudget(std::size_t bytes) {
    CheckThread(*_runtime);
    _runtime->watch().SetMemoryBudget(bytes);
}

std::size_t State::MemoryBudget() const { return _runtime->watch().memoryBudget(); }

void State::SetInterruptible(bool on) {
    CheckThread(*_runtime);
    _runtime->watch().SetInterruptible(on);
}

bool State::IsInterruptible() const { return _runtime->watch().interruptible(); }

void State::RequestInterrupt() noexcept { _runtime->watch().RequestInterrupt(); }

void State::ClearInterrupt() noexcept { _runtime->watch().ClearInterrupt(); }

bool State::IsInterruptRequested() const noexcept { return _runtime->watch().InterruptRequested(); }

// Runs the opening function `open` with `name` as its argument, protected, and hands its one result
// (on top of the stack) to `store`; the stack is restored afterwards.
void State::RunOpener(const std::string& name, CFunction open, void (*store)(lua_State*, const std::string&)) {
    CheckThread(*_runtime);
    RequireOpen(_L);
    Call call(_runtime->watch(), Subject::Named(name));
    lua_State* L = CallThread();
    auto restore = StackGuard::Restoring(L);
    detail::ReserveStack(L, 6);
    lua_rawgeti(L, LUA_REGISTRYINDEX, _runtime->handlerRef);
    lua_pushcfunction(L, open);
    lua_pushlstring(L, name.data(), name.size());
    detail::ProtectedCall(L, restore.Expected() + 1, 1, 1);
    store(L, name);
}

void State::OpenModule(const std::string& name, CFunction open) {
    RunOpener(name, open, [](lua_State* L, const std::string& name) {
        if (!lua_istable(L, -1)) return;
        lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
        lua_getfield(L, -1, name.c_str());
        if (lua_isnil(L, -1)) {
            lua_pushvalue(L, -3);
            lua_setfield(L, -3, name.c_str());
        }
    });
}

void State::StoreLoaded(const std::string& name, CFunction open) {
    RunOpener(name, open, [](lua_State* L, const std::string& name) {
        if (lua_isnil(L, -1)) {  // as require does for a module that returns nothing
            lua_pop(L, 1);
            lua_pushboolean(L, 1);
        }
        lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
        lua_pushvalue(L, -2);
        lua_setfield(L, -2, name.c_str());
    });
}

void State::OpenLibs() {
    // The host's opening order.
    OpenModule("pb", &luaopen_pb);
    for (const char* name : {"sproto.core", "protobuf.c", "lpeg", "bit", "socket.core"}) OpenModule(name, CModules::Find(name));
    // cjson and its safe variant.
    StoreLoaded("cjson", CModules::Find("cjson"));
    StoreLoaded("cjson.safe", CModules::Find("cjson.safe"));
    // LuaSocket's core and MIME core.
    StoreLoaded("socket.core", CModules::Find("socket.core"));
    StoreLoaded("mime.core", CModules::Find("mime.core"));
}

void State::Start() {
    CheckThread(*_runtime);
    if (_started) return;
    RequireOpen(_L);
    std::string code;
    for (const char* name : kBaseScripts) code += "require('" + std::string(name) + "')\n";
    DoString(code, "=runtime");
    _started = true;
}

std::vector<Value> State::DoString(std::string_view code, const std::string& chunkName) {
    CheckThread(*_runtime);
    RequireOpen(_L);
    Call call(_runtime->watch(), Subject::OfChunk(chunkName));
    lua_State* L = CallThread();
    auto restore = StackGuard::Restoring(L);
    detail::ReserveStack(L, 4);
    lua_rawgeti(L, LUA_REGISTRYINDEX, _runtime->handlerRef);
    if (const int status = luaL_loadbuffer(L, code.data(), code.size(), chunkName.c_str()); status != 0)
        throw detail::TakeError(L, status);
    return RunProtected(L, restore.Expected() + 1, restore.Expected() + 2, 0);
}

std::vector<Value> State::DoFile(const std::string& moduleName) {
    CheckThread(*_runtime);
    RequireOpen(_L);
    const auto path = ScriptLoader::ModulePath(moduleName);
    if (!path) throw ScriptError(ScriptError::Kind::NotFound, "refused script name '" + moduleName + "'");
    const auto text = _runtime->loader->ReadFile(moduleName);
    if (!text) throw ScriptError(ScriptError::Kind::NotFound, "cannot find the script '" + moduleName + "' (" + *path + ")");
    return DoString(*text, "@" + *path);
}

std::optional<Function> State::GetFunction(std::string_view dottedName) const {
    CheckThread(*_runtime);
    if (!_L) return std::nullopt;
    Call call(_runtime->watch(), Subject::Named(dottedName));
    lua_State* L = CallThread();
    auto restore = StackGuard::Restoring(L);
    detail::ReserveStack(L, 6);
    lua_rawgeti(L, LUA_REGISTRYINDEX, _runtime->handlerRef);
    if (!detail::PushDotted(L, restore.Expected() + 1, dottedName)) return std::nullopt;
    return Function::FromStack(L, -1, std::string(dottedName));
}

std::optional<std::vector<Value>> State::CallFunction(std::string_view dottedName, std::span<const Value> args) {
    // "Module.function", the call bridge's form, keeps its resolved names. (A loop: names are short, and
    // one pass counts the dots.)
    std::size_t dot = 0;
    int dots = 0;
    for (std::size_t i = 0; i < dottedName.size(); ++i)
        if (dottedName[i] == '.' && dots++ == 0) dot = i;
    if (dots == 1 && dot > 0 && dot + 1 < dottedName.size())
        return CallMethod(dottedName.substr(0, dot), dottedName.substr(dot + 1), args);
    CheckThread(*_runtime);
    if (!_L) {
        engine::Debug::LogWarning("lua function '" + std::string(dottedName) + "' called after the state closed");
        return std::nullopt;
    }
    return CallDotted(*_runtime, CallThread(), dottedName, args);
}

std::optional<std::vector<Value>> State::CallMethod(std::string_view module, std::string_view function,
                                                    std::span<const Value> args) {
    CheckThread(*_runtime);
    if (!_L) {
        engine::Debug::LogWarning("lua function '" + detail::MethodCache::Dotted(module, function) +
                                  "' called after the state closed");
        return std::nullopt;
    }
    lua_State* L = CallThread();
    const detail::MethodCache::Entry* names = _methods->Find(L, module, function);
    if (!names) return CallDotted(*_runtime, L, detail::MethodCache::Dotted(module, function), args);
    if (!names->simple) return CallDotted(*_runtime, L, names->dotted, args);

    // The same steps as CallDotted, with the two raw reads through the kept names first.
    Call call(_runtime->watch(), Subject::Named(names->dotted));
    auto restore = StackGuard::Restoring(L);
    detail::ReserveStack(L, static_cast<int>(args.size()) + 8);
    const int handler = restore.Expected() + 1;
    lua_rawgeti(L, LUA_REGISTRYINDEX, _runtime->handlerRef);
    int found = 0;
    lua_rawgeti(L, LUA_REGISTRYINDEX, names->moduleKey);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_type(L, -1) == LUA_TTABLE) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, names->functionKey);
        lua_rawget(L, -2);
        if (lua_type(L, -1) == LUA_TFUNCTION) found = handler + 2;
    }
    if (!found) {
        // A miss, a metamethod on the way or a callable value: the general lookup decides.
        lua_settop(L, handler);
        found = detail::PushDottedGeneral(L, handler, names->dotted);
        if (!found) {
            WarnMissing(names->dotted);
            return std::nullopt;
        }
    }
    return CallWithArguments(L, handler, found, args);
}

void State::Collect() {
    CheckThread(*_runtime);
    if (_L) lua_gc(_L, LUA_GCCOLLECT, 0);
}

void State::Close() {
    CheckThread(*_runtime);
    if (!_L) return;
    if (_runtime->lifeline()->active) throw std::logic_error("a Lua state cannot be closed from inside a script call");
    _runtime->watch().Release();
    _runtime->MarkClosed();
    _methods->Clear();
    lua_close(_L);  // finalizes the userdata; function references already see the state closed
    _L = nullptr;
}

}  // namespace lua
