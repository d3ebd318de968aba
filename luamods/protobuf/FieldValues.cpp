#include "luamods/protobuf/FieldValues.h"

#include <lua.hpp>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "luamods/protobuf/detail/ModuleSupport.h"

namespace luamods::protobufc {

namespace gp = google::protobuf;
using Cpp = gp::FieldDescriptor::CppType;
using detail::Describe;
using detail::ScriptFault;
using detail::StringArg;
using detail::WholeArg;

namespace {

// The largest integer a Lua number holds exactly; larger 64-bit values go to scripts as 8-byte strings.
constexpr double kExactLimit = 9007199254740992.0;  // 2^53

std::uint64_t EightBytes(std::string_view text) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
    return value;
}

template <class T>
T Decimal(std::string_view text, const gp::FieldDescriptor* field) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw ScriptFault(Describe(field) + " takes a number, an 8-byte integer or a decimal text, not '" +
                          std::string(text) + "'");
    return value;
}

std::int64_t SignedValue(lua_State* L, int index, const gp::FieldDescriptor* field, std::int64_t low, std::int64_t high) {
    std::int64_t value = 0;
    if (lua_type(L, index) == LUA_TNUMBER) {
        const double number = lua_tonumber(L, index);
        if (number != std::floor(number) || number < -9223372036854775808.0 || number >= 9223372036854775808.0)
            throw ScriptFault(Describe(field) + " cannot hold " + std::to_string(number));
        value = static_cast<std::int64_t>(number);
    } else if (lua_type(L, index) == LUA_TSTRING) {
        const auto text = StringArg(L, index, "integer");
        value = text.size() == 8 ? static_cast<std::int64_t>(EightBytes(text)) : Decimal<std::int64_t>(text, field);
    } else {
        throw ScriptFault(Describe(field) + " takes an integer, not a " + luaL_typename(L, index));
    }
    if (value < low || value > high) throw ScriptFault(Describe(field) + " cannot hold " + std::to_string(value));
    return value;
}

std::uint64_t UnsignedValue(lua_State* L, int index, const gp::FieldDescriptor* field, std::uint64_t high) {
    std::uint64_t value = 0;
    if (lua_type(L, index) == LUA_TNUMBER) {
        const double number = lua_tonumber(L, index);
        if (number != std::floor(number) || number < 0 || number >= 18446744073709551616.0)
            throw ScriptFault(Describe(field) + " cannot hold " + std::to_string(number));
        value = static_cast<std::uint64_t>(number);
    } else if (lua_type(L, index) == LUA_TSTRING) {
        const auto text = StringArg(L, index, "integer");
        value = text.size() == 8 ? EightBytes(text) : Decimal<std::uint64_t>(text, field);
    } else {
        throw ScriptFault(Describe(field) + " takes an integer, not a " + luaL_typename(L, index));
    }
    if (value > high) throw ScriptFault(Describe(field) + " cannot hold " + std::to_string(value));
    return value;
}

// The number of an enum value given by name or by number. Enums of proto3 files are open and take any
// number; the others only their declared values.
int EnumNumber(lua_State* L, int index, const gp::FieldDescriptor* field) {
    const auto* type = field->enum_type();
    if (lua_type(L, index) == LUA_TNUMBER) {
        const auto number = static_cast<int>(WholeArg(L, index, "enum value", -2147483648.0, 2147483647.0));
        const bool open = field->file()->syntax() == gp::FileDescriptor::SYNTAX_PROTO3;
        if (!open && !type->FindValueByNumber(number))
            throw ScriptFault(Describe(field) + " has no value " + std::to_string(number));
        return number;
    }
    const auto name = StringArg(L, index, "enum name");
    const auto* value = type->FindValueByName(std::string(name));
    if (!value) throw ScriptFault(Describe(field) + " has no value named '" + std::string(name) + "'");
    return value->number();
}

// A nested message given as its encoding (patterns carry nested messages that way).
void WriteEncodedMessage(lua_State* L, int index, SchemaEnvironment& env, gp::Message& message,
                         const gp::FieldDescriptor* field) {
    const auto bytes = StringArg(L, index, "encoded message");
    const auto parsed = env.Parse(field->message_type(), bytes);
    const auto* r = message.GetReflection();
    gp::Message* target = field->is_repeated() ? r->AddMessage(&message, field) : r->MutableMessage(&message, field);
    target->MergeFrom(*parsed);
}

