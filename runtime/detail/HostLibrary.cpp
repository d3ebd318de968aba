#include "runtime/detail/HostLibrary.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "runtime/RoutineRunner.h"
#include "runtime/ScriptError.h"
#include "runtime/ScriptLoader.h"
#include "runtime/detail/BindError.h"
#include "runtime/detail/Boundary.h"
#include "runtime/detail/Runtime.h"

namespace lua::detail {

namespace {

Runtime& RuntimeOf(lua_State* L) { return *static_cast<Runtime*>(lua_touserdata(L, lua_upvalueindex(1))); }

// The lua_CFunction: runs `Impl` at the boundary and raises its error only after that frame is gone.
template <int (*Impl)(lua_State*)>
int Guarded(lua_State* L) {
    return RaiseIfFailed(L, CatchInFrame(L, "runtime.host", [L] { return Impl(L); }));
}

// ---- the searcher ----

int Search(lua_State* L) {
    const char* name = lua_tostring(L, 1);
    if (!name) {
        lua_pushliteral(L, "\n\tthe module name is not a string");
        return 1;
    }
    const auto path = ScriptLoader::ModulePath(name);
    if (!path) {
        lua_pushfstring(L, "\n\tthe script loader refuses the name '%s'", name);
        return 1;
    }
    const auto text = RuntimeOf(L).loader->ReadFile(name);
    if (!text) {
        lua_pushfstring(L, "\n\tno script '%s' in the script loader", path->c_str());
        return 1;
    }
    const std::string chunk = "@" + *path;
    if (luaL_loadbuffer(L, text->data(), text->size(), chunk.c_str()) != 0) {
        throw BindError("error loading module '" + std::string(name) + "' from '" + *path + "':\n\t" +
                        (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?"));
    }
    return 1;
}

// ---- runtime.host ----

std::string StringArg(lua_State* L, int index) {
    std::size_t size = 0;
    const char* text = lua_tolstring(L, index, &size);
    return text ? std::string(text, size) : std::string();
}

int LogException(lua_State* L) {
    engine::Debug::LogException(ScriptError(ScriptError::Kind::Runtime, StringArg(L, 1), StringArg(L, 2)));
    return 0;
}

RoutineRunner& RunnerFor(lua_State* L, const char* what) {
    if (lua_type(L, 1) != LUA_TTHREAD) throw BindError(std::string(what) + ": a coroutine expected");
    RoutineRunner* runner = RuntimeOf(L).runner;
    if (!runner) throw BindError(std::string(what) + ": no routine runner is registered with the host");
    return *runner;
}

int Wait(lua_State* L) {
    RoutineRunner& runner = RunnerFor(L, "coroutine.wait");
    if (lua_type(L, 2) != LUA_TNUMBER) throw BindError("coroutine.wait: a number of seconds expected");
    runner.Wait(L, 1, lua_tonumber(L, 2));
    return 0;
}

int Step(lua_State* L) {
    RoutineRunner& runner = RunnerFor(L, "coroutine.step");
    const int frames = lua_type(L, 2) == LUA_TNUMBER ? static_cast<int>(lua_tointeger(L, 2)) : 1;
    runner.Step(L, 1, frames);
    return 0;
}

int Stop(lua_State* L) {
    if (lua_type(L, 1) != LUA_TTHREAD) return 0;
    if (RoutineRunner* runner = RuntimeOf(L).runner) runner->Stop(L, 1);
    return 0;
}

}  // namespace

void InstallSearcher(lua_State* L, Runtime& runtime) {
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    lua_newtable(L);
    lua_rawgeti(L, -2, 1);  // package.preload stays first
    lua_rawseti(L, -2, 1);
    lua_pushlightuserdata(L, &runtime);
    lua_pushcclosure(L, &Guarded<Search>, 1);
    lua_rawseti(L, -2, 2);
    lua_setfield(L, -3, "loaders");
    lua_pop(L, 2);
}

void InstallHostLibrary(lua_State* L, Runtime& runtime) {
    static constexpr struct {
        const char* name;
        lua_CFunction function;
    } kFunctions[] = {
        {"logException", &Guarded<LogException>},
        {"wait", &Guarded<Wait>},
        {"step", &Guarded<Step>},
        {"stop", &Guarded<Stop>},
    };
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_newtable(L);
    for (const auto& f : kFunctions) {
        lua_pushlightuserdata(L, &runtime);
        lua_pushcclosure(L, f.function, 1);
        lua_setfield(L, -2, f.name);
    }
    lua_setfield(L, -2, "runtime.host");
    lua_pop(L, 1);
}

}  // namespace lua::detail
