// Thistlecombe.LuaHelper: the scripts' entry to the host. The service accessors are bound beside each
// service's own binding; here are the type lookup and the canvases.

#include <lua.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/ui/Canvas.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/detail/Runtime.h"
#include "script/LuaHelper.h"

namespace Thistlecombe {

namespace {

// Pushes the value at the dotted global name, reading every table raw; nil where a part is missing.
void PushRawGlobal(lua_State* L, std::string_view name) {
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
}

int ReturnUpvalue(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    return 1;
}

// A description of a host class that has no binding: {FullName=, Name=, Namespace=}, shown by tostring
// as its full name.
void PushTypeDescription(lua_State* L, std::string_view fullName) {
    const auto dot = fullName.rfind('.');
    const std::string_view shortName = dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
    const std::string_view space = dot == std::string_view::npos ? std::string_view{} : fullName.substr(0, dot);
    lua_createtable(L, 0, 3);
    lua_pushlstring(L, fullName.data(), fullName.size());
    lua_setfield(L, -2, "FullName");
    lua_pushlstring(L, shortName.data(), shortName.size());
    lua_setfield(L, -2, "Name");
    lua_pushlstring(L, space.data(), space.size());
    lua_setfield(L, -2, "Namespace");
    lua_createtable(L, 0, 1);
    lua_pushlstring(L, fullName.data(), fullName.size());
    lua_pushcclosure(L, ReturnUpvalue, 1);
    lua_setfield(L, -2, "__tostring");
    lua_setmetatable(L, -2);
}

// LuaHelper.GetType(classname): the class table of a bound host class, a description of a host class
// without a binding, or nil. Errors are thrown, never raised with lua_error, and the lookups are raw,
// so no metamethod can raise one past this frame.
int GetType(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) throw std::invalid_argument("bad argument #1 to 'GetType' (string expected)");
    std::size_t length = 0;
    const char* text = lua_tolstring(L, 1, &length);
    const std::string_view name(text, length);
    const lua::BindRecord& record = lua::detail::Runtime::From(L).record;
    if (!LuaHelper::IsHostType(record, name)) lua_pushnil(L);
    else if (record.GetType(name)) PushRawGlobal(L, name);
    else PushTypeDescription(L, name);
    return 1;
}

void Bind(lua::Binder& b) {
    b.Class<LuaHelper>("Thistlecombe.LuaHelper")
        .Function("GetType", GetType)
        .Doc("The class table of a bound host class, a {FullName, Name, Namespace} description of a host class "
             "without a binding, or nil (engine classes and unknown names).",
             {{"...", "classname: the class's full name (\"Thistlecombe.Util\", \"Game\")"}})
        .StaticMethod("GetGameCanvas", &LuaHelper::GetGameCanvas)
        .Doc("The host's game canvas (\"Canvas_UI\"), or nil.")
        .StaticMethod("GetShareCanvas", &LuaHelper::GetShareCanvas)
        .Doc("The host's share canvas (\"Canvas_Share\"), or nil.");
}

const lua::BindingRegistrar registrar{"Thistlecombe.LuaHelper", Bind};

}  // namespace

}  // namespace Thistlecombe
