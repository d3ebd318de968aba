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
    CheckThread(*_runtime);
    if (!_L) {
        engine::Debug::LogWarning("lua function '" + std::string(dottedName) + "' called after the state closed");
        return std::nullopt;
    }
    Call call(_runtime->watch(), Subject::Named(dottedName));
    lua_State* L = CallThread();
    auto restore = StackGuard::Restoring(L);
    detail::ReserveStack(L, static_cast<int>(args.size()) + 8);
    const int handler = restore.Expected() + 1;
    lua_rawgeti(L, LUA_REGISTRYINDEX, _runtime->handlerRef);
    const int function = detail::PushDotted(L, handler, dottedName);
    if (!function) {
        engine::Debug::LogWarning("lua function '" + std::string(dottedName) + "' does not exist");
        return std::nullopt;
    }
    for (const Value& v : args) detail::PushValueFast(L, v);
    return RunProtected(L, handler, function, static_cast<int>(args.size()));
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
    lua_close(_L);  // finalizes the userdata; function references already see the state closed
    _L = nullptr;
}

}  // namespace lua
