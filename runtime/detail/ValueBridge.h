#pragma once
// lua::Value to and from the Lua stack, by the same rules as the binder's conversions.

#include <lua.hpp>

#include "runtime/Value.h"

namespace lua::detail {

// Pushes one value. Throws (ScriptError of kind Host, or a binding error) for a value that cannot go to
// this state: a released function, one of another state, a copy of an unbound value type.
void PushValue(lua_State* L, const Value& value);

// The value at `index`. Numbers become Number; a table whose keys are exactly 1..n becomes an Array
// (so an empty table is an empty Array), any other table a Table of its string and number keys
// (numbers written as text); functions become Function; host objects Object; other userdata, threads
// and light userdata nil. Throws std::runtime_error for tables nested more than 32 deep (a cycle).
Value ToValue(lua_State* L, int index);

}  // namespace lua::detail
