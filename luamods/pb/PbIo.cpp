#include "luamods/pb/PbIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "luamods/pb/detail/LowLevel.h"

namespace luamods::pb {

namespace {

using detail::ToData;

int IoResult(lua_State* L, bool ok, const char* what) {
    if (ok) {
        lua_pushboolean(L, 1);
        return 1;
    }
    lua_pushnil(L);
    lua_pushfstring(L, "%s: %s", what, std::strerror(errno));
    return 2;
}

int IoRead(lua_State* L) {
    const char* path = luaL_optstring(L, 1, nullptr);
    FILE* file = path ? std::fopen(path, "rb") : stdin;
    if (!file) return IoResult(L, false, path);
    const bool read = detail::PushFileContents(L, file);
    if (path) std::fclose(file);
    if (!read) return IoResult(L, false, path ? path : "stdin");
    return 1;
}

bool WriteAll(lua_State* L, FILE* file, int first) {
    for (int i = first; i <= lua_gettop(L); ++i) {
        std::string_view data;
        if (!ToData(L, i, data)) {
            std::size_t n = 0;
            const char* s = luaL_checklstring(L, i, &n);
            data = std::string_view(s, n);
        }
        if (std::fwrite(data.data(), 1, data.size(), file) != data.size()) return false;
    }
    return true;
}

int IoWrite(lua_State* L) {
    const bool ok = WriteAll(L, stdout, 1) && std::fflush(stdout) == 0;
    return IoResult(L, ok, "stdout");
}

int IoDump(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    for (int i = 2; i <= lua_gettop(L); ++i) {
        std::string_view data;
        if (lua_type(L, i) != LUA_TNUMBER && !ToData(L, i, data))
            return luaL_argerror(L, i, "string expected");
    }
    FILE* file = std::fopen(path, "wb");
    if (!file) return IoResult(L, false, path);
    bool ok = WriteAll(L, file, 2);
    ok = (std::fclose(file) == 0) && ok;
    return IoResult(L, ok, path);
}

}  // namespace

int PbIo::Open(lua_State* L) {
    static constexpr luaL_Reg kFunctions[] = {{"read", IoRead}, {"write", IoWrite}, {"dump", IoDump}, {nullptr, nullptr}};
    detail::PushFunctions(L, kFunctions);
    return 1;
}

}  // namespace luamods::pb
