#include "runtime/CModules.h"

#include <lua.hpp>

#include <array>
#include <utility>

#include "luamods/sproto/SprotoCore.h"

// The Debian builds of lua-cjson, LuaSocket and LPeg; their lua_* references resolve to LuaJIT.
extern "C" {
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
int luaopen_socket_core(lua_State* L);
int luaopen_mime_core(lua_State* L);
int luaopen_lpeg(lua_State* L);
}

#include "luamods/protobuf/ProtobufCModule.h"

namespace lua {

namespace {

constexpr std::pair<std::string_view, CFunction> kModules[] = {
    {"cjson", &luaopen_cjson},
    {"cjson.safe", &luaopen_cjson_safe},
    {"socket.core", &luaopen_socket_core},
    {"mime.core", &luaopen_mime_core},
    {"lpeg", &luaopen_lpeg},
    {"bit", &luaopen_bit},
    {"sproto.core", &luaopen_sproto_core},
    {"protobuf.c", &luaopen_protobuf_c},
};

}  // namespace

CFunction CModules::Find(std::string_view name) {
    for (const auto& [moduleName, open] : kModules)
        if (moduleName == name) return open;
    return nullptr;
}

std::vector<std::string> CModules::Names() {
    std::vector<std::string> names;
    for (const auto& entry : kModules) names.emplace_back(entry.first);
    return names;
}

}  // namespace lua
