#pragma once
// What the helper modules of "pb" (PbBuffer, PbSlice, PbConv, PbIo) share, and the way pb.encode and
// pb.decode take their objects as arguments.

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "luamods/pb/PbOptions.h"

namespace luamods::pb::detail {

// The most nested slice views, and the most nested parentheses of a pack format.
constexpr int kMaxLevels = 100;

inline std::uint32_t ZigZag32(std::int32_t v) { return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31); }
inline std::uint64_t ZigZag64(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
inline std::int64_t UnZigZag64(std::uint64_t v) { return static_cast<std::int64_t>((v >> 1) ^ (~(v & 1) + 1)); }

// An integer argument (PbCodec::ToInteger); anything else is an argument error.
std::int64_t CheckInteger(lua_State* L, int index);
// The int64 option of pb.option, which the helper modules follow too; kept in the registry under this key.
inline constexpr const char* kInt64ModeKey = "luamods.pb.int64";
void SetInt64Mode(lua_State* L, PbOptions::Int64 mode);
// A value as wide as 64 bits, as the int64 option says: a number while it fits 32 bits, else a number,
// a '#' string or a '#0x' string.
void PushWide(lua_State* L, std::uint64_t v, bool isSigned);
// The 0-based range [from, to) of arguments i and j (1-based, inclusive, negative from the end).
void Range(lua_State* L, int index, std::size_t size, std::size_t& from, std::size_t& to);

// The bytes of a string, a buffer or the current view of a slice at `index`; false for anything else.
bool ToData(lua_State* L, int index, std::string_view& data);
// Hexadecimal digits of `data`, two a byte, separated by spaces.
void PushHex(lua_State* L, std::string_view data);

// Pushes the rest of `file` as a string. False when reading failed: the stack then holds pieces of
// what was read, and the caller returns its results above them or raises an error.
bool PushFileContents(lua_State* L, std::FILE* file);

// Pushes the module table of a userdata type: its metatable `type`, holding `methods` and `new`, and
// callable to make an object, as `create` does.
void NewClass(lua_State* L, const char* type, const luaL_Reg* methods, lua_CFunction create);
// Pushes a module table of plain functions.
void PushFunctions(lua_State* L, const luaL_Reg* functions);

}  // namespace luamods::pb::detail
