#pragma once
// Room on the Lua stack before pushing: every conversion and host→Lua entry asks for its slots first.

#include <lua.hpp>

#include "runtime/ScriptError.h"

namespace lua::detail {

// Makes room for `slots` more values; throws lua::ScriptError of kind Host when the stack cannot grow.
inline void ReserveStack(lua_State* L, int slots) {
    if (!lua_checkstack(L, slots)) throw ScriptError(ScriptError::Kind::Host, "Lua stack overflow");
}

}  // namespace lua::detail
