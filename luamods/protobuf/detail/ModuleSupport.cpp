#include "luamods/protobuf/detail/ModuleSupport.h"

#include <cmath>

#include "luamods/protobuf/SchemaEnvironment.h"

namespace luamods::protobufc::detail {

namespace gp = google::protobuf;

std::string Argument(int index) { return "bad argument #" + std::to_string(index) + " "; }

std::string_view StringArg(lua_State* L, int index, const char* what) {
    if (lua_type(L, index) != LUA_TSTRING && lua_type(L, index) != LUA_TNUMBER)
        throw ScriptFault(Argument(index) + "(" + what + " expected, got " + luaL_typename(L, index) + ")");
    std::size_t size = 0;
    const char* text = lua_tolstring(L, index, &size);
    return {text, size};
}

double WholeArg(lua_State* L, int index, const char* what, double low, double high) {
    if (lua_type(L, index) != LUA_TNUMBER)
        throw ScriptFault(Argument(index) + "(" + what + " expected, got " + luaL_typename(L, index) + ")");
    const double value = lua_tonumber(L, index);
    if (value != std::floor(value) || value < low || value > high)
        throw ScriptFault(Argument(index) + "(" + what + " " + std::to_string(value) + " is not a whole number in range)");
    return value;
}

int OptionalIndexArg(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return 0;
    return static_cast<int>(WholeArg(L, index, "index", -2147483648.0, 2147483647.0));
}

std::string_view BufferArg(lua_State* L, int index) {
    const int type = lua_type(L, index);
    if (type == LUA_TSTRING) {
        std::size_t size = 0;
        const char* data = lua_tolstring(L, index, &size);
        if (!lua_isnoneornil(L, index + 1)) {
            const double length = WholeArg(L, index + 1, "length", 0, 1e18);
            if (length > static_cast<double>(size))
                throw ScriptFault(Argument(index + 1) + "(length " + std::to_string(static_cast<long long>(length)) +
                                  " is longer than the buffer of " + std::to_string(size) + " bytes)");
            size = static_cast<std::size_t>(length);
        }
        return {data, size};
    }
    if (type == LUA_TLIGHTUSERDATA) {
        const double length = WholeArg(L, index + 1, "length of the buffer", 0, 1e18);
        if (length > static_cast<double>(SchemaEnvironment::kMaxMessageBytes))
            throw ScriptFault(Argument(index + 1) + "(a buffer of " + std::to_string(static_cast<long long>(length)) +
                              " bytes is longer than the limit of " +
                              std::to_string(SchemaEnvironment::kMaxMessageBytes) + " bytes)");
        const char* data = static_cast<const char*>(lua_touserdata(L, index));
        if (!data && length > 0) throw ScriptFault(Argument(index) + "(null buffer)");
        return {data ? data : "", static_cast<std::size_t>(length)};
    }
    throw ScriptFault(Argument(index) + "(string or buffer expected, got " + luaL_typename(L, index) + ")");
}

const gp::FieldDescriptor* FieldArg(lua_State* L, int index, const gp::Descriptor* type) {
    const auto name = StringArg(L, index, "field name");
    const auto* field = type->FindFieldByName(std::string(name));
    if (!field) throw ScriptFault("the message " + type->full_name() + " has no field '" + std::string(name) + "'");
    return field;
}

std::string Describe(const gp::FieldDescriptor* field) {
    return "the field " + field->full_name() + " (" + field->type_name() + ")";
}

void RegisterKind(lua_State* L, const char* meta, lua_CFunction collect, const luaL_Reg* functions) {
    luaL_newmetatable(L, meta);
    lua_pushcfunction(L, collect);
    lua_setfield(L, -2, "__gc");
    lua_pushstring(L, meta);  // scripts see the kind of object but cannot reach __gc
    lua_setfield(L, -2, "__metatable");
    lua_pop(L, 1);
    luaL_register(L, nullptr, functions);
}

}  // namespace luamods::protobufc::detail
