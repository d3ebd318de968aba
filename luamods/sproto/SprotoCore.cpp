#include "luamods/sproto/SprotoCore.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdint>
#include <exception>
#include <string>

#include "luamods/sproto/Decoder.h"
#include "luamods/sproto/Encoder.h"
#include "luamods/sproto/SchemaRegistry.h"
#include "luamods/sproto/ZeroPacking.h"

namespace {

using sproto::Schema;
using sproto::SchemaRegistry;

struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    int next;  // the first argument after the bytes
};

// The bytes at `index`: a string, or a pointer followed by its size.
Bytes CheckBytes(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TLIGHTUSERDATA) {
        const void* p = lua_touserdata(L, index);
        const lua_Number size = luaL_checknumber(L, index + 1);
        if (!(size >= 0 && size <= 0x7fffffff)) luaL_argerror(L, index + 1, "invalid size");
        if (!p && size > 0) luaL_argerror(L, index, "null pointer");
        return {static_cast<const std::uint8_t*>(p), static_cast<std::size_t>(size), index + 2};
    }
    std::size_t size = 0;
    const char* s = luaL_checklstring(L, index, &size);
    return {reinterpret_cast<const std::uint8_t*>(s), size, index + 1};
}

const Schema& CheckSchema(lua_State* L, int index) {
    const void* p = lua_touserdata(L, index);
    if (lua_type(L, index) != LUA_TLIGHTUSERDATA || !SchemaRegistry::IsSchema(p))
        luaL_argerror(L, index, "not a live sproto schema");
    return *static_cast<const Schema*>(p);
}

// The type at `index`; nullptr for the null pointer that stands for an empty response.
const Schema::Type* CheckType(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TLIGHTUSERDATA) luaL_argerror(L, index, "not a sproto type");
    const void* p = lua_touserdata(L, index);
    if (p && !SchemaRegistry::IsType(p)) luaL_argerror(L, index, "not a live sproto type (was its schema deleted?)");
    return static_cast<const Schema::Type*>(p);
}

void PushType(lua_State* L, const Schema::Type* type) {
    if (type) lua_pushlightuserdata(L, const_cast<Schema::Type*>(type));
    else lua_pushnil(L);
}

// Reads the schema into `error` on failure; kept apart so that no string is alive when the error is raised.
const Schema* ReadSchema(const Bytes& bin, char* error, std::size_t errorSize) {
    std::string message;
    auto schema = Schema::Read(bin.data, bin.size, message);
    if (!schema) {
        std::snprintf(error, errorSize, "%s", message.c_str());
        return nullptr;
    }
    try {
        return SchemaRegistry::Add(std::move(schema));
    } catch (const std::exception&) {
        std::snprintf(error, errorSize, "out of memory");
        return nullptr;
    }
}

int NewProto(lua_State* L) {
    const Bytes bin = CheckBytes(L, 1);
    char error[256];
    const Schema* schema = ReadSchema(bin, error, sizeof error);
    if (!schema) return luaL_error(L, "sproto: invalid schema: %s", error);
    lua_pushlightuserdata(L, const_cast<Schema*>(schema));
    return 1;
}

int DeleteProto(lua_State* L) {
    if (lua_type(L, 1) != LUA_TLIGHTUSERDATA || !SchemaRegistry::Delete(lua_touserdata(L, 1)))
        luaL_argerror(L, 1, "not a live sproto schema");
    return 0;
}

int DumpProto(lua_State* L) {
    const Schema& schema = CheckSchema(L, 1);
    const std::string text = schema.Dump();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return 0;
}

int SaveProto(lua_State* L) {
    const Schema& schema = CheckSchema(L, 1);
    const int slot = static_cast<int>(luaL_checkinteger(L, 2));
    if (!SchemaRegistry::Save(&schema, slot))
        luaL_argerror(L, 2, "slot out of range (0 to 15)");
    return 0;
}

int LoadProto(lua_State* L) {
    const int slot = static_cast<int>(luaL_checkinteger(L, 1));
    if (slot < 0 || slot >= SchemaRegistry::kSlots) luaL_argerror(L, 1, "slot out of range (0 to 15)");
    const Schema* schema = SchemaRegistry::Load(slot);
    if (!schema) return luaL_error(L, "sproto: no schema saved in slot %d", slot);
    lua_pushlightuserdata(L, const_cast<Schema*>(schema));
    return 1;
}

