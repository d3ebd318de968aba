// Script bindings of the script host and the scripts' entry to the host.

#include <lua.hpp>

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
// that it can hand back the table the binder made.
int GetType(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    bool known = false;
    try {
        known = LuaHelper::IsHostType(name);
    } catch (...) {
        known = false;
    }
    if (!known) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    std::string path = name;
    std::size_t start = 0;
    while (true) {
        const auto dot = path.find('.', start);
        const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        lua_getfield(L, -1, part.c_str());
        lua_remove(L, -2);
        if (dot == std::string::npos || !lua_istable(L, -1)) break;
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