void PushSigned(lua_State* L, std::int64_t value) {
    const auto number = static_cast<double>(value);
    if (number >= -kExactLimit && number <= kExactLimit) lua_pushnumber(L, number);
    else FieldValues::PushEightBytes(L, static_cast<std::uint64_t>(value));
}

void PushUnsigned(lua_State* L, std::uint64_t value) {
    if (value <= static_cast<std::uint64_t>(kExactLimit)) lua_pushnumber(L, static_cast<double>(value));
    else FieldValues::PushEightBytes(L, value);
}

void PushEnum(lua_State* L, const gp::EnumValueDescriptor* value) {
    lua_pushlstring(L, value->name().data(), value->name().size());
}

}  // namespace

void FieldValues::WriteInteger(lua_State* L, int index, gp::Message& message, const gp::FieldDescriptor* field) {
    const auto* r = message.GetReflection();
    const bool add = field->is_repeated();
    switch (field->cpp_type()) {
        case Cpp::CPPTYPE_INT32: {
            const auto v = static_cast<std::int32_t>(SignedValue(L, index, field, INT32_MIN, INT32_MAX));
            add ? r->AddInt32(&message, field, v) : r->SetInt32(&message, field, v);
            return;
        }
        case Cpp::CPPTYPE_INT64: {
            const auto v = SignedValue(L, index, field, INT64_MIN, INT64_MAX);
            add ? r->AddInt64(&message, field, v) : r->SetInt64(&message, field, v);
            return;
        }
        case Cpp::CPPTYPE_UINT32: {
            const auto v = static_cast<std::uint32_t>(UnsignedValue(L, index, field, UINT32_MAX));
            add ? r->AddUInt32(&message, field, v) : r->SetUInt32(&message, field, v);
            return;
        }
        case Cpp::CPPTYPE_UINT64: {
            const auto v = UnsignedValue(L, index, field, UINT64_MAX);
            add ? r->AddUInt64(&message, field, v) : r->SetUInt64(&message, field, v);
            return;
        }
        case Cpp::CPPTYPE_BOOL: {
            const bool v = lua_type(L, index) == LUA_TBOOLEAN ? lua_toboolean(L, index) != 0
                                                              : SignedValue(L, index, field, INT64_MIN, INT64_MAX) != 0;
            add ? r->AddBool(&message, field, v) : r->SetBool(&message, field, v);
            return;
        }
        case Cpp::CPPTYPE_ENUM: {
            if (lua_type(L, index) != LUA_TNUMBER)
                throw ScriptFault(Describe(field) + " takes the number of a value here, not a " + luaL_typename(L, index));
            const int v = EnumNumber(L, index, field);
            add ? r->AddEnumValue(&message, field, v) : r->SetEnumValue(&message, field, v);
            return;
        }
        default: throw ScriptFault(Describe(field) + " is not an integer field");
    }
}

void FieldValues::WriteReal(lua_State* L, int index, gp::Message& message, const gp::FieldDescriptor* field) {
    if (lua_type(L, index) != LUA_TNUMBER)
        throw ScriptFault(Describe(field) + " takes a number, not a " + luaL_typename(L, index));
    const double v = lua_tonumber(L, index);
    const auto* r = message.GetReflection();
    const bool add = field->is_repeated();
    switch (field->cpp_type()) {
        case Cpp::CPPTYPE_DOUBLE: add ? r->AddDouble(&message, field, v) : r->SetDouble(&message, field, v); return;
        case Cpp::CPPTYPE_FLOAT: {
            const auto f = static_cast<float>(v);
            add ? r->AddFloat(&message, field, f) : r->SetFloat(&message, field, f);
            return;
        }
        default: throw ScriptFault(Describe(field) + " is not a real-number field");
    }
}

void FieldValues::WriteString(lua_State* L, int index, gp::Message& message, const gp::FieldDescriptor* field) {
    const auto* r = message.GetReflection();
    const bool add = field->is_repeated();
    switch (field->cpp_type()) {
        case Cpp::CPPTYPE_STRING: {
            std::string v(StringArg(L, index, "string"));
            add ? r->AddString(&message, field, std::move(v)) : r->SetString(&message, field, std::move(v));
            return;
        }
        case Cpp::CPPTYPE_ENUM: {
            const int v = EnumNumber(L, index, field);
            add ? r->AddEnumValue(&message, field, v) : r->SetEnumValue(&message, field, v);
            return;
        }
        default: throw ScriptFault(Describe(field) + " is not a string, bytes or enum field");
    }
}

