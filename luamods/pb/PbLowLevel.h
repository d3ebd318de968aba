#pragma once
// The helper modules of "pb" that work on raw wire data: slices to read from, buffers to write to, the
// integer conversions and binary file access; and the way pb.encode / pb.decode take them as arguments.

#include <lua.hpp>

#include <string_view>

#include "luamods/pb/WireBuffer.h"

namespace luamods::pb {

int OpenSlice(lua_State* L);
int OpenBuffer(lua_State* L);
int OpenConv(lua_State* L);
int OpenIo(lua_State* L);

// The buffer at `index`, or nullptr when it is none.
WireBuffer* ToBuffer(lua_State* L, int index);
// Pushes a new, empty buffer and returns it.
WireBuffer* NewBuffer(lua_State* L);
// The bytes of a string, a buffer or the current view of a slice at `index`; false for anything else.
bool ToData(lua_State* L, int index, std::string_view& data);
// Hexadecimal digits of `data`, two a byte, separated by spaces.
void PushHex(lua_State* L, std::string_view data);

}  // namespace luamods::pb
