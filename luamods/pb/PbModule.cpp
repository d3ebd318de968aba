#include "luamods/pb/PbModule.h"

#include <lua.hpp>

#include <cstdio>
#include <new>
#include <string>
#include <string_view>

#include "luamods/pb/PbBuffer.h"
#include "luamods/pb/PbCodec.h"
#include "luamods/pb/PbConv.h"
#include "luamods/pb/PbFastPath.h"
#include "luamods/pb/PbIo.h"
#include "luamods/pb/PbOptions.h"
#include "luamods/pb/PbSchema.h"
#include "luamods/pb/PbSlice.h"
#include "luamods/pb/WireBuffer.h"
#include "luamods/pb/detail/LowLevel.h"

namespace luamods::pb {

namespace {

constexpr const char* kStateType = "pb.State";
constexpr const char* kContextType = "pb.Context";
// The registry keys of the Lua state's default pb.State (State:setdefault, used under
// pb.unsafe.use("global")) and of the functions that make each opened module's fast path follow a
// change of the state in use.
constexpr const char* kDefaultStateKey = "luamods.pb.default";
constexpr const char* kResetsKey = "luamods.pb.resets";

// The options and the reusable output buffer, one per opened module (upvalue 1 of every function).
struct Context {
    PbOptions options;
    WireBuffer buffer;
};

// One database of types (a `pb.State`); its environment table holds the Lua side (PbCodec::Slot).
struct StateBox {
    PbSchema schema;
};

Context& GetContext(lua_State* L) { return *static_cast<Context*>(lua_touserdata(L, lua_upvalueindex(1))); }

int CollectState(lua_State* L) {
    static_cast<StateBox*>(lua_touserdata(L, 1))->~StateBox();
    return 0;
}

int CollectContext(lua_State* L) {
    static_cast<Context*>(lua_touserdata(L, 1))->~Context();
    return 0;
}

void NewEnvironment(lua_State* L) {
    lua_createtable(L, 5, 0);
    for (int slot = PbCodec::Names; slot <= PbCodec::EncodeHooks; ++slot) {
        lua_newtable(L);
        lua_rawseti(L, -2, slot);
    }
}

void PushNewState(lua_State* L) {
    void* memory = lua_newuserdata(L, sizeof(StateBox));
    new (memory) StateBox();
    luaL_getmetatable(L, kStateType);
    lua_setmetatable(L, -2);
    NewEnvironment(L);
    lua_setfenv(L, -2);
}

// Pushes the state in use and its environment above the arguments, which callers therefore read by the
// count they had on entry (or fix with lua_settop first); returns the state, `env` gets the environment's
// index. The state in use is the module's current one, or under pb.unsafe.use("global") the Lua state's
// default one; either is made when there is none.
StateBox& Current(lua_State* L, int& env) {
    lua_rawgeti(L, lua_upvalueindex(2), 2);
    const bool global = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    if (global) lua_getfield(L, LUA_REGISTRYINDEX, kDefaultStateKey);
    else lua_rawgeti(L, lua_upvalueindex(2), 1);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        PushNewState(L);
        lua_pushvalue(L, -1);
        if (global) lua_setfield(L, LUA_REGISTRYINDEX, kDefaultStateKey);
        else lua_rawseti(L, lua_upvalueindex(2), 1);
    }
    auto& state = *static_cast<StateBox*>(lua_touserdata(L, -1));
    lua_getfenv(L, -1);
    env = lua_gettop(L);
    return state;
}

const PbType& CheckType(lua_State* L, const PbSchema& schema, int index) {
    std::size_t n = 0;
    const char* name = luaL_checklstring(L, index, &n);
    const PbType* type = schema.Find(std::string_view(name, n));
    if (!type) luaL_error(L, "type '%s' does not exist", name);
    return *type;
}

const PbType& CheckMessage(lua_State* L, const PbSchema& schema, int index) {
    const PbType& type = CheckType(L, schema, index);
    if (type.kind == PbType::Kind::Enum) luaL_error(L, "'%s' is an enum, not a message", type.name.c_str());
    return type;
}

int LoadData(lua_State* L, std::string_view data) {
    int env = 0;
    StateBox& state = Current(L, env);
    lua_rawgeti(L, env, PbCodec::Names);
    const int names = lua_gettop(L);
    int next = static_cast<int>(lua_objlen(L, names));
    const auto result = state.schema.Load(data, [&](std::string_view text) {
        lua_pushlstring(L, text.data(), text.size());
        lua_rawseti(L, names, ++next);
        return next;
    });
    // A type loaded again has a new table of defaults.
    if (result.ok) {  // the tables of defaults and the constructors follow the fields
        lua_newtable(L);
        lua_rawseti(L, env, PbCodec::Defaults);
        lua_pushnil(L);
        lua_rawseti(L, env, PbCodec::Constructors);
    }
    lua_pushboolean(L, result.ok);
    lua_pushnumber(L, static_cast<lua_Number>(result.offset) + (result.ok ? 0 : 1));
    if (result.ok) return 2;
    lua_pushstring(L, result.error.c_str());
    return 3;
}

int Load(lua_State* L) {
    std::string_view data;
    if (!detail::ToData(L, 1, data)) return luaL_argerror(L, 1, "string, pb.Slice or pb.Buffer expected");
    return LoadData(L, data);
}

int LoadFile(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    FILE* file = std::fopen(path, "rb");
    if (!file) return luaL_error(L, "cannot open schema file '%s'", path);
    const bool read = detail::PushFileContents(L, file);
    std::fclose(file);
    if (!read) return luaL_error(L, "cannot read schema file '%s'", path);
    std::size_t size = 0;
    const char* data = lua_tolstring(L, -1, &size);
    return LoadData(L, std::string_view(data, size));
}

int Clear(lua_State* L) {
    lua_settop(L, 2);  // the state and its environment go above the arguments
    int env = 0;
    StateBox& state = Current(L, env);
    if (lua_isnoneornil(L, 1)) {
        state.schema.Clear();
        for (int slot : {PbCodec::Names, PbCodec::Defaults}) {
            lua_newtable(L);
            lua_rawseti(L, env, slot);
        }
        lua_pushnil(L);
        lua_rawseti(L, env, PbCodec::Constructors);
        return 0;
    }
    std::size_t n = 0;
    const char* name = luaL_checklstring(L, 1, &n);
    if (!lua_isnoneornil(L, 2)) {  // pb.clear(type, field): that field only
        std::size_t fieldLength = 0;
        const char* field = luaL_checklstring(L, 2, &fieldLength);
        state.schema.RemoveField(std::string_view(name, n), std::string_view(field, fieldLength));
    } else {
        state.schema.Remove(std::string_view(name, n));
    }
    // The tables of defaults and the constructors follow the fields.
    lua_newtable(L);
    lua_rawseti(L, env, PbCodec::Defaults);
    lua_pushnil(L);
    lua_rawseti(L, env, PbCodec::Constructors);
    return 0;
}

int Encode(lua_State* L) {
    lua_settop(L, 3);
    int env = 0;
    StateBox& state = Current(L, env);
    const PbType& type = CheckMessage(L, state.schema, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    Context& context = GetContext(L);
    WireBuffer* target = PbBuffer::To(L, 3);
    WireBuffer* out = target;
    if (!out) {
        if (context.options.encodeHooks) {  // a hook may encode too: it must not share the buffer
            out = PbBuffer::New(L);
        } else {
            out = &context.buffer;
            out->Clear();
        }
    }
    PbCodec codec(L, context.options, env);
    codec.Encode(type, 2, *out);
    if (target) {
        lua_pushvalue(L, 3);
        return 1;
    }
    lua_pushlstring(L, out->Data(), out->Size());
    return 1;
}

// Decodes `data` as the message type named by argument 1, into the table at `into` when it is not 0.
int DecodeData(lua_State* L, std::string_view data, int into) {
    int env = 0;
    StateBox& state = Current(L, env);
    const PbType& type = CheckMessage(L, state.schema, 1);
    PbCodec codec(L, GetContext(L).options, env);
    codec.Decode(type, data, into);
    return 1;
}

int Decode(lua_State* L) {
    lua_settop(L, 3);
    std::string_view data;
    if (!lua_isnoneornil(L, 2) && !detail::ToData(L, 2, data)) return luaL_argerror(L, 2, "string, pb.Slice or pb.Buffer expected");
    return DecodeData(L, data, lua_istable(L, 3) ? 3 : 0);
}

// pb.pack(type, ...): the values are the message's fields in number order; pb.pack(type, buffer, ...)
// appends the message to the pb.Buffer and returns it (a buffer is no field's value).
int Pack(lua_State* L) {
    const int args = lua_gettop(L);
    int env = 0;
    StateBox& state = Current(L, env);
    const PbType& type = CheckMessage(L, state.schema, 1);
    WireBuffer* target = PbBuffer::To(L, 2);
    const int first = target ? 3 : 2;
    lua_createtable(L, 0, static_cast<int>(type.fields.size()));
    const int table = lua_gettop(L);
    for (int i = first; i <= args && static_cast<std::size_t>(i - first) < type.fields.size(); ++i) {
        const PbField& field = type.fields[static_cast<std::size_t>(i - first)];
        lua_pushlstring(L, field.name.data(), field.name.size());
        lua_pushvalue(L, i);
        lua_rawset(L, table);
    }
    Context& context = GetContext(L);
    WireBuffer* out = target;
    if (!out) {
        out = context.options.encodeHooks ? PbBuffer::New(L) : &context.buffer;
        out->Clear();
    }
    PbCodec codec(L, context.options, env);
    codec.Encode(type, table, *out);
    if (target) {
        lua_pushvalue(L, 2);
        return 1;
    }
    lua_pushlstring(L, out->Data(), out->Size());
    return 1;
}

// pb.unpack(data, type), or pb.unpack(type, data) as newer halls write it: the decoded message's fields
// in number order. The type comes first when argument 1 names a message type and argument 2 names none.
int Unpack(lua_State* L) {
    lua_settop(L, 2);
    int env = 0;
    StateBox& state = Current(L, env);
    auto names = [&](int index) {
        if (lua_type(L, index) != LUA_TSTRING) return false;
        std::size_t n = 0;
        const char* text = lua_tolstring(L, index, &n);
        const PbType* found = state.schema.Find(std::string_view(text, n));
        return found && found->kind != PbType::Kind::Enum;
    };
    const bool typeFirst = names(1) && !names(2);
    const int dataIndex = typeFirst ? 2 : 1;
    std::string_view data;
    if (!detail::ToData(L, dataIndex, data)) return luaL_argerror(L, dataIndex, "string, pb.Slice or pb.Buffer expected");
    const PbType& type = CheckMessage(L, state.schema, typeFirst ? 1 : 2);
    PbCodec codec(L, GetContext(L).options, env);
    codec.Decode(type, data, 0);
    const int table = lua_gettop(L);
    luaL_checkstack(L, static_cast<int>(type.fields.size()) + 1, "too many fields");
    for (const PbField& field : type.fields) {
        lua_pushlstring(L, field.name.data(), field.name.size());
        lua_rawget(L, table);
    }
    return static_cast<int>(type.fields.size());
}

const char* KindName(PbType::Kind kind) {
    switch (kind) {
        case PbType::Kind::Map: return "map";
        case PbType::Kind::Enum: return "enum";
        case PbType::Kind::Message: break;
    }
    return "message";
}

int PushTypeInfo(lua_State* L, const PbType& type) {
    lua_pushlstring(L, type.name.data(), type.name.size());
    lua_pushlstring(L, type.basename.data(), type.basename.size());
    lua_pushstring(L, KindName(type.kind));
    return 3;
}

int Type(lua_State* L) {
    int env = 0;
    StateBox& state = Current(L, env);
    std::size_t n = 0;
    const char* name = luaL_checklstring(L, 1, &n);
    const PbType* type = state.schema.Find(std::string_view(name, n));
    if (!type) return 0;
    return PushTypeInfo(L, *type);
}

int NextType(lua_State* L) {
    const int at = static_cast<int>(lua_tonumber(L, lua_upvalueindex(4))) + 1;
    lua_pushnumber(L, at);
    lua_replace(L, lua_upvalueindex(4));
    lua_rawgeti(L, lua_upvalueindex(3), at);
    if (lua_isnil(L, -1)) return 0;
    int env = 0;
    StateBox& state = Current(L, env);
    std::size_t n = 0;
    const char* name = lua_tolstring(L, -3, &n);
    const PbType* type = state.schema.Find(std::string_view(name, n));
    if (!type) return 0;
    return PushTypeInfo(L, *type);
}

int Types(lua_State* L) {
    int env = 0;
    StateBox& state = Current(L, env);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, lua_upvalueindex(2));
    const auto types = state.schema.Types();
    lua_createtable(L, static_cast<int>(types.size()), 0);
    for (std::size_t i = 0; i < types.size(); ++i) {
        lua_pushlstring(L, types[i]->name.data(), types[i]->name.size());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    lua_pushnumber(L, 0);
    lua_pushcclosure(L, NextType, 4);
    return 1;
}

int PushFieldInfo(lua_State* L, const PbType& type, const PbField& field, int env) {
    lua_pushlstring(L, field.name.data(), field.name.size());
    lua_pushnumber(L, field.number);
    const std::string text = field.TypeText();
    lua_pushlstring(L, text.data(), text.size());
    PbCodec codec(L, GetContext(L).options, env);
    lua_pop(L, 1);  // the codec's names table
    codec.PushDefaultValue(field);
    lua_pushstring(L, field.packed ? "packed" : field.repeated() ? "repeated"
                      : field.label == FieldLabel::Required ? "required" : "optional");
    if (field.oneofIndex < 0) return 5;
    const std::string& oneof = type.oneofs[static_cast<std::size_t>(field.oneofIndex)];
    lua_pushlstring(L, oneof.data(), oneof.size());
    lua_pushnumber(L, field.oneofIndex + 1);
    return 7;
}

int Field(lua_State* L) {
    lua_settop(L, 2);
    int env = 0;
    StateBox& state = Current(L, env);
    const PbType& type = CheckMessage(L, state.schema, 1);
    const PbField* field = nullptr;
    if (lua_type(L, 2) == LUA_TNUMBER) {
        field = type.FieldByNumber(static_cast<std::uint32_t>(lua_tonumber(L, 2)));
    } else {
        std::size_t n = 0;
        const char* name = luaL_checklstring(L, 2, &n);
        field = type.FieldByName(std::string_view(name, n));
    }
    if (!field) return 0;
    return PushFieldInfo(L, type, *field, env);
}

// The next field of a message (its description as pb.field gives it), or the next value of an enum (its
// name and number).
int NextField(lua_State* L) {
    const int at = static_cast<int>(lua_tonumber(L, lua_upvalueindex(4)));
    lua_pushnumber(L, at + 1);
    lua_replace(L, lua_upvalueindex(4));
    int env = 0;
    StateBox& state = Current(L, env);
    std::size_t n = 0;
    const char* name = lua_tolstring(L, lua_upvalueindex(3), &n);
    const PbType* type = state.schema.Find(std::string_view(name, n));
    if (!type) return 0;
    if (type->kind == PbType::Kind::Enum) {
        if (at >= static_cast<int>(type->values.size())) return 0;
        const PbEnumValue& value = type->values[static_cast<std::size_t>(at)];
        lua_pushlstring(L, value.name.data(), value.name.size());
        lua_pushnumber(L, value.number);
        return 2;
    }
    if (at >= static_cast<int>(type->fields.size())) return 0;
    return PushFieldInfo(L, *type, type->fields[static_cast<std::size_t>(at)], env);
}

int Fields(lua_State* L) {
    int env = 0;
    StateBox& state = Current(L, env);
    const PbType& type = CheckType(L, state.schema, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_pushlstring(L, type.name.data(), type.name.size());
    lua_pushnumber(L, 0);
    lua_pushcclosure(L, NextField, 4);
    return 1;
}

// pb.typefmt(type name): the pack/unpack format letter of the type; pb.typefmt(letter): the type.
int TypeFormat(lua_State* L) {
    static constexpr std::pair<std::string_view, const char*> kFormats[] = {
        {"double", "F"}, {"float", "f"}, {"int64", "I"}, {"uint64", "U"}, {"int32", "i"}, {"fixed64", "X"},
        {"fixed32", "x"}, {"bool", "b"}, {"string", "s"}, {"bytes", "s"}, {"message", "s"}, {"uint32", "u"},
        {"enum", "v"}, {"sfixed32", "y"}, {"sfixed64", "Y"}, {"sint32", "j"}, {"sint64", "J"},
    };
    std::size_t n = 0;
    const char* name = luaL_checklstring(L, 1, &n);
    const std::string_view text(name, n);
    for (const auto& [typeName, format] : kFormats)
        if (typeName == text) {
            lua_pushstring(L, format);
            return 1;
        }
    // A format letter gives the first type written with it.
    for (const auto& [typeName, format] : kFormats)
        if (text == format) {
            lua_pushlstring(L, typeName.data(), typeName.size());
            return 1;
        }
    int env = 0;
    StateBox& state = Current(L, env);
    const PbType* type = state.schema.Find(text);
    if (!type) return luaL_error(L, "type '%s' does not exist", name);
    lua_pushstring(L, type->kind == PbType::Kind::Enum ? "v" : "s");
    return 1;
}

int Enum(lua_State* L) {
    lua_settop(L, 2);
    int env = 0;
    StateBox& state = Current(L, env);
    const PbType& type = CheckType(L, state.schema, 1);
    if (type.kind != PbType::Kind::Enum) return luaL_error(L, "'%s' is not an enum", type.name.c_str());
    if (lua_type(L, 2) == LUA_TNUMBER) {
        const PbEnumValue* value = type.ValueByNumber(static_cast<std::int32_t>(lua_tonumber(L, 2)));
        if (!value) return 0;
        lua_pushlstring(L, value->name.data(), value->name.size());
        return 1;
    }
    std::size_t n = 0;
    const char* name = luaL_checklstring(L, 2, &n);
    const PbEnumValue* value = type.ValueByName(std::string_view(name, n));
    if (!value) return 0;
    lua_pushnumber(L, value->number);
    return 1;
}

// pb.defaults("*map" | "*array"[, metatable | nil]): the metatable every decoded map or array gets,
// whatever the default-value option, or nil; a second argument sets it.
int ContainerMetatable(lua_State* L, int env, int slot, bool set) {
    if (set && !lua_isnil(L, 2)) luaL_checktype(L, 2, LUA_TTABLE);
    lua_rawgeti(L, env, slot);
    if (set) {
        lua_pushvalue(L, 2);
        lua_rawseti(L, env, slot);
    }
    return 1;
}

int Defaults(lua_State* L) {
    const int args = lua_gettop(L);
    int env = 0;
    StateBox& state = Current(L, env);
    if (lua_type(L, 1) == LUA_TSTRING) {
        const std::string_view name = lua_tostring(L, 1);
        if (name == "*map") return ContainerMetatable(L, env, PbCodec::MapMetatable, args >= 2);
        if (name == "*array") return ContainerMetatable(L, env, PbCodec::ArrayMetatable, args >= 2);
    }
    const PbType& type = CheckMessage(L, state.schema, 1);
    PbCodec codec(L, GetContext(L).options, env);
    codec.PushDefaults(type);  // the one in use
    if (args < 2) return 1;
    // A second argument replaces the table of defaults; nil drops it, to be made anew when next used.
    if (!lua_isnil(L, 2)) luaL_checktype(L, 2, LUA_TTABLE);
    lua_rawgeti(L, env, PbCodec::Defaults);
    lua_pushlstring(L, type.name.data(), type.name.size());
    lua_pushvalue(L, 2);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return 1;
}

int Hook(lua_State* L, int slot) {
    const bool set = lua_gettop(L) >= 2;  // pb.hook(T, nil) removes the hook, pb.hook(T) only reads it
    lua_settop(L, 2);
    int env = 0;
    StateBox& state = Current(L, env);
    const PbType& type = CheckType(L, state.schema, 1);
    if (set && !lua_isnil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_rawgeti(L, env, slot);
    const int hooks = lua_gettop(L);
    lua_pushlstring(L, type.name.data(), type.name.size());
    lua_rawget(L, hooks);
    if (set) {
        lua_pushlstring(L, type.name.data(), type.name.size());
        lua_pushvalue(L, 2);
        lua_rawset(L, hooks);
    }
    return 1;
}

int DecodeHook(lua_State* L) { return Hook(L, PbCodec::DecodeHooks); }
int EncodeHook(lua_State* L) { return Hook(L, PbCodec::EncodeHooks); }

int Option(lua_State* L) {
    std::size_t n = 0;
    const char* name = luaL_checklstring(L, 1, &n);
    PbOptions& options = GetContext(L).options;
    if (!options.Set(std::string_view(name, n))) return luaL_error(L, "unknown option '%s'", name);
    detail::SetInt64Mode(L, options.int64);
    lua_pushvalue(L, 1);
    return 1;
}

int State(lua_State* L) {
    lua_rawgeti(L, lua_upvalueindex(2), 1);  // the old state, or nil
    if (lua_isnone(L, 1)) return 1;
    if (!lua_isnil(L, 1)) luaL_checkudata(L, 1, kStateType);
    lua_pushvalue(L, 1);
    lua_rawseti(L, lua_upvalueindex(2), 1);
    return 1;
}

int ToHex(lua_State* L) {
    std::string_view data;
    if (!detail::ToData(L, 1, data)) return luaL_argerror(L, 1, "string, pb.Slice or pb.Buffer expected");
    detail::PushHex(L, data);
    return 1;
}

int FromHex(lua_State* L) {
    std::size_t n = 0;
    const char* text = luaL_checklstring(L, 1, &n);
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    int high = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else continue;  // separators
        if (high < 0) {
            high = digit;
        } else {
            luaL_addchar(&b, static_cast<char>(high * 16 + digit));
            high = -1;
        }
    }
    luaL_pushresult(&b);
    return 1;
}

const char* MetaType(const PbField& field) {
    if (field.type == FieldType::Message) return "message";
    if (field.type == FieldType::Enum) return "enum";
    return nullptr;
}

void PushFieldMeta(lua_State* L, const PbType& owner, const PbField& field) {
    lua_createtable(L, 0, 12);
    lua_pushlstring(L, field.name.data(), field.name.size());
    lua_setfield(L, -2, "name");
    lua_pushnumber(L, field.number);
    lua_setfield(L, -2, "number");
    const char* kind = MetaType(field);
    if (kind) lua_pushstring(L, kind);
    else lua_pushstring(L, field.TypeText().c_str());
    lua_setfield(L, -2, "type");
    lua_pushboolean(L, field.repeated());
    lua_setfield(L, -2, "repeated");
    lua_pushboolean(L, field.packed);
    lua_setfield(L, -2, "packed");
    lua_pushboolean(L, owner.ImplicitPresence(field));
    lua_setfield(L, -2, "implicit");
    if (field.type == FieldType::Message && field.message) {
        lua_pushlstring(L, field.message->name.data(), field.message->name.size());
        lua_setfield(L, -2, "sub");
    }
    if (owner.OneofSlot(field)) {
        const std::string& oneof = owner.oneofs[static_cast<std::size_t>(field.oneofIndex)];
        lua_pushlstring(L, oneof.data(), oneof.size());
        lua_setfield(L, -2, "oneof");
    }
    if (field.enumType) {
        lua_createtable(L, 0, static_cast<int>(field.enumType->values.size()));
        for (const PbEnumValue& value : field.enumType->values) {
            lua_pushlstring(L, value.name.data(), value.name.size());
            lua_pushnumber(L, value.number);
            lua_rawset(L, -3);
        }
        lua_setfield(L, -2, "values");
        // number -> name, the first name declared for a number (what decoding gives)
        lua_createtable(L, 0, static_cast<int>(field.enumType->values.size()));
        for (const PbEnumValue& value : field.enumType->values) {
            lua_pushnumber(L, value.number);
            lua_rawget(L, -2);
            const bool named = !lua_isnil(L, -1);
            lua_pop(L, 1);
            if (named) continue;
            lua_pushnumber(L, value.number);
            lua_pushlstring(L, value.name.data(), value.name.size());
            lua_rawset(L, -3);
        }
        lua_setfield(L, -2, "names");
    }
    if (field.isMap()) {
        const PbField* key = field.message->FieldByNumber(1);
        const PbField* value = field.message->FieldByNumber(2);
        if (key && value) {
            lua_pushboolean(L, 1);
            lua_setfield(L, -2, "map");
            PushFieldMeta(L, *field.message, *key);
            lua_setfield(L, -2, "key");
            PushFieldMeta(L, *field.message, *value);
            lua_setfield(L, -2, "value");
        }
    }
}

// meta(name): the description of a type that the fast path generates its code from, or nil; meta()
// gives the current state.
int Meta(lua_State* L) {
    const bool none = lua_isnone(L, 1);
    int env = 0;
    StateBox& state = Current(L, env);
    if (none) {
        lua_pushvalue(L, env - 1);
        return 1;
    }
    if (lua_type(L, 1) != LUA_TSTRING) return 0;
    std::size_t n = 0;
    const char* name = lua_tolstring(L, 1, &n);
    const PbType* type = state.schema.Find(std::string_view(name, n));
    if (!type) return 0;
    // A field whose type is not loaded, a map without its key or value, or a group keeps the type off the
    // fast path.
    for (const PbField& field : type->fields) {
        if (field.type == FieldType::Group) return 0;
        if (field.type == FieldType::Message && !field.message) return 0;
        if (field.type == FieldType::Enum && !field.enumType) return 0;
        if (field.isMap() && (!field.message->FieldByNumber(1) || !field.message->FieldByNumber(2))) return 0;
    }
    lua_createtable(L, 0, 4);
    lua_pushlstring(L, type->name.data(), type->name.size());
    lua_setfield(L, -2, "name");
    lua_pushboolean(L, type->proto3);
    lua_setfield(L, -2, "proto3");
    lua_pushstring(L, KindName(type->kind));
    lua_setfield(L, -2, "kind");
    lua_createtable(L, static_cast<int>(type->fields.size()), 0);
    for (std::size_t i = 0; i < type->fields.size(); ++i) {
        PushFieldMeta(L, *type, type->fields[i]);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    lua_setfield(L, -2, "fields");
    return 1;
}

// views(): what the fast path needs to read slices and buffers in place: their metatables (nil for a
// kind not made yet) and the offsets of the data pointer, read position, end and size in their userdata.
int Views(lua_State* L) {
    lua_createtable(L, 0, 7);
    luaL_getmetatable(L, PbSlice::kType);
    lua_setfield(L, -2, "slice");
    luaL_getmetatable(L, PbBuffer::kType);
    lua_setfield(L, -2, "buffer");
    const PbSlice::Layout slice = PbSlice::ViewLayout();
    for (const auto& [name, offset] : {std::pair{"sliceData", slice.data}, std::pair{"slicePos", slice.pos},
                                       std::pair{"sliceEnd", slice.end}, std::pair{"bufferData", WireBuffer::DataOffset()},
                                       std::pair{"bufferSize", WireBuffer::SizeOffset()}}) {
        lua_pushnumber(L, static_cast<lua_Number>(offset));
        lua_setfield(L, -2, name);
    }
    return 1;
}

// ---- pb.unsafe: wire data given by address ----

// Calls each opened module's fast path to follow a change of the state in use.
void ResetFastPaths(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, kResetsKey);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    const int resets = lua_gettop(L);
    for (int i = 1, n = static_cast<int>(lua_objlen(L, resets)); i <= n; ++i) {
        lua_rawgeti(L, resets, i);
        lua_call(L, 0, 0);
    }
    lua_pop(L, 1);
}

// The bytes that the address at argument `index` and the length after it give. A full userdata's bytes
// are bounded by its size; a light one's address comes from native code, which answers for it.
std::string_view CheckAddress(lua_State* L, int index) {
    const int kind = lua_type(L, index);
    if (kind != LUA_TLIGHTUSERDATA && kind != LUA_TUSERDATA) luaL_typerror(L, index, "userdata");
    const char* address = static_cast<const char*>(lua_touserdata(L, index));
    if (!address) luaL_typerror(L, index, "userdata");  // a null pointer
    const lua_Number length = luaL_checknumber(L, index + 1);
    if (!(length >= 0) || length != static_cast<lua_Number>(static_cast<std::size_t>(length)))
        luaL_argerror(L, index + 1, "length must be a whole number of bytes, not negative");
    const auto size = static_cast<std::size_t>(length);
    if (kind == LUA_TUSERDATA && size > lua_objlen(L, index)) luaL_argerror(L, index + 1, "length past the end of the userdata");
    return std::string_view(address, size);
}

// unsafe.decode(type, address, length): pb.decode of the bytes there.
int UnsafeDecode(lua_State* L) {
    lua_settop(L, 3);
    return DecodeData(L, CheckAddress(L, 2), 0);
}

// unsafe.slice(address, length): a pb.Slice over a copy of the bytes there.
int UnsafeSlice(lua_State* L) {
    PbSlice::PushNew(L, CheckAddress(L, 1));
    return 1;
}

// unsafe.touserdata(data): the address and length of the bytes of a string, slice view or buffer (valid
// while the object lives and is not changed); a null address and 0 for another userdata.
int UnsafeToUserdata(lua_State* L) {
    std::string_view data;
    if (detail::ToData(L, 1, data)) {
        lua_pushlightuserdata(L, const_cast<char*>(data.data()));
        lua_pushnumber(L, static_cast<lua_Number>(data.size()));
        return 2;
    }
    if (lua_type(L, 1) != LUA_TUSERDATA) return luaL_argerror(L, 1, "string, pb.Slice or pb.Buffer expected");
    lua_pushlightuserdata(L, nullptr);
    lua_pushnumber(L, 0);
    return 2;
}

// unsafe.use("global" | "local"): whether this module works on the Lua state's default pb.State
// (State:setdefault) or on its own current one.
int UnsafeUse(lua_State* L) {
    const std::string_view mode = luaL_checkstring(L, 1);
    if (mode != "global" && mode != "local") return luaL_argerror(L, 1, "'global' or 'local' expected");
    lua_pushboolean(L, mode == "global");
    lua_rawseti(L, lua_upvalueindex(2), 2);
    ResetFastPaths(L);
    lua_pushboolean(L, 1);
    return 1;
}

// The opening function of "pb.unsafe", with the module's context and state holder as upvalues.
int OpenUnsafe(lua_State* L) {
    static constexpr luaL_Reg kFunctions[] = {
        {"decode", UnsafeDecode}, {"slice", UnsafeSlice}, {"touserdata", UnsafeToUserdata}, {"use", UnsafeUse}};
    lua_createtable(L, 0, static_cast<int>(std::size(kFunctions)));
    for (const auto& reg : kFunctions) {
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_pushvalue(L, lua_upvalueindex(2));
        lua_pushcclosure(L, reg.func, 2);
        lua_setfield(L, -2, reg.name);
    }
    return 1;
}

// State:setdefault(): makes the state the Lua state's default one, which modules under
// pb.unsafe.use("global") work on; returns the state.
int StateSetDefault(lua_State* L) {
    luaL_checkudata(L, 1, kStateType);
    lua_settop(L, 1);
    lua_pushvalue(L, 1);
    lua_setfield(L, LUA_REGISTRYINDEX, kDefaultStateKey);
    ResetFastPaths(L);
    return 1;
}

int StateToString(lua_State* L) {
    lua_pushfstring(L, "pb.State: %p", lua_touserdata(L, 1));
    return 1;
}

}  // namespace

}  // namespace luamods::pb

extern "C" int luaopen_pb(lua_State* L) {
    using namespace luamods::pb;
    if (luaL_newmetatable(L, kStateType)) {
        lua_pushcfunction(L, CollectState);
        lua_setfield(L, -2, "__gc");
        lua_pushcfunction(L, StateToString);
        lua_setfield(L, -2, "__tostring");
        lua_createtable(L, 0, 1);
        lua_pushcfunction(L, StateSetDefault);
        lua_setfield(L, -2, "setdefault");
        lua_setfield(L, -2, "__index");
    }
    lua_pop(L, 1);

    static constexpr luaL_Reg kFunctions[] = {
        {"load", Load}, {"loadfile", LoadFile}, {"clear", Clear}, {"encode", Encode}, {"decode", Decode},
        {"types", Types}, {"type", Type}, {"fields", Fields}, {"field", Field}, {"typefmt", TypeFormat},
        {"enum", Enum}, {"defaults", Defaults}, {"hook", DecodeHook}, {"encode_hook", EncodeHook},
        {"option", Option}, {"state", State}, {"tohex", ToHex}, {"fromhex", FromHex}, {"pack", Pack}, {"unpack", Unpack},
    };
    lua_createtable(L, 0, static_cast<int>(std::size(kFunctions)));
    const int module = lua_gettop(L);
    void* memory = lua_newuserdata(L, sizeof(Context));
    new (memory) Context();
    if (luaL_newmetatable(L, kContextType)) {
        lua_pushcfunction(L, CollectContext);
        lua_setfield(L, -2, "__gc");
    }
    lua_setmetatable(L, -2);
    const int context = lua_gettop(L);
    lua_newtable(L);  // [1] = the current state
    const int holder = lua_gettop(L);
    for (const auto& reg : kFunctions) {
        lua_pushvalue(L, context);
        lua_pushvalue(L, holder);
        lua_pushcclosure(L, reg.func, 2);
        lua_setfield(L, module, reg.name);
    }
    // The fast paths of encode and decode, over the C functions.
    lua_createtable(L, 0, 4);
    const int internals = lua_gettop(L);
    for (const luaL_Reg& reg : {luaL_Reg{"encode", Encode}, luaL_Reg{"decode", Decode}, luaL_Reg{"defaults", Defaults},
                                luaL_Reg{"meta", Meta}, luaL_Reg{"views", Views}}) {
        lua_pushvalue(L, context);
        lua_pushvalue(L, holder);
        lua_pushcclosure(L, reg.func, 2);
        lua_setfield(L, internals, reg.name);
    }
    InstallFastPath(L, module, internals);
    lua_getfield(L, LUA_REGISTRYINDEX, kResetsKey);  // the fast path's reset, for a change of the state in use
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, kResetsKey);
    }
    lua_getfield(L, internals, "reset");
    lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
    lua_pop(L, 1);
    detail::SetInt64Mode(L, PbOptions::Int64::Number);  // the helpers follow this module's fresh options
    lua_settop(L, holder);

    // The helper modules, for require.
    lua_getglobal(L, "package");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "preload");
        if (lua_istable(L, -1)) {
            static constexpr luaL_Reg kHelpers[] = {{"pb.slice", PbSlice::Open}, {"pb.buffer", PbBuffer::Open},
                                                    {"pb.conv", PbConv::Open}, {"pb.io", PbIo::Open}};
            for (const auto& reg : kHelpers) {
                lua_pushcfunction(L, reg.func);
                lua_setfield(L, -2, reg.name);
            }
            lua_pushvalue(L, context);  // pb.unsafe works on this module's states and options
            lua_pushvalue(L, holder);
            lua_pushcclosure(L, OpenUnsafe, 2);
            lua_setfield(L, -2, "pb.unsafe");
        }
        lua_pop(L, 1);
    }
    lua_settop(L, module);
    return 1;
}
