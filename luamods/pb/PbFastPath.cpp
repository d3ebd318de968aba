#include "luamods/pb/PbFastPath.h"

#include <lua.hpp>

#include <string_view>

#include "luamods/pb/detail/EmbeddedScripts.h"

namespace luamods::pb {

namespace {

// The program in PbFastPath.lua, called with (module, internals).
std::string_view FastPathProgram() {
    for (const auto& script : detail::EmbeddedScripts())
        if (script.path == "pb/PbFastPath.lua") return script.text;
    return {};
}

}  // namespace

void InstallFastPath(lua_State* L, int moduleIndex, int internalsIndex) {
    const std::string_view program = FastPathProgram();
    if (program.empty()) luaL_error(L, "pb: the fast path program is not built in");
    if (luaL_loadbuffer(L, program.data(), program.size(), "=pb") != 0) lua_error(L);
    lua_pushvalue(L, moduleIndex);
    lua_pushvalue(L, internalsIndex);
    lua_call(L, 2, 0);
}

}  // namespace luamods::pb
