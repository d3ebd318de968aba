#pragma once
// lua::Value to and from the Lua stack, by the same rules as the binder's conversions.

#include <lua.hpp>

#include "runtime/Value.h"

namespace lua::detail {

// Pushes one value; a released function goes as nil. Throws (ScriptError of kind Host, or a binding
// error) for a value that cannot go to this state: a function of another state, a copy of an unbound
// value type.
void PushValue(lua_State* L, const Value& value);

// The value at `index`. Numbers become Number; a table whose keys are all positive integers becomes an
// Array up to its highest key, gaps as nil (so an empty table is an empty Array; see ArrayShape.h), any
// other table (or one too sparse for an array) a Table of its string and number keys (numbers written
// as text); functions become Function; host objects Object; other userdata, threads
// and light userdata nil. Throws std::runtime_error for tables nested more than 32 deep (a cycle).
Value ToValue(lua_State* L, int index);

// The same, with the common scalar cases inline (the call bridge's fast path).
inline void PushValueFast(lua_State* L, const Value& value) {
    const auto& v = value.storage();
    if (const auto* d = std::get_if<double>(&v)) lua_pushnumber(L, *d);
    else if (const auto* i = std::get_if<std::int64_t>(&v)) lua_pushnumber(L, static_cast<lua_Number>(*i));
    else if (const auto* s = std::get_if<std::string>(&v)) lua_pushlstring(L, s->data(), s->size());
    else if (const auto* b = std::get_if<bool>(&v)) lua_pushboolean(L, *b);
    else PushValue(L, value);
}

inline Value ToValueFast(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNIL: return {};
        case LUA_TBOOLEAN: return Value(lua_toboolean(L, index) != 0);
        case LUA_TNUMBER: return Value(static_cast<double>(lua_tonumber(L, index)));
        default: return ToValue(L, index);
    }
}

}  // namespace lua::detail
