#include "luamods/pb/detail/LowLevel.h"

#include "luamods/pb/PbBuffer.h"
#include "luamods/pb/PbCodec.h"
#include "luamods/pb/PbOptions.h"
#include "luamods/pb/PbSlice.h"
#include "luamods/pb/WireBuffer.h"

namespace luamods::pb::detail {

std::int64_t CheckInteger(lua_State* L, int index) {
    std::int64_t v = 0;
    if (!PbCodec::ToInteger(L, index, v)) luaL_argerror(L, index, "integer expected");
    return v;
}

void SetInt64Mode(lua_State* L, PbOptions::Int64 mode) {
    lua_pushnumber(L, static_cast<lua_Number>(mode));
    lua_setfield(L, LUA_REGISTRYINDEX, kInt64ModeKey);
}

void PushWide(lua_State* L, std::uint64_t v, bool isSigned) {
    lua_getfield(L, LUA_REGISTRYINDEX, kInt64ModeKey);
    const auto mode = static_cast<PbOptions::Int64>(lua_tointeger(L, -1));  // 0, Number, when never set
    lua_pop(L, 1);
    PbCodec::PushInt64(L, mode, v, isSigned);
}

void Range(lua_State* L, int index, std::size_t size, std::size_t& from, std::size_t& to) {
    auto position = [&](int at, lua_Integer fallback) {
        lua_Integer v = luaL_optinteger(L, at, fallback);
        if (v < 0) v += static_cast<lua_Integer>(size) + 1;
        if (v < 0) v = 0;
        if (v > static_cast<lua_Integer>(size)) v = static_cast<lua_Integer>(size);
        return static_cast<std::size_t>(v);
    };
    std::size_t i = position(index, 1);
    const std::size_t j = position(index + 1, static_cast<lua_Integer>(size));
    if (i == 0) i = 1;
    from = i - 1;
    to = j < from ? from : j;
}

bool ToData(lua_State* L, int index, std::string_view& data) {
    const int type = lua_type(L, index);
    if (type == LUA_TSTRING) {
        std::size_t n = 0;
        const char* s = lua_tolstring(L, index, &n);
        data = std::string_view(s, n);
        return true;
    }
    if (type != LUA_TUSERDATA) return false;
    if (const WireBuffer* buffer = PbBuffer::To(L, index)) {
        data = buffer->View();
        return true;
    }
    return PbSlice::ToView(L, index, data);
}

void PushHex(lua_State* L, std::string_view data) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i) luaL_addchar(&b, ' ');
        const auto byte = static_cast<unsigned char>(data[i]);
        luaL_addchar(&b, kDigits[byte >> 4]);
        luaL_addchar(&b, kDigits[byte & 15]);
    }
    luaL_pushresult(&b);
}

bool PushFileContents(lua_State* L, std::FILE* file) {
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    char chunk[4096];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) luaL_addlstring(&b, chunk, n);
    if (std::ferror(file) != 0) return false;
    luaL_pushresult(&b);
    return true;
}

void NewClass(lua_State* L, const char* type, const luaL_Reg* methods, lua_CFunction create) {
    luaL_newmetatable(L, type);
    for (const luaL_Reg* m = methods; m->name; ++m) {
        lua_pushcfunction(L, m->func);
        lua_setfield(L, -2, m->name);
    }
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, create);
    lua_setfield(L, -2, "new");
    // The module table is the metatable; calling it makes an object too.
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, create);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
}

void PushFunctions(lua_State* L, const luaL_Reg* functions) {
    lua_newtable(L);
    for (const luaL_Reg* f = functions; f->name; ++f) {
        lua_pushcfunction(L, f->func);
        lua_setfield(L, -2, f->name);
    }
}

}  // namespace luamods::pb::detail
