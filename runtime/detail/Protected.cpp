#include "runtime/detail/Protected.h"

#include <cstring>
#include <string>

#include "engine/core/Debug.h"
#include "runtime/detail/Runtime.h"

namespace lua::detail {

namespace {

char kTracebackKey = 0;

int GetTable(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}

int Absolute(lua_State* L, int index) { return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index; }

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
    try {
        ProtectedCall(L, handlerIndex, 2, 1);
    } catch (const ScriptError& error) {
        if (error.IsInterruption()) throw;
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

void KeepTraceback(lua_State* L, lua_State* thread) {
    lua_pushlightuserdata(L, &kTracebackKey);
    luaL_traceback(L, thread, nullptr, 0);
    lua_rawset(L, LUA_REGISTRYINDEX);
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

    if (const CallWatch& watch = Runtime::From(L).watch(); watch.Interrupted())
        return ScriptError(ScriptError::Kind::Interrupted, watch.message(), std::move(traceback));
    ScriptError::Kind kind = ScriptError::Kind::Runtime;
    if (status == LUA_ERRSYNTAX) kind = ScriptError::Kind::Syntax;
    else if (status == LUA_ERRMEM) kind = ScriptError::Kind::Memory;
    return ScriptError(kind, message, std::move(traceback));
}

int PushDotted(lua_State* L, int handlerIndex, std::string_view name) {
    const int top = lua_gettop(L);
    // The common "Module.function" of the call bridge: two raw lookups in plain tables. Anything else
    // (more segments, a miss, a metamethod on the way) takes the general path.
    if (const auto dot = name.find('.'); dot != std::string_view::npos && dot > 0 && dot + 1 < name.size() &&
                                         name.find('.', dot + 1) == std::string_view::npos) {
        lua_pushlstring(L, name.data(), dot);
        lua_rawget(L, LUA_GLOBALSINDEX);
        if (lua_type(L, -1) == LUA_TTABLE) {
            lua_pushlstring(L, name.data() + dot + 1, name.size() - dot - 1);
            lua_rawget(L, -2);
            if (lua_type(L, -1) == LUA_TFUNCTION) return top + 2;
        }
        lua_settop(L, top);
    }
    return PushDottedGeneral(L, handlerIndex, name);
}

int PushDottedGeneral(lua_State* L, int handlerIndex, std::string_view name) {
    const int top = lua_gettop(L);
    int depth = 0;  // values pushed
    const char* p = name.data();
    const char* const end = p + name.size();
    bool inGlobals = true;
    int type = LUA_TTABLE;
    while (true) {
        const char* segmentEnd = p;
        while (segmentEnd != end && *segmentEnd != '.') ++segmentEnd;
        if (segmentEnd == p || type == LUA_TNIL) break;  // an empty segment, or nothing to look into
        const auto length = static_cast<std::size_t>(segmentEnd - p);
        const int container = inGlobals ? LUA_GLOBALSINDEX : top + depth;
        // Raw access first; the containers stay on the stack below the value (the caller restores it).
        // An __index metamethod (or a userdata) is consulted the protected way.
        ++depth;
        if (type == LUA_TTABLE) {
            lua_pushlstring(L, p, length);
            lua_rawget(L, container);
            type = lua_type(L, -1);
            if (type == LUA_TNIL && HasMetaField(L, container, "__index")) {
                lua_pop(L, 1);
                lua_pushvalue(L, container);
                lua_pushlstring(L, p, length);
                GetField(L, handlerIndex, name);
                type = lua_type(L, -1);
            }
        } else {
            lua_pushvalue(L, container);
            lua_pushlstring(L, p, length);
            GetField(L, handlerIndex, name);
            type = lua_type(L, -1);
        }
        inGlobals = false;
        if (segmentEnd == end) {
            if (type == LUA_TFUNCTION || IsCallable(L, -1)) return top + depth;
            break;
        }
        p = segmentEnd + 1;
        if (p == end) break;  // a trailing dot
    }
    lua_settop(L, top);
    return 0;
}

}  // namespace lua::detail
