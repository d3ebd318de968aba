#include "runtime/ScriptRef.h"

#include <lua.hpp>

#include "runtime/ScriptError.h"
#include "runtime/StackGuard.h"
#include "runtime/Value.h"
#include "runtime/detail/RegistryRef.h"
#include "runtime/detail/Runtime.h"
#include "runtime/detail/ValueBridge.h"

namespace lua {

bool ScriptRef::IsAlive() const {
    if (!_ref) return false;
    detail::AssertStateThread(*_ref->life);
    return _ref->life->open();
}

ScriptRef ScriptRef::FromStack(lua_State* L, int index) {
    ScriptRef r;
    if (lua_isnoneornil(L, index)) return r;
    detail::Runtime& runtime = detail::Runtime::From(L);
    detail::AssertStateThread(*runtime.lifeline());
    lua_pushvalue(L, index);
    r._ref = std::make_shared<detail::RegistryRef>(runtime.lifeline(), luaL_ref(L, LUA_REGISTRYINDEX), std::string());
    return r;
}

bool ScriptRef::Push(lua_State* L) const {
    if (!IsAlive()) return false;
    if (&*detail::Runtime::From(L).lifeline() != _ref->life.get())
        throw ScriptError(ScriptError::Kind::Host, "a script value of another Lua state cannot be passed");
    lua_rawgeti(L, LUA_REGISTRYINDEX, _ref->ref);
    return true;
}

std::string ScriptRef::TypeName() const {
    if (!IsAlive()) return "nil";
    lua_State* L = _ref->life->CallThread();
    StackGuard guard(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, _ref->ref);
    std::string name = lua_typename(L, lua_type(L, -1));
    lua_pop(L, 1);
    return name;
}

Value ScriptRef::ToValue() const {
    if (!IsAlive()) return {};
    lua_State* L = _ref->life->CallThread();
    auto restore = StackGuard::Restoring(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, _ref->ref);
    return detail::ToValue(L, -1);
}

bool ScriptRef::SameAs(const ScriptRef& other) const {
    return IsAlive() && other.IsAlive() && _ref->SameValue(*other._ref);
}

}  // namespace lua
