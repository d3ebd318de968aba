// Script bindings of the script host and the scripts' entry to the host.

#include <lua.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/GameManager.h"
#include "engine/Canvas.h"
#include "runtime/Binder.h"
#include "runtime/Convert.h"
#include "script/HostBindings.h"
#include "script/LuaHelper.h"
#include "script/LuaManager.h"

namespace Thistlecombe {

namespace {

// LuaHelper.GetType(classname): the class table of a host class, or nil. Reads its own arguments so
// that it can hand back the table the binder made. Errors are thrown, never raised with lua_error, and
// the lookups are raw, so no metamethod can raise one past this frame.
int GetType(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING)
        throw std::invalid_argument("bad argument #1 to 'GetType' (string expected)");
    std::size_t length = 0;
    const char* text = lua_tolstring(L, 1, &length);
    const std::string_view name(text, length);
    if (!LuaHelper::IsHostType(std::string(name))) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    std::size_t start = 0;
    while (true) {
        const auto dot = name.find('.', start);
        const auto part = name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        lua_pushlstring(L, part.data(), part.size());
        lua_rawget(L, -2);
        lua_remove(L, -2);
        if (dot == std::string_view::npos || !lua_istable(L, -1)) break;
        start = dot + 1;
    }
    return 1;
}

}  // namespace

void BindScriptClasses(lua::Binder& b) {
    b.Class<LuaManager>("Thistlecombe.LuaManager")
        .Base<engine::Behaviour>()
        .Method("InitStart", &LuaManager::InitStart)
        .Method("DoFile", &LuaManager::DoFile, {"filename"})
        .Method("CallFunction",
                [](LuaManager& m, const std::string& funcName, std::optional<std::vector<lua::Value>> args) {
                    return m.CallFunction(funcName, args.value_or(std::vector<lua::Value>{}));
                },
                {"funcName", "args"})
        .Method("LuaGC", &LuaManager::LuaGC)
        .Method("Close", &LuaManager::Close);

    b.Class<LuaHelper>("Thistlecombe.LuaHelper")
        .Function("GetType", GetType)
        .StaticMethod("GetGameCanvas", &LuaHelper::GetGameCanvas)
        .StaticMethod("GetShareCanvas", &LuaHelper::GetShareCanvas)
        .StaticMethod("GetGameManager", &LuaHelper::GetGameManager);
}

}  // namespace Thistlecombe
