#include "luamods/protobuf/EnvironmentUserdata.h"

#include <lua.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "luamods/protobuf/FieldValues.h"
#include "luamods/protobuf/detail/ModuleSupport.h"

namespace luamods::protobufc {

namespace gp = google::protobuf;
using Cpp = gp::FieldDescriptor::CppType;
using namespace detail;

namespace {

constexpr const char* kEnvironmentMeta = "protobuf.c environment";

struct EnvironmentBox {
    std::shared_ptr<SchemaEnvironment> env;
};

int EnvNew(lua_State* L) {
    PushBox(L, kEnvironmentMeta, EnvironmentBox{std::make_shared<SchemaEnvironment>()});
    return 1;
}

int EnvRegister(lua_State* L) {
    auto& env = EnvironmentUserdata::Check(L, 1);
    const auto bytes = BufferArg(L, 2);
    try {
        env.Register(bytes);
    } catch (const std::runtime_error& e) {
        env.SetLastError(e.what());
        throw ScriptFault(std::string("register fail: ") + e.what());
    }
    return 0;
}

// (env, type) -> whether the message type exists; (env, type, field) -> the field's code (0 when the
// type or field is unknown) and, for a message or enum field, the full name of that type.
int EnvType(lua_State* L) {
    auto& env = EnvironmentUserdata::Check(L, 1);
    const auto* type = env.FindMessage(StringArg(L, 2, "type name"));
    if (lua_isnoneornil(L, 3)) {
        lua_pushboolean(L, type != nullptr);
        return 1;
    }
    const auto name = StringArg(L, 3, "field name");
    const auto* field = type ? type->FindFieldByName(std::string(name)) : nullptr;
    if (!field) {
        lua_pushinteger(L, kNoField);
        return 1;
    }
    lua_pushinteger(L, SchemaEnvironment::CodeOf(field));
    const std::string* subtype = field->message_type()  ? &field->message_type()->full_name()
                                 : field->enum_type() ? &field->enum_type()->full_name()
                                                      : nullptr;
    if (!subtype) return 1;
    lua_pushlstring(L, subtype->data(), subtype->size());
    return 2;
}

int EnvEnumId(lua_State* L) {
    auto& env = EnvironmentUserdata::Check(L, 1);
    const auto* type = env.FindEnum(StringArg(L, 2, "enum type name"));
    const auto* value = type ? type->FindValueByName(std::string(StringArg(L, 3, "enum name"))) : nullptr;
    if (!value) return 0;
    lua_pushinteger(L, value->number());
    return 1;
}

int LastError(lua_State* L) {
    const auto& text = EnvironmentUserdata::Check(L, 1).LastError();
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

// --- decoding into tables --------------------------------------------------------------------------

void Fill(lua_State* L, int table, const gp::Message& message, int callback, int depth);

// Pushes a nested message: the callback's answer to (type name, encoding), or a filled table when
// there is no callback.
void PushNested(lua_State* L, const gp::Message& nested, int callback, int depth) {
    if (callback == 0) {
        lua_newtable(L);
        Fill(L, lua_gettop(L), nested, callback, depth + 1);
        return;
    }
    const auto& name = nested.GetDescriptor()->full_name();
    lua_pushvalue(L, callback);
    lua_pushlstring(L, name.data(), name.size());
    FieldValues::PushEncoded(L, nested);
    if (lua_pcall(L, 2, 1, 0) != 0) {
        std::string error = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(not a string)";
        lua_pop(L, 1);
        throw ScriptFault("the decode callback failed for " + name + ": " + error);
    }
}

void PushElement(lua_State* L, const gp::Message& message, const gp::FieldDescriptor* field, int index, int callback,
                 int depth) {
    if (field->cpp_type() == Cpp::CPPTYPE_MESSAGE)
        PushNested(L, FieldValues::Nested(message, field, index), callback, depth);
    else FieldValues::PushScalar(L, message, field, index, true);
}

// Sets every field present in `message` in the table at `table`: repeated fields as arrays.
void Fill(lua_State* L, int table, const gp::Message& message, int callback, int depth) {
    if (depth > SchemaEnvironment::kMaxDepth || !lua_checkstack(L, 8))
        throw ScriptFault("messages nest too deep to decode");
    std::vector<const gp::FieldDescriptor*> fields;
    message.GetReflection()->ListFields(message, &fields);
    for (const auto* field : fields) {
        lua_pushlstring(L, field->name().data(), field->name().size());
        if (field->is_repeated()) {
            const int count = FieldValues::Count(message, field);
            lua_createtable(L, count, 0);
            for (int i = 0; i < count; ++i) {
                PushElement(L, message, field, i, callback, depth);
                lua_rawseti(L, -2, i + 1);
            }
        } else {
            PushElement(L, message, field, 0, callback, depth);
        }
        lua_rawset(L, table);
    }
}

// (env, callback, table, type, buffer [, length]) -> true, or false with `_last_error` saying why.
// Nested messages become callback(type name, encoding); with a nil callback, tables of their own.
int Decode(lua_State* L) {
    auto& env = EnvironmentUserdata::Check(L, 1);
    if (!lua_isnoneornil(L, 2) && !lua_isfunction(L, 2))
        throw ScriptFault(Argument(2) + "(function or nil expected, got " + luaL_typename(L, 2) + ")");
    if (!lua_istable(L, 3)) throw ScriptFault(Argument(3) + "(table expected, got " + luaL_typename(L, 3) + ")");
    const auto name = StringArg(L, 4, "type name");
    const auto bytes = BufferArg(L, 5);
    const auto* type = env.FindMessage(name);
    if (!type) {
        env.SetLastError("unknown message type '" + std::string(name) + "'");
        lua_pushboolean(L, 0);
        return 1;
    }
    std::unique_ptr<gp::Message> message;
    try {
        message = env.Parse(type, bytes);
    } catch (const std::runtime_error& e) {
        env.SetLastError(e.what());
        lua_pushboolean(L, 0);
        return 1;
    }
    Fill(L, 3, *message, lua_isfunction(L, 2) ? 2 : 0, 0);
    lua_pushboolean(L, 1);
    return 1;
}

const luaL_Reg kFunctions[] = {
    {"_env_new", Entry<EnvNew>},
    {"_env_register", Entry<EnvRegister>},
    {"_env_type", Entry<EnvType>},
    {"_env_enum_id", Entry<EnvEnumId>},
    {"_last_error", Entry<LastError>},
    {"_decode", Entry<Decode>},
    {nullptr, nullptr},
};

}  // namespace

void EnvironmentUserdata::Register(lua_State* L) {
    RegisterKind(L, kEnvironmentMeta, Collect<EnvironmentBox>, kFunctions);
}

SchemaEnvironment& EnvironmentUserdata::Check(lua_State* L, int index) {
    return *BoxArg<EnvironmentBox>(L, index, kEnvironmentMeta, "protobuf.c environment").env;
}

std::shared_ptr<SchemaEnvironment> EnvironmentUserdata::CheckShared(lua_State* L, int index) {
    return BoxArg<EnvironmentBox>(L, index, kEnvironmentMeta, "protobuf.c environment").env;
}

}  // namespace luamods::protobufc