void FieldValues::WriteAny(lua_State* L, int index, SchemaEnvironment& env, gp::Message& message,
                           const gp::FieldDescriptor* field) {
    switch (field->cpp_type()) {
        case Cpp::CPPTYPE_DOUBLE:
        case Cpp::CPPTYPE_FLOAT: WriteReal(L, index, message, field); return;
        case Cpp::CPPTYPE_STRING: WriteString(L, index, message, field); return;
        case Cpp::CPPTYPE_ENUM:
            lua_type(L, index) == LUA_TNUMBER ? WriteInteger(L, index, message, field)
                                              : WriteString(L, index, message, field);
            return;
        case Cpp::CPPTYPE_MESSAGE: WriteEncodedMessage(L, index, env, message, field); return;
        default: WriteInteger(L, index, message, field); return;
    }
}

void FieldValues::PushEightBytes(lua_State* L, std::uint64_t value) {
    char bytes[8];
    for (char& byte : bytes) {
        byte = static_cast<char>(value & 0xff);
        value >>= 8;
    }
    lua_pushlstring(L, bytes, sizeof bytes);
}

void FieldValues::PushScalar(lua_State* L, const gp::Message& message, const gp::FieldDescriptor* field, int index,
                             bool names) {
    const auto* r = message.GetReflection();
    const bool rep = field->is_repeated();
    switch (field->cpp_type()) {
        case Cpp::CPPTYPE_INT32:
            lua_pushnumber(L, rep ? r->GetRepeatedInt32(message, field, index) : r->GetInt32(message, field));
            return;
        case Cpp::CPPTYPE_UINT32:
            lua_pushnumber(L, rep ? r->GetRepeatedUInt32(message, field, index) : r->GetUInt32(message, field));
            return;
        case Cpp::CPPTYPE_INT64:
            PushSigned(L, rep ? r->GetRepeatedInt64(message, field, index) : r->GetInt64(message, field));
            return;
        case Cpp::CPPTYPE_UINT64:
            PushUnsigned(L, rep ? r->GetRepeatedUInt64(message, field, index) : r->GetUInt64(message, field));
            return;
        case Cpp::CPPTYPE_DOUBLE:
            lua_pushnumber(L, rep ? r->GetRepeatedDouble(message, field, index) : r->GetDouble(message, field));
            return;
        case Cpp::CPPTYPE_FLOAT:
            lua_pushnumber(L, rep ? r->GetRepeatedFloat(message, field, index) : r->GetFloat(message, field));
            return;
        case Cpp::CPPTYPE_BOOL: {
            const bool v = rep ? r->GetRepeatedBool(message, field, index) : r->GetBool(message, field);
            names ? lua_pushboolean(L, v) : lua_pushnumber(L, v ? 1 : 0);
            return;
        }
        case Cpp::CPPTYPE_ENUM: {
            const int number = rep ? r->GetRepeatedEnumValue(message, field, index) : r->GetEnumValue(message, field);
            const auto* value = field->enum_type()->FindValueByNumber(number);
            if (names && value) PushEnum(L, value);
            else lua_pushnumber(L, number);
            return;
        }
        case Cpp::CPPTYPE_STRING: {
            std::string scratch;
            const std::string& v = rep ? r->GetRepeatedStringReference(message, field, index, &scratch)
                                       : r->GetStringReference(message, field, &scratch);
            lua_pushlstring(L, v.data(), v.size());
            return;
        }
        case Cpp::CPPTYPE_MESSAGE: break;
    }
    throw ScriptFault(Describe(field) + " holds messages");
}

const gp::Message& FieldValues::Nested(const gp::Message& message, const gp::FieldDescriptor* field, int index) {
    const auto* r = message.GetReflection();
    return field->is_repeated() ? r->GetRepeatedMessage(message, field, index) : r->GetMessage(message, field);
}

int FieldValues::Count(const gp::Message& message, const gp::FieldDescriptor* field) {
    const auto* r = message.GetReflection();
    return field->is_repeated() ? r->FieldSize(message, field) : (r->HasField(message, field) ? 1 : 0);
}

void FieldValues::PushEncoded(lua_State* L, const gp::Message& message) {
    const std::string bytes = message.SerializePartialAsString();
    lua_pushlstring(L, bytes.data(), bytes.size());
}

}  // namespace luamods::protobufc
