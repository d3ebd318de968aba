#pragma once
// The metamethods of host objects and class tables (defined in Dispatch.cpp beside the call boundary).
// The class tables (ClassTables.cpp) install them; their upvalues are given with each.

#include <lua.hpp>

namespace lua::detail {

// Instance metatables (their __index is a Lua function, see ClassTables.cpp). __newindex upvalues:
// setters, the class.
int InstanceNewIndex(lua_State* L);
// Shared by every instance metatable (no upvalues): Lua 5.1 calls __eq only when both operands have
// the same one.
int GcBox(lua_State* L);
int BoxEq(lua_State* L);
int BoxToString(lua_State* L);

// Class-table metatables. Upvalues: the static getters (or setters), the class; __tostring: the class.
// Static accessors are light userdata in their tables, run by CallAccessor.
int StaticIndex(lua_State* L);
int StaticNewIndex(lua_State* L);
int ClassToString(lua_State* L);

}  // namespace lua::detail
