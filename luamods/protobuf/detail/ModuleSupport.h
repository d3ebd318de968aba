#pragma once
// What the objects of protobuf.c share: the entry that every module function runs in, the userdata
// boxes that hold the objects, and the checks of arguments. The checks throw ScriptFault, so they are
// called only inside an Entry, which turns the exception into a Lua error once no C++ object is alive.

#include <google/protobuf/descriptor.h>
#include <lua.hpp>

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace luamods::protobufc::detail {

// A failure inside a module function; Entry turns it into a Lua error once no C++ object is alive.
struct ScriptFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs `Body`, turning a C++ exception into a Lua error after the exception and every local are gone.
template <int (*Body)(lua_State*)>
int Entry(lua_State* L) {
    {
        std::string message;
        try {
            return Body(L);
        } catch (const std::bad_alloc&) {
            message = "protobuf.c: out of memory";
        } catch (const std::exception& e) {
            message = e.what();
        }
        lua_pushlstring(L, message.data(), message.size());
    }
    return lua_error(L);
}

// "bad argument #<index> ", the start of every argument error.
std::string Argument(int index);

template <class T>
T* PushBox(lua_State* L, const char* meta, T value) {
    T* box = new (lua_newuserdata(L, sizeof(T))) T(std::move(value));
    luaL_getmetatable(L, meta);
    lua_setmetatable(L, -2);
    return box;
}

template <class T>
T& BoxArg(lua_State* L, int index, const char* meta, const char* what) {
    void* data = lua_touserdata(L, index);
    if (data && lua_type(L, index) == LUA_TUSERDATA && lua_getmetatable(L, index)) {
        luaL_getmetatable(L, meta);
        const bool same = lua_rawequal(L, -1, -2);
        lua_pop(L, 2);
        if (same) return *static_cast<T*>(data);
    }
    throw ScriptFault(Argument(index) + "(" + what + " expected, got " + luaL_typename(L, index) + ")");
}

template <class T>
int Collect(lua_State* L) {
    static_cast<T*>(lua_touserdata(L, 1))->~T();
    return 0;
}

// Makes the metatable `meta` of a kind of box, collected by `collect`, and adds the kind's `functions`
// to the module table on top of the stack.
void RegisterKind(lua_State* L, const char* meta, lua_CFunction collect, const luaL_Reg* functions);

std::string_view StringArg(lua_State* L, int index, const char* what);
// A whole number argument within [low, high].
double WholeArg(lua_State* L, int index, const char* what, double low, double high);
int OptionalIndexArg(lua_State* L, int index);
// The bytes of a message: a string (its first `length` bytes when a length follows), or a buffer
// pointer (light userdata) with its length, as `_wmessage_buffer` gives them.
std::string_view BufferArg(lua_State* L, int index);
const google::protobuf::FieldDescriptor* FieldArg(lua_State* L, int index, const google::protobuf::Descriptor* type);
// "the field <full name> (<type>)", for messages about a field.
std::string Describe(const google::protobuf::FieldDescriptor* field);

}  // namespace luamods::protobufc::detail
