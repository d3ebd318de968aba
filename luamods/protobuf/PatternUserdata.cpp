#include "luamods/protobuf/PatternUserdata.h"

#include <lua.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "luamods/protobuf/EnvironmentUserdata.h"
#include "luamods/protobuf/FieldValues.h"
#include "luamods/protobuf/detail/ModuleSupport.h"

namespace luamods::protobufc {

namespace gp = google::protobuf;
using Cpp = gp::FieldDescriptor::CppType;
using namespace detail;

namespace {

constexpr const char* kPatternMeta = "protobuf.c pattern";

struct PatternBox {
    std::shared_ptr<SchemaEnvironment> env;
    const gp::Descriptor* type;
    std::vector<const gp::FieldDescriptor*> fields;
    bool deleted = false;
};

const PatternBox& LivePattern(lua_State* L, int index) {
    auto& box = BoxArg<PatternBox>(L, index, kPatternMeta, "protobuf.c pattern");
    if (box.deleted) throw ScriptFault("the pattern was deleted");
    return box;
}

// (env, type, "@field %x field %y ...") -> a pattern of those fields in that order, or nil with
// `_last_error` saying why. The %-codes are the Lua half's; the fields' own types decide.
int PatternNew(lua_State* L) {
    auto env = EnvironmentUserdata::CheckShared(L, 1);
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
                FieldValues::WriteAny(L, lua_gettop(L), *pattern.env, *message, field);
                lua_pop(L, 1);
            }
        } else {
            FieldValues::WriteAny(L, index, *pattern.env, *message, field);
        }
        ++index;
    }
    FieldValues::PushEncoded(L, *message);
    return 1;
}

// A nested message is its encoding; an element of a repeated message field is {encoding, length}, the
// two arguments that unpack takes to read it in turn.
void PushPatternValue(lua_State* L, const gp::Message& message, const gp::FieldDescriptor* field, int index) {
    if (field->cpp_type() != Cpp::CPPTYPE_MESSAGE) {
        FieldValues::PushScalar(L, message, field, index, true);
        return;
    }
    if (!field->is_repeated()) {
        FieldValues::PushEncoded(L, FieldValues::Nested(message, field, index));
        return;
    }
    lua_createtable(L, 2, 0);
    FieldValues::PushEncoded(L, FieldValues::Nested(message, field, index));
    lua_pushinteger(L, static_cast<lua_Integer>(lua_objlen(L, -1)));
    lua_rawseti(L, -3, 2);
    lua_rawseti(L, -2, 1);
}

// (pattern, format, size, buffer [, length]) -> the pattern's field values in order (defaults for
// absent fields, arrays for repeated ones, messages as PushPatternValue gives them). Input that does
// not decode is a Lua error.
int PatternUnpack(lua_State* L) {
    const auto& pattern = LivePattern(L, 1);
    const auto message = pattern.env->Parse(pattern.type, BufferArg(L, 4));
    if (!lua_checkstack(L, static_cast<int>(pattern.fields.size()) + 4)) throw ScriptFault("too many fields to unpack");
    for (const auto* field : pattern.fields) {
        if (field->is_repeated()) {
            const int count = FieldValues::Count(*message, field);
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

const luaL_Reg kFunctions[] = {
    {"_pattern_new", Entry<PatternNew>},
    {"_pattern_delete", Entry<PatternDelete>},
    {"_pattern_size", Entry<PatternSize>},
    {"_pattern_pack", Entry<PatternPack>},
    {"_pattern_unpack", Entry<PatternUnpack>},
    {nullptr, nullptr},
};

}  // namespace

void PatternUserdata::Register(lua_State* L) {
    RegisterKind(L, kPatternMeta, Collect<PatternBox>, kFunctions);
}

void PatternUserdata::Check(lua_State* L, int index) {
    BoxArg<PatternBox>(L, index, kPatternMeta, "protobuf.c pattern");
}

}  // namespace luamods::protobufc
