#include "runtime/detail/Runtime.h"

#include <stdexcept>

#include "runtime/detail/Metamethods.h"
#include "runtime/detail/Protected.h"

namespace lua::detail {

namespace {

char kRuntimeKey = 0;

}  // namespace

Runtime::Runtime(lua_State* L, ScriptLoader* scriptLoader)
    : loader(scriptLoader), _life(std::make_shared<Lifeline>()), _watch(L) {
    _life->main = L;
    _life->runtime = this;
    lua_pushlightuserdata(L, &kRuntimeKey);
    lua_pushlightuserdata(L, this);
    lua_rawset(L, LUA_REGISTRYINDEX);

    lua_newtable(L);  // the object cache: address -> userdata, weak values
    lua_newtable(L);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    _cacheRef = luaL_ref(L, LUA_REGISTRYINDEX);

    lua_pushcfunction(L, BoxEq);
    _eqRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(L, GcBox);
    _gcRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(L, TracebackHandler);
    handlerRef = luaL_ref(L, LUA_REGISTRYINDEX);
}

Runtime::~Runtime() {
    _life->main = nullptr;
    _life->active = nullptr;
    _life->runtime = nullptr;
}

Runtime& Runtime::From(lua_State* L) {
    lua_pushlightuserdata(L, &kRuntimeKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* runtime = static_cast<Runtime*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (!runtime) throw std::logic_error("lua: this lua_State was not made by lua::State");
    return *runtime;
}

}  // namespace lua::detail
