#include "luamods/protobuf/ProtobufCModule.h"

#include <google/protobuf/stubs/logging.h>
#include <lua.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "luamods/protobuf/SchemaEnvironment.h"

namespace luamods::protobufc {

namespace gp = google::protobuf;
using Cpp = gp::FieldDescriptor::CppType;

namespace {

constexpr const char* kEnvironmentMeta = "protobuf.c environment";
constexpr const char* kReaderMeta = "protobuf.c reader";
constexpr const char* kWriterMeta = "protobuf.c writer";
constexpr const char* kCollectorMeta = "protobuf.c collector";
constexpr const char* kPatternMeta = "protobuf.c pattern";

// The largest integer a Lua number holds exactly; larger 64-bit values go to scripts as 8-byte strings.
constexpr double kExactLimit = 9007199254740992.0;  // 2^53

// A failure inside a module function; Entry turns it into a Lua error once no C++ object is alive.
struct ScriptFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct EnvironmentBox {
    std::shared_ptr<SchemaEnvironment> env;
};

// A decoded message and every reader made from it (its nested messages) share one tree.
struct ReadTree {
    std::shared_ptr<SchemaEnvironment> env;
    std::unique_ptr<gp::Message> message;  // declared after env: destroyed before the factory it came from
    bool deleted = false;
};
struct ReaderBox {
    std::shared_ptr<ReadTree> tree;
    const gp::Message* message;
};

// A message being encoded; writers of its nested messages share the tree.
struct WriteTree {
    std::shared_ptr<SchemaEnvironment> env;
    std::unique_ptr<gp::Message> message;
    std::string buffer;  // the last encoding, kept for `_wmessage_buffer`
    bool deleted = false;
};
struct WriterBox {
    std::shared_ptr<WriteTree> tree;
    gp::Message* message;
    int depth;
};

struct CollectorBox {
    std::shared_ptr<SchemaEnvironment> env;
};

struct PatternBox {
    std::shared_ptr<SchemaEnvironment> env;
    const gp::Descriptor* type;
    std::vector<const gp::FieldDescriptor*> fields;
    bool deleted = false;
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

std::string Argument(int index) { return "bad argument #" + std::to_string(index) + " "; }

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

SchemaEnvironment& EnvironmentArg(lua_State* L, int index) {
    return *BoxArg<EnvironmentBox>(L, index, kEnvironmentMeta, "protobuf.c environment").env;
}

std::shared_ptr<SchemaEnvironment> SharedEnvironmentArg(lua_State* L, int index) {
    return BoxArg<EnvironmentBox>(L, index, kEnvironmentMeta, "protobuf.c environment").env;
}

std::string_view StringArg(lua_State* L, int index, const char* what) {
    if (lua_type(L, index) != LUA_TSTRING && lua_type(L, index) != LUA_TNUMBER)
        throw ScriptFault(Argument(index) + "(" + what + " expected, got " + luaL_typename(L, index) + ")");
    std::size_t size = 0;
    const char* text = lua_tolstring(L, index, &size);
    return {text, size};
}

// A whole number argument within [low, high].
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

// The bytes of a message: a string (its first `length` bytes when a length follows), or a buffer
// pointer (light userdata) with its length, as `_wmessage_buffer` gives them.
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

// --- values from Lua -----------------------------------------------------------------------------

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

// --- writing fields --------------------------------------------------------------------------------

void WriteInteger(lua_State* L, int index, gp::Message& message, const gp::FieldDescriptor* field) {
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

void WriteReal(lua_State* L, int index, gp::Message& message, const gp::FieldDescriptor* field) {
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

void WriteString(lua_State* L, int index, gp::Message& message, const gp::FieldDescriptor* field) {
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

// A nested message given as its encoding (patterns carry nested messages that way).
void WriteEncodedMessage(lua_State* L, int index, SchemaEnvironment& env, gp::Message& message,
                         const gp::FieldDescriptor* field) {
    const auto bytes = StringArg(L, index, "encoded message");
    const auto parsed = env.Parse(field->message_type(), bytes);
    const auto* r = message.GetReflection();
    gp::Message* target = field->is_repeated() ? r->AddMessage(&message, field) : r->MutableMessage(&message, field);
    target->MergeFrom(*parsed);
}

void WriteAny(lua_State* L, int index, SchemaEnvironment& env, gp::Message& message, const gp::FieldDescriptor* field) {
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

// --- values to Lua ---------------------------------------------------------------------------------

void PushEightBytes(lua_State* L, std::uint64_t value) {
    char bytes[8];
    for (char& byte : bytes) {
        byte = static_cast<char>(value & 0xff);
        value >>= 8;
    }
    lua_pushlstring(L, bytes, sizeof bytes);
}

void PushSigned(lua_State* L, std::int64_t value) {
    const auto number = static_cast<double>(value);
    if (number >= -kExactLimit && number <= kExactLimit) lua_pushnumber(L, number);
    else PushEightBytes(L, static_cast<std::uint64_t>(value));
}

void PushUnsigned(lua_State* L, std::uint64_t value) {
    if (value <= static_cast<std::uint64_t>(kExactLimit)) lua_pushnumber(L, static_cast<double>(value));
    else PushEightBytes(L, value);
}

void PushEnum(lua_State* L, const gp::EnumValueDescriptor* value) {
    lua_pushlstring(L, value->name().data(), value->name().size());
}

// Pushes element `index` of a repeated field, or the value of a singular one (present or default).
// Bools become booleans and enums their names when `names`, numbers otherwise; nested messages are
// not handled here.
void PushScalar(lua_State* L, const gp::Message& message, const gp::FieldDescriptor* field, int index, bool names) {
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

const gp::Message& Nested(const gp::Message& message, const gp::FieldDescriptor* field, int index) {
    const auto* r = message.GetReflection();
    return field->is_repeated() ? r->GetRepeatedMessage(message, field, index) : r->GetMessage(message, field);
}

int Count(const gp::Message& message, const gp::FieldDescriptor* field) {
    const auto* r = message.GetReflection();
    return field->is_repeated() ? r->FieldSize(message, field) : (r->HasField(message, field) ? 1 : 0);
}

void PushEncoded(lua_State* L, const gp::Message& message) {
    const std::string bytes = message.SerializePartialAsString();
    lua_pushlstring(L, bytes.data(), bytes.size());
}

// --- the environment -------------------------------------------------------------------------------

int EnvNew(lua_State* L) {
    PushBox(L, kEnvironmentMeta, EnvironmentBox{std::make_shared<SchemaEnvironment>()});
    return 1;
}

int EnvRegister(lua_State* L) {
    auto& env = EnvironmentArg(L, 1);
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
    auto& env = EnvironmentArg(L, 1);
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
    auto& env = EnvironmentArg(L, 1);
    const auto* type = env.FindEnum(StringArg(L, 2, "enum type name"));
    const auto* value = type ? type->FindValueByName(std::string(StringArg(L, 3, "enum name"))) : nullptr;
    if (!value) return 0;
    lua_pushinteger(L, value->number());
    return 1;
}

int LastError(lua_State* L) {
    const auto& text = EnvironmentArg(L, 1).LastError();
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

// The Lua half keeps what this returns for the life of its environment and hands it the readers and
// patterns it makes. Every object here is collected on its own, so it only keeps the environment.
int NewCollector(lua_State* L) {
    std::shared_ptr<SchemaEnvironment> env;
    if (!lua_isnoneornil(L, 1)) env = SharedEnvironmentArg(L, 1);
    PushBox(L, kCollectorMeta, CollectorBox{std::move(env)});
    return 1;
}

int AddReader(lua_State* L) {
    BoxArg<CollectorBox>(L, 1, kCollectorMeta, "protobuf.c collector");
    BoxArg<ReaderBox>(L, 2, kReaderMeta, "protobuf.c reader");
    return 0;
}

int AddPattern(lua_State* L) {
    BoxArg<CollectorBox>(L, 1, kCollectorMeta, "protobuf.c collector");
    BoxArg<PatternBox>(L, 2, kPatternMeta, "protobuf.c pattern");
    return 0;
}

// --- readers ---------------------------------------------------------------------------------------

const gp::Message& LiveReader(lua_State* L, int index) {
    auto& box = BoxArg<ReaderBox>(L, index, kReaderMeta, "protobuf.c reader");
    if (box.tree->deleted) throw ScriptFault("the decoded message was deleted");
    return *box.message;
}

// (env, type, buffer [, length]) -> a reader, or nil with `_last_error` saying why.
int ReaderNew(lua_State* L) {
    auto env = SharedEnvironmentArg(L, 1);
    const auto name = StringArg(L, 2, "type name");
    const auto bytes = BufferArg(L, 3);
    const auto* type = env->FindMessage(name);
    if (!type) {
        env->SetLastError("unknown message type '" + std::string(name) + "'");
        return 0;
    }
    std::unique_ptr<gp::Message> message;
    try {
        message = env->Parse(type, bytes);
    } catch (const std::runtime_error& e) {
        env->SetLastError(e.what());
        return 0;
    }
    const gp::Message* root = message.get();
    auto tree = std::make_shared<ReadTree>(ReadTree{env, std::move(message)});
    PushBox(L, kReaderMeta, ReaderBox{std::move(tree), root});
    return 1;
}

int ReaderDelete(lua_State* L) {
    auto& box = BoxArg<ReaderBox>(L, 1, kReaderMeta, "protobuf.c reader");
    if (box.message == box.tree->message.get()) box.tree->deleted = true;
    return 0;
}

// The field and element a reader call names: (reader, field [, index]). False when a repeated field
// has no such element.
bool Locate(lua_State* L, const gp::Message*& message, const gp::FieldDescriptor*& field, int& index) {
    message = &LiveReader(L, 1);
    field = FieldArg(L, 2, message->GetDescriptor());
    index = field->is_repeated() ? OptionalIndexArg(L, 3) : 0;
    return !field->is_repeated() || (index >= 0 && index < Count(*message, field));
}

int ReaderInteger(lua_State* L) {
    const gp::Message* message;
    const gp::FieldDescriptor* field;
    int index;
    const bool present = Locate(L, message, field, index);
    switch (field->cpp_type()) {
        case Cpp::CPPTYPE_INT32:
        case Cpp::CPPTYPE_INT64:
        case Cpp::CPPTYPE_UINT32:
        case Cpp::CPPTYPE_UINT64:
        case Cpp::CPPTYPE_BOOL:
        case Cpp::CPPTYPE_ENUM: break;
        default: throw ScriptFault(Describe(field) + " is not an integer field");
    }
    if (!present) return 0;
    PushScalar(L, *message, field, index, false);
    return 1;
}

int ReaderReal(lua_State* L) {
    const gp::Message* message;
    const gp::FieldDescriptor* field;
    int index;
    const bool present = Locate(L, message, field, index);
    if (field->cpp_type() != Cpp::CPPTYPE_DOUBLE && field->cpp_type() != Cpp::CPPTYPE_FLOAT)
        throw ScriptFault(Describe(field) + " is not a real-number field");
    if (!present) return 0;
    PushScalar(L, *message, field, index, false);
    return 1;
}

int ReaderString(lua_State* L) {
    const gp::Message* message;
    const gp::FieldDescriptor* field;
    int index;
    const bool present = Locate(L, message, field, index);
    if (field->cpp_type() != Cpp::CPPTYPE_STRING && field->cpp_type() != Cpp::CPPTYPE_ENUM)
        throw ScriptFault(Describe(field) + " is not a string, bytes or enum field");
    if (!present) return 0;
    PushScalar(L, *message, field, index, true);
    return 1;
}

// A reader of a nested message; a singular field that is absent reads as its type's default message.
int ReaderMessage(lua_State* L) {
    const gp::Message* message;
    const gp::FieldDescriptor* field;
    int index;
    const bool present = Locate(L, message, field, index);
    if (field->cpp_type() != Cpp::CPPTYPE_MESSAGE) throw ScriptFault(Describe(field) + " is not a message field");
    if (!present) return 0;
    auto tree = BoxArg<ReaderBox>(L, 1, kReaderMeta, "protobuf.c reader").tree;
    PushBox(L, kReaderMeta, ReaderBox{std::move(tree), &Nested(*message, field, index)});
    return 1;
}

int ReaderSize(lua_State* L) {
    const auto& message = LiveReader(L, 1);
    lua_pushinteger(L, Count(message, FieldArg(L, 2, message.GetDescriptor())));
    return 1;
}

// --- writers ---------------------------------------------------------------------------------------

WriterBox& LiveWriter(lua_State* L, int index) {
    auto& box = BoxArg<WriterBox>(L, index, kWriterMeta, "protobuf.c writer");
    if (box.tree->deleted) throw ScriptFault("the message being encoded was deleted");
    return box;
}

// (env, type) -> a writer, or nil when the type is unknown.
int WriterNew(lua_State* L) {
    auto env = SharedEnvironmentArg(L, 1);
    const auto name = StringArg(L, 2, "type name");
    const auto* type = env->FindMessage(name);
    if (!type) {
        env->SetLastError("unknown message type '" + std::string(name) + "'");
        return 0;
    }
    auto message = env->NewMessage(type);
    gp::Message* root = message.get();
    auto tree = std::make_shared<WriteTree>(WriteTree{env, std::move(message), {}});
    PushBox(L, kWriterMeta, WriterBox{std::move(tree), root, 0});
    return 1;
}

int WriterDelete(lua_State* L) {
    auto& box = BoxArg<WriterBox>(L, 1, kWriterMeta, "protobuf.c writer");
    if (!box.tree->deleted && box.message == box.tree->message.get()) {
        box.tree->deleted = true;
        box.tree->message.reset();
    }
    return 0;
}

template <void (*Write)(lua_State*, int, gp::Message&, const gp::FieldDescriptor*)>
int WriterField(lua_State* L) {
    auto& box = LiveWriter(L, 1);
    Write(L, 3, *box.message, FieldArg(L, 2, box.message->GetDescriptor()));
    return 0;
}

// (writer, field, value [, high]): with a number `high`, the value is the low 32 bits and `high` the
// high 32 bits of a 64-bit integer, the split the library's C interface takes.
int WriterInteger(lua_State* L) {
    if (lua_type(L, 4) == LUA_TNUMBER) {
        const auto low = static_cast<std::uint32_t>(static_cast<std::int64_t>(WholeArg(L, 3, "low word", -2147483648.0, 4294967295.0)));
        const auto high = static_cast<std::uint32_t>(static_cast<std::int64_t>(WholeArg(L, 4, "high word", -2147483648.0, 4294967295.0)));
        PushEightBytes(L, (static_cast<std::uint64_t>(high) << 32) | low);
        lua_replace(L, 3);
    }
    return WriterField<WriteInteger>(L);
}

// (writer, field) -> the writer of a nested message: a new element of a repeated field, or the one
// message of a singular field.
int WriterMessage(lua_State* L) {
    auto& box = LiveWriter(L, 1);
    const auto* field = FieldArg(L, 2, box.message->GetDescriptor());
    if (field->cpp_type() != Cpp::CPPTYPE_MESSAGE) throw ScriptFault(Describe(field) + " is not a message field");
    if (box.depth + 1 > SchemaEnvironment::kMaxDepth)
        throw ScriptFault("messages nest deeper than " + std::to_string(SchemaEnvironment::kMaxDepth) + " at " +
                          field->full_name());
    const auto* r = box.message->GetReflection();
    gp::Message* nested = field->is_repeated() ? r->AddMessage(box.message, field) : r->MutableMessage(box.message, field);
    PushBox(L, kWriterMeta, WriterBox{box.tree, nested, box.depth + 1});
    return 1;
}

const std::string& Encode(WriterBox& box) {
    box.tree->buffer.clear();
    if (!box.message->SerializePartialToString(&box.tree->buffer))
        throw ScriptFault("the message " + box.message->GetDescriptor()->full_name() + " cannot be encoded");
    return box.tree->buffer;
}

// (writer) -> a pointer to the encoding and its length, valid until the writer is deleted or encoded again.
int WriterBuffer(lua_State* L) {
    const auto& bytes = Encode(LiveWriter(L, 1));
    lua_pushlightuserdata(L, const_cast<char*>(bytes.data()));
    lua_pushinteger(L, static_cast<lua_Integer>(bytes.size()));
    return 2;
}

int WriterBufferString(lua_State* L) {
    const auto& bytes = Encode(LiveWriter(L, 1));
    lua_pushlstring(L, bytes.data(), bytes.size());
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
    PushEncoded(L, nested);
    if (lua_pcall(L, 2, 1, 0) != 0) {
        std::string error = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(not a string)";
        lua_pop(L, 1);
        throw ScriptFault("the decode callback failed for " + name + ": " + error);
    }
}

void PushElement(lua_State* L, const gp::Message& message, const gp::FieldDescriptor* field, int index, int callback,
                 int depth) {
    if (field->cpp_type() == Cpp::CPPTYPE_MESSAGE) PushNested(L, Nested(message, field, index), callback, depth);
    else PushScalar(L, message, field, index, true);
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
            const int count = Count(message, field);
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
    auto& env = EnvironmentArg(L, 1);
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

// --- patterns --------------------------------------------------------------------------------------

const PatternBox& LivePattern(lua_State* L, int index) {
    auto& box = BoxArg<PatternBox>(L, index, kPatternMeta, "protobuf.c pattern");
    if (box.deleted) throw ScriptFault("the pattern was deleted");
    return box;
}

// (env, type, "@field %x field %y ...") -> a pattern of those fields in that order, or nil with
// `_last_error` saying why. The %-codes are the Lua half's; the fields' own types decide.
int PatternNew(lua_State* L) {
    auto env = SharedEnvironmentArg(L, 1);
    const auto name = StringArg(L, 2, "type name");
    auto format = StringArg(L, 3, "pattern");
    const auto* type = env->FindMessage(name);
    if (!type) {
        env->SetLastError("unknown message type '" + std::string(name) + "'");
        return 0;
    }
    if (!format.empty() && format.front() == '@') format.remove_prefix(1);
    std::vector<const gp::FieldDescriptor*> fields;
    std::size_t at = 0;
    while (at < format.size()) {
        const auto start = format.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        const auto end = std::min(format.find_first_of(" \t", start), format.size());
        const auto token = format.substr(start, end - start);
        at = end;
        if (token.front() == '%') continue;
        const auto* field = type->FindFieldByName(std::string(token));
        if (!field) {
            env->SetLastError("the message " + type->full_name() + " has no field '" + std::string(token) + "'");
            return 0;
        }
        fields.push_back(field);
    }
    PushBox(L, kPatternMeta, PatternBox{std::move(env), type, std::move(fields)});
    return 1;
}

int PatternDelete(lua_State* L) {
    BoxArg<PatternBox>(L, 1, kPatternMeta, "protobuf.c pattern").deleted = true;
    return 0;
}

// (format) -> the room the Lua half reserves for a pattern's values; this module needs none of its own.
int PatternSize(lua_State* L) {
    lua_pushinteger(L, static_cast<lua_Integer>(StringArg(L, 1, "format").size() * 8));
    return 1;
}

// (pattern, format, size, values...) -> the encoding; a nil value leaves its field out, a repeated
// field takes an array, a nested message its encoding.
int PatternPack(lua_State* L) {
    const auto& pattern = LivePattern(L, 1);
    auto message = pattern.env->NewMessage(pattern.type);
    int index = 4;
    for (const auto* field : pattern.fields) {
        if (lua_isnoneornil(L, index)) {
            ++index;
            continue;
        }
        if (field->is_repeated()) {
            if (!lua_istable(L, index))
                throw ScriptFault(Describe(field) + " is repeated and takes an array, not a " + luaL_typename(L, index));
            const int count = static_cast<int>(lua_objlen(L, index));
            for (int i = 1; i <= count; ++i) {
                lua_rawgeti(L, index, i);
                WriteAny(L, lua_gettop(L), *pattern.env, *message, field);
                lua_pop(L, 1);
            }
        } else {
            WriteAny(L, index, *pattern.env, *message, field);
        }
        ++index;
    }
    PushEncoded(L, *message);
    return 1;
}

void PushPatternValue(lua_State* L, const gp::Message& message, const gp::FieldDescriptor* field, int index) {
    if (field->cpp_type() == Cpp::CPPTYPE_MESSAGE) PushEncoded(L, Nested(message, field, index));
    else PushScalar(L, message, field, index, true);
}

// (pattern, format, size, buffer [, length]) -> the pattern's field values in order (defaults for
// absent fields, arrays for repeated ones). Input that does not decode is a Lua error.
int PatternUnpack(lua_State* L) {
    const auto& pattern = LivePattern(L, 1);
    const auto message = pattern.env->Parse(pattern.type, BufferArg(L, 4));
    if (!lua_checkstack(L, static_cast<int>(pattern.fields.size()) + 4)) throw ScriptFault("too many fields to unpack");
    for (const auto* field : pattern.fields) {
        if (field->is_repeated()) {
            const int count = Count(*message, field);
            lua_createtable(L, count, 0);
            for (int i = 0; i < count; ++i) {
                PushPatternValue(L, *message, field, i);
                lua_rawseti(L, -2, i + 1);
            }
        } else {
            PushPatternValue(L, *message, field, 0);
        }
    }
    return static_cast<int>(pattern.fields.size());
}

void NewMetatable(lua_State* L, const char* name, lua_CFunction collect) {
    luaL_newmetatable(L, name);
    lua_pushcfunction(L, collect);
    lua_setfield(L, -2, "__gc");
    lua_pushstring(L, name);  // scripts see the kind of object but cannot reach __gc
    lua_setfield(L, -2, "__metatable");
    lua_pop(L, 1);
}

const luaL_Reg kFunctions[] = {
    {"_env_new", Entry<EnvNew>},
    {"_env_register", Entry<EnvRegister>},
    {"_env_type", Entry<EnvType>},
    {"_env_enum_id", Entry<EnvEnumId>},
    {"_last_error", Entry<LastError>},
    {"_gc", Entry<NewCollector>},
    {"_add_rmessage", Entry<AddReader>},
    {"_add_pattern", Entry<AddPattern>},
    {"_rmessage_new", Entry<ReaderNew>},
    {"_rmessage_delete", Entry<ReaderDelete>},
    {"_rmessage_integer", Entry<ReaderInteger>},
    {"_rmessage_int32", Entry<ReaderInteger>},
    {"_rmessage_int64", Entry<ReaderInteger>},
    {"_rmessage_int52", Entry<ReaderInteger>},
    {"_rmessage_uint52", Entry<ReaderInteger>},
    {"_rmessage_real", Entry<ReaderReal>},
    {"_rmessage_string", Entry<ReaderString>},
    {"_rmessage_message", Entry<ReaderMessage>},
    {"_rmessage_size", Entry<ReaderSize>},
    {"_wmessage_new", Entry<WriterNew>},
    {"_wmessage_delete", Entry<WriterDelete>},
    {"_wmessage_integer", Entry<WriterInteger>},
    {"_wmessage_int32", Entry<WriterInteger>},
    {"_wmessage_int64", Entry<WriterInteger>},
    {"_wmessage_int52", Entry<WriterInteger>},
    {"_wmessage_uint52", Entry<WriterInteger>},
    {"_wmessage_real", Entry<WriterField<WriteReal>>},
    {"_wmessage_string", Entry<WriterField<WriteString>>},
    {"_wmessage_message", Entry<WriterMessage>},
    {"_wmessage_buffer", Entry<WriterBuffer>},
    {"_wmessage_buffer_string", Entry<WriterBufferString>},
    {"_decode", Entry<Decode>},
    {"_pattern_new", Entry<PatternNew>},
    {"_pattern_delete", Entry<PatternDelete>},
    {"_pattern_size", Entry<PatternSize>},
    {"_pattern_pack", Entry<PatternPack>},
    {"_pattern_unpack", Entry<PatternUnpack>},
    {nullptr, nullptr},
};

// libprotobuf reports every string field that is not UTF-8. Scripts' strings are bytes in whatever
// encoding the game uses (proto2 does not ask for UTF-8), so those reports are dropped; the rest go to
// standard error as libprotobuf's own handler would send them.
void ReportLibraryMessage(gp::LogLevel level, const char* file, int line, const std::string& message) {
    if (level < gp::LOGLEVEL_FATAL && message.find("invalid UTF-8") != std::string::npos) return;
    std::cerr << "[libprotobuf " << file << ":" << line << "] " << message << std::endl;
}

}  // namespace

int ProtobufCModule::Open(lua_State* L) {
    static std::once_flag quiet;
    std::call_once(quiet, [] { gp::SetLogHandler(&ReportLibraryMessage); });
    NewMetatable(L, kEnvironmentMeta, Collect<EnvironmentBox>);
    NewMetatable(L, kReaderMeta, Collect<ReaderBox>);
    NewMetatable(L, kWriterMeta, Collect<WriterBox>);
    NewMetatable(L, kCollectorMeta, Collect<CollectorBox>);
    NewMetatable(L, kPatternMeta, Collect<PatternBox>);
    lua_newtable(L);
    luaL_register(L, nullptr, kFunctions);
    return 1;
}

}  // namespace luamods::protobufc

extern "C" int luaopen_protobuf_c(lua_State* L) { return luamods::protobufc::ProtobufCModule::Open(L); }
