#pragma once
// The JIT-compiled path of pb.encode: for each message type a Lua encoder is generated from the
// schema, which LuaJIT compiles together with the calling script, so that reading the table costs no
// C API call. It writes only well-typed values of plain messages; anything else (a value of another
// type, a 64-bit value past 2^53, a message deeper than the limit, hooks or non-default encode
// options) makes it give up, and the C encoder does the whole message, with its errors.

struct lua_State;

namespace luamods::pb {

// Replaces encode in the module table at `moduleIndex` (and wraps what changes types or options);
// `internalsIndex` is a table with the C encode and the schema description `meta`.
void InstallFastPath(lua_State* L, int moduleIndex, int internalsIndex);

}  // namespace luamods::pb