int QueryType(lua_State* L) {
    const Schema& schema = CheckSchema(L, 1);
    std::size_t size = 0;
    const char* name = luaL_checklstring(L, 2, &size);
    PushType(L, schema.FindType(std::string_view(name, size)));
    return 1;
}

int Protocol(lua_State* L) {
    const Schema& schema = CheckSchema(L, 1);
    const Schema::Protocol* p = nullptr;
    if (lua_type(L, 2) == LUA_TNUMBER) {
        const lua_Number tag = lua_tonumber(L, 2);
        if (tag >= 0 && tag <= 0xffffffffu && tag == static_cast<lua_Number>(static_cast<std::uint32_t>(tag)))
            p = schema.FindProtocol(static_cast<std::uint32_t>(tag));
        if (!p) return 0;
        lua_pushlstring(L, p->name.data(), p->name.size());
    } else {
        std::size_t size = 0;
        const char* name = luaL_checklstring(L, 2, &size);
        p = schema.FindProtocol(std::string_view(name, size));
        if (!p) return 0;
        lua_pushnumber(L, p->tag);
    }
    PushType(L, p->request);
    if (!p->response && p->confirm) lua_pushlightuserdata(L, nullptr);
    else PushType(L, p->response);
    return 3;
}

int Encode(lua_State* L) {
    const Schema::Type* type = CheckType(L, 1);
    if (!type) {  // the empty response of a "response nil" protocol, whatever the responder gives
        lua_pushliteral(L, "");
        return 1;
    }
    luaL_checktype(L, 2, LUA_TTABLE);
    sproto::Encoder::Encode(L, *type, 2);
    return 1;
}

int Decode(lua_State* L) {
    const Schema::Type* type = CheckType(L, 1);
    const Bytes message = CheckBytes(L, 2);
    if (!type) {
        lua_pushnil(L);
        lua_pushinteger(L, 0);
        return 2;
    }
    if (lua_istable(L, message.next)) lua_pushvalue(L, message.next);
    else lua_createtable(L, 0, static_cast<int>(type->fields.size()));
    const int table = lua_gettop(L);
    const std::size_t used = sproto::Decoder::Decode(L, *type, message.data, message.size, table);
    lua_settop(L, table);
    lua_pushnumber(L, static_cast<lua_Number>(used));
    return 2;
}

int Default(lua_State* L) {
    const Schema::Type* type = CheckType(L, 1);
    if (!type) return 0;
    sproto::Decoder::PushDefaults(L, *type);
    return 1;
}

int Pack(lua_State* L) {
    const Bytes message = CheckBytes(L, 1);
    auto* out = static_cast<std::uint8_t*>(lua_newuserdata(L, sproto::ZeroPacking::PackedBound(message.size)));
    const std::size_t size = sproto::ZeroPacking::Pack(message.data, message.size, out);
    lua_pushlstring(L, reinterpret_cast<const char*>(out), size);
    return 1;
}

int Unpack(lua_State* L) {
    const Bytes message = CheckBytes(L, 1);
    const auto size = sproto::ZeroPacking::UnpackedSize(message.data, message.size);
    if (!size) return luaL_error(L, "sproto: cannot unpack: the packed message is truncated");
    auto* out = static_cast<std::uint8_t*>(lua_newuserdata(L, *size));
    sproto::ZeroPacking::Unpack(message.data, message.size, out);
    lua_pushlstring(L, reinterpret_cast<const char*>(out), *size);
    return 1;
}

constexpr luaL_Reg kFunctions[] = {
    {"newproto", NewProto},   {"deleteproto", DeleteProto}, {"dumpproto", DumpProto}, {"saveproto", SaveProto},
    {"loadproto", LoadProto}, {"querytype", QueryType},     {"protocol", Protocol},   {"encode", Encode},
    {"decode", Decode},       {"default", Default},         {"pack", Pack},           {"unpack", Unpack},
    {nullptr, nullptr},
};

}  // namespace

extern "C" int luaopen_sproto_core(lua_State* L) {
    lua_createtable(L, 0, static_cast<int>(sizeof kFunctions / sizeof kFunctions[0]) - 1);
    luaL_register(L, nullptr, kFunctions);
    return 1;
}
