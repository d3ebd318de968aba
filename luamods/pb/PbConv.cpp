#include "luamods/pb/PbConv.h"

#include <cstdint>
#include <cstring>

#include "luamods/pb/detail/LowLevel.h"

namespace luamods::pb {

namespace {

using detail::CheckInteger;
using detail::PushWide;
using detail::UnZigZag64;
using detail::ZigZag32;
using detail::ZigZag64;

int EncodeInt32(lua_State* L) {
    lua_pushnumber(L, static_cast<std::uint32_t>(CheckInteger(L, 1)));
    return 1;
}
int DecodeInt32(lua_State* L) {
    lua_pushnumber(L, static_cast<std::int32_t>(static_cast<std::uint32_t>(CheckInteger(L, 1))));
    return 1;
}
int EncodeSInt32(lua_State* L) {
    lua_pushnumber(L, ZigZag32(static_cast<std::int32_t>(CheckInteger(L, 1))));
    return 1;
}
int DecodeSInt32(lua_State* L) {
    lua_pushnumber(L, static_cast<std::int32_t>(UnZigZag64(static_cast<std::uint32_t>(CheckInteger(L, 1)))));
    return 1;
}
int EncodeSInt64(lua_State* L) {
    PushWide(L, ZigZag64(CheckInteger(L, 1)), false);
    return 1;
}
int DecodeSInt64(lua_State* L) {
    PushWide(L, static_cast<std::uint64_t>(UnZigZag64(static_cast<std::uint64_t>(CheckInteger(L, 1)))), true);
    return 1;
}
int EncodeFloat(lua_State* L) {
    const float f = static_cast<float>(luaL_checknumber(L, 1));
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    lua_pushnumber(L, bits);
    return 1;
}
int DecodeFloat(lua_State* L) {
    const auto bits = static_cast<std::uint32_t>(CheckInteger(L, 1));
    float f;
    std::memcpy(&f, &bits, 4);
    lua_pushnumber(L, f);
    return 1;
}
int EncodeDouble(lua_State* L) {
    const double d = luaL_checknumber(L, 1);
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    PushWide(L, bits, false);
    return 1;
}
int DecodeDouble(lua_State* L) {
    const auto bits = static_cast<std::uint64_t>(CheckInteger(L, 1));
    double d;
    std::memcpy(&d, &bits, 8);
    lua_pushnumber(L, d);
    return 1;
}

}  // namespace

int PbConv::Open(lua_State* L) {
    static constexpr luaL_Reg kFunctions[] = {
        {"encode_int32", EncodeInt32}, {"decode_int32", DecodeInt32}, {"encode_uint32", EncodeInt32},
        {"decode_uint32", EncodeInt32}, {"encode_sint32", EncodeSInt32}, {"decode_sint32", DecodeSInt32},
        {"encode_sint64", EncodeSInt64}, {"decode_sint64", DecodeSInt64}, {"encode_float", EncodeFloat},
        {"decode_float", DecodeFloat}, {"encode_double", EncodeDouble}, {"decode_double", DecodeDouble},
        {nullptr, nullptr}};
    detail::PushFunctions(L, kFunctions);
    return 1;
}

}  // namespace luamods::pb
