#include "runtime/detail/Protected.h"

#include <string>

#include "engine/Debug.h"

namespace lua::detail {

namespace {

char kTracebackKey = 0;

int GetTable(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}

int Absolute(lua_State* L, int index) { return index < 0 ? lua_gettop(L) + index + 1 : index; }

bool HasMetaField(lua_State* L, int index, const char* field) {
    index = Absolute(L, index);
    if (!lua_getmetatable(L, index)) return false;
    lua_pushstring(L, field);
    lua_rawget(L, -2);
    const bool present = !lua_isnil(L, -1);
    lua_pop(L, 2);
    return present;
}

bool IsCallable(lua_State* L, int index) {
    const int type = lua_type(L, index);
    if (type == LUA_TFUNCTION) return true;
    return (type == LUA_TTABLE || type == LUA_TUSERDATA) && HasMetaField(L, index, "__call");
}

// Replaces the container and key on top with container[key]: nil when absent or when an __index
// metamethod fails.
void GetField(lua_State* L, int handlerIndex, std::string_view name) {
    if (lua_istable(L, -2)) {
        lua_pushvalue(L, -1);
        lua_rawget(L, -3);
        if (!lua_isnil(L, -1) || !HasMetaField(L, -3, "__index")) {
            lua_replace(L, -3);
            lua_pop(L, 1);
            return;
        }
        lua_pop(L, 1);
    } else if (lua_type(L, -2) != LUA_TUSERDATA || !HasMetaField(L, -2, "__index")) {
        lua_pop(L, 2);
        lua_pushnil(L);
        return;
    }
    lua_pushcfunction(L, GetTable);
    lua_insert(L, -3);
    if (const int status = lua_pcall(L, 2, 1, handlerIndex); status != 0) {
        ScriptError error = TakeError(L, status);
        lua_pop(L, 1);
        lua_pushnil(L);
        engine::Debug::LogWarning("lookup of '" + std::string(name) + "' failed: " + error.message());
    }
}

}  // namespace

int TracebackHandler(lua_State* L) {
    if (!lua_isstring(L, 1)) {
        if (!luaL_callmeta(L, 1, "__tostring") || !lua_isstring(L, -1))
            lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        lua_replace(L, 1);
    }
    lua_settop(L, 1);
    lua_pushlightuserdata(L, &kTracebackKey);
    luaL_traceback(L, L, nullptr, 1);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return 1;
}

ScriptError TakeError(lua_State* L, int status) {
    std::string message;
    if (const char* text = lua_tostring(L, -1)) message.assign(text, lua_objlen(L, -1));
    else message = "(error object is a " + std::string(luaL_typename(L, -1)) + " value)";

    lua_pushlightuserdata(L, &kTracebackKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    std::string traceback;
    if (const char* text = lua_tostring(L, -1)) traceback = text;
    lua_pop(L, 1);
    lua_pushlightuserdata(L, &kTracebackKey);
    lua_pushnil(L);
    lua_rawset(L, LUA_REGISTRYINDEX);

    ScriptError::Kind kind = ScriptError::Kind::Runtime;
    if (status == LUA_ERRSYNTAX) kind = ScriptError::Kind::Syntax;
    else if (status == LUA_ERRMEM) kind = ScriptError::Kind::Memory;
    return ScriptError(kind, message, std::move(traceback));
}

bool PushDotted(lua_State* L, int handlerIndex, std::string_view name) {
    if (name.empty()) return false;
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    std::size_t start = 0;
    while (true) {
        const auto dot = name.find('.', start);
        const auto segment = name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (segment.empty()) {
            lua_pop(L, 1);
            return false;
        }
        lua_pushlstring(L, segment.data(), segment.size());
        GetField(L, handlerIndex, name);
        if (dot == std::string_view::npos) break;
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            return false;
        }
        start = dot + 1;
    }
    if (IsCallable(L, -1)) return true;
    lua_pop(L, 1);
    return false;
}

}  // namespace lua::detail
