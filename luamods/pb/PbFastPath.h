#pragma once
// The JIT-compiled paths of pb.encode and pb.decode: for each message type a Lua encoder and decoder
// are generated from the schema, which LuaJIT compiles together with the calling script, so that
// reading or building the table costs no C API call.
// The encoder writes only well-typed values of plain messages; anything else (a value of another type,
// a 64-bit value past 2^53, a message deeper than the limit, hooks or non-default encode options)
// makes it give up, and the C encoder does the whole message, with its errors.
// The decoder reads strings, slices (their current view) and buffers into new tables or a given one
// (filled as the C decoder fills it), under the enum, int64 and default-value options (a decoder is
// made for each combination in use); anything else (bad data, a message deeper than its limit, a group,
// hooks, empty messages for absent ones) makes it give up before it touches the given table, and the C
// decoder reads the whole message, with its errors.
// A decoder reads the fields in the order encoders write them with no loop of its own; each loop (the
// elements of a packed field, the occurrences of a repeated field or a map, the general decoder's loop
// over the tags for fields in any other order) is a function of its own, which is run on the bytes of
// its first call until LuaJIT has compiled it, so that the traces through a decoder link to compiled
// loops instead of giving the decoder up.

struct lua_State;

namespace luamods::pb {

// Replaces encode and decode in the module table at `moduleIndex` (and wraps what changes types or options);
// `internalsIndex` is a table with the C encode, decode and defaults and the schema description `meta`.
void InstallFastPath(lua_State* L, int moduleIndex, int internalsIndex);

}  // namespace luamods::pb
