#include "luamods/pb/PbCodec.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace luamods::pb {

namespace {

std::uint32_t ZigZag32(std::int32_t v) {
    return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31);
}
std::uint64_t ZigZag64(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int32_t UnZigZag32(std::uint32_t v) { return static_cast<std::int32_t>((v >> 1) ^ (~(v & 1) + 1)); }
std::int64_t UnZigZag64(std::uint64_t v) { return static_cast<std::int64_t>((v >> 1) ^ (~(v & 1) + 1)); }

bool ParseHashString(const char* s, std::size_t n, std::int64_t& value) {
    if (n < 2 || s[0] != '#') return false;
    std::size_t i = 1;
    bool negative = false;
    if (s[i] == '-') {
        negative = true;
        ++i;
    }
    int base = 10;
    if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n) return false;
    std::uint64_t result = 0;
    for (; i < n; ++i) {
        const char c = s[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        if (result > (UINT64_MAX - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base)) return false;
        result = result * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    value = static_cast<std::int64_t>(negative ? (~result + 1) : result);
    return true;
}

bool NumberToInteger(double d, std::int64_t& value) {
    if (!(d == std::floor(d))) return false;                     // fractions, NaN
    if (d == 18446744073709551616.0) {  // what the largest 64-bit value reads as once a number
        value = -1;
        return true;
    }
    if (d < -9223372036854775808.0 || d > 18446744073709551616.0) return false;
    if (d >= 9223372036854775808.0) value = static_cast<std::int64_t>(static_cast<std::uint64_t>(d));
    else value = static_cast<std::int64_t>(d);
    return true;
}

}  // namespace

PbCodec::PbCodec(lua_State* L, const PbOptions& options, int envIndex) : _L(L), _options(options), _env(envIndex) {
    lua_rawgeti(L, envIndex, Names);
    _names = lua_gettop(L);
}

bool PbCodec::ToInteger(lua_State* L, int index, std::int64_t& value) {
    const int type = lua_type(L, index);
    if (type == LUA_TNUMBER) return NumberToInteger(lua_tonumber(L, index), value);
    if (type != LUA_TSTRING) return false;
    std::size_t n = 0;
    const char* s = lua_tolstring(L, index, &n);
    if (ParseHashString(s, n, value)) return true;
    if (!lua_isnumber(L, index)) return false;
    return NumberToInteger(lua_tonumber(L, index), value);
}

void PbCodec::PushInt64(lua_State* L, PbOptions::Int64 mode, std::uint64_t value, bool isSigned) {
    const bool small = isSigned ? (static_cast<std::int64_t>(value) >= INT32_MIN && static_cast<std::int64_t>(value) <= UINT32_MAX)
                                : value <= UINT32_MAX;
    if (mode == PbOptions::Int64::Number || small) {
        lua_pushnumber(L, isSigned ? static_cast<lua_Number>(static_cast<std::int64_t>(value)) : static_cast<lua_Number>(value));
        return;
    }
    char text[32];
    if (mode == PbOptions::Int64::String) {
        if (isSigned) std::snprintf(text, sizeof text, "#%" PRId64, static_cast<std::int64_t>(value));
        else std::snprintf(text, sizeof text, "#%" PRIu64, value);
    } else {
        std::snprintf(text, sizeof text, "#0x%016" PRIX64, value);
    }
    lua_pushstring(L, text);
}

void PbCodec::WireMismatch(const PbField& field, unsigned wire, const WireReader& in) {
    static constexpr const char* kWireNames[] = {"varint", "64bit", "bytes", "gstart", "gend", "32bit", "wire type 6", "wire type 7"};
    {
        const std::string type = field.TypeText();  // kept on the stack: no destructor may be pending at the error
        lua_pushlstring(_L, type.data(), type.size());
    }
    const int offset = static_cast<int>(in.Position() - _dataBegin) + 1;
    luaL_error(_L, "type mismatch for field '%s' at offset %d, %s expected for type %s, got %s", field.name.c_str(), offset,
               kWireNames[field.WireType() & 7], lua_tostring(_L, -1), kWireNames[wire & 7]);
    std::abort();  // luaL_error does not return
}

void PbCodec::Fail(const char* what, const PbField* field) {
    if (field) luaL_error(_L, "%s (field '%s')", what, field->name.c_str());
    luaL_error(_L, "%s", what);
    std::abort();  // luaL_error does not return
}

// ---- encoding ----

void PbCodec::Encode(const PbType& type, int tableIndex, WireBuffer& out) {
    _base = out.Size();
    EncodeFields(type, tableIndex, out, 0);
}

int PbCodec::ApplyEncodeHook(const PbType& type, int valueIndex) {
    if (!_options.encodeHooks) return valueIndex;
    lua_rawgeti(_L, _env, EncodeHooks);
    PushName(type.nameSlot);
    lua_rawget(_L, -2);
    lua_remove(_L, -2);
    if (!lua_isfunction(_L, -1)) {
        lua_pop(_L, 1);
        return valueIndex;
    }
    lua_pushvalue(_L, valueIndex);
    lua_call(_L, 1, 1);
    if (lua_isnil(_L, -1)) {
        lua_pop(_L, 1);
        return valueIndex;
    }
    return lua_gettop(_L);  // the caller pops it with the value
}

void PbCodec::EncodeFields(const PbType& type, int tableIndex, WireBuffer& out, int depth) {
    if (depth > kMaxDepth) luaL_error(_L, "message '%s' nests deeper than %d levels", type.name.c_str(), kMaxDepth);
    lua_checkstack(_L, 8);
    const int top = lua_gettop(_L);
    tableIndex = ApplyEncodeHook(type, tableIndex);
    if (!lua_istable(_L, tableIndex))
        luaL_error(_L, "table expected for message '%s', got %s", type.name.c_str(), luaL_typename(_L, tableIndex));
    const int valueIndex = lua_gettop(_L) + 1;  // each field's value in turn
    for (const PbField& field : type.fields) {
        PushName(field.nameSlot);
        lua_rawget(_L, tableIndex);
        if (lua_type(_L, valueIndex) != LUA_TNIL) EncodeField(field, valueIndex, out, depth, type.ImplicitPresence(field));
        lua_settop(_L, valueIndex - 1);
    }
    lua_settop(_L, top);
}

void PbCodec::EncodeField(const PbField& field, int valueIndex, WireBuffer& out, int depth, bool implicitPresence) {
    if (!field.repeated()) {
        EncodeValue(field, valueIndex, out, depth, implicitPresence && !_options.encodeDefaults);
        return;
    }
    if (!lua_istable(_L, valueIndex)) Fail("table expected for a repeated field", &field);
    if (field.isMap()) {
        lua_pushnil(_L);
        while (lua_next(_L, valueIndex)) {
            const int top = lua_gettop(_L);
            EncodeMapEntry(field, top - 1, top, out, depth);
            lua_pop(_L, 1);
        }
        return;
    }
    const int count = static_cast<int>(lua_objlen(_L, valueIndex));
    if (count == 0) return;
    if (field.packed) {
        out.PutVarint((static_cast<std::uint64_t>(field.number) << 3) | 2);
        const std::size_t start = out.BeginLength();
        for (int i = 1; i <= count; ++i) {
            lua_rawgeti(_L, valueIndex, i);
            EncodeScalar(field, lua_gettop(_L), out, false);
            lua_pop(_L, 1);
        }
        out.FinishLength(start);
        return;
    }
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(_L, valueIndex, i);
        EncodeValue(field, lua_gettop(_L), out, depth, false);
        lua_pop(_L, 1);
    }
}

void PbCodec::EncodeValue(const PbField& field, int valueIndex, WireBuffer& out, int depth, bool skipZero) {
    const std::uint64_t tag = (static_cast<std::uint64_t>(field.number) << 3) | field.WireType();
    if (field.type == FieldType::Group) Fail("groups are decoded but not encoded", &field);
    if (field.type == FieldType::Message) {
        if (!field.message) luaL_error(_L, "type '%s' of field '%s' is not loaded", field.typeName.c_str(), field.name.c_str());
        out.PutVarint(tag);
        const std::size_t start = out.BeginLength();
        EncodeFields(*field.message, valueIndex, out, depth + 1);
        out.FinishLength(start);
        return;
    }
    const std::size_t mark = out.Size();
    out.PutVarint(tag);
    if (!EncodeScalar(field, valueIndex, out, skipZero)) out.Truncate(mark);
}

// Writes one scalar without its tag; false (having written nothing) when `skipZero` and the value is
// its type's zero.
bool PbCodec::EncodeScalar(const PbField& field, int valueIndex, WireBuffer& out, bool skipZero) {
    switch (field.type) {
        case FieldType::Int32: case FieldType::Int64: {
            const std::int64_t v = CheckInteger(field, valueIndex, field.type == FieldType::Int64);
            if (skipZero && v == 0) return false;
            out.PutVarint(field.type == FieldType::Int32 ? static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(v)))
                                                         : static_cast<std::uint64_t>(v));
            return true;
        }
        case FieldType::UInt32: case FieldType::UInt64: {
            const std::int64_t v = CheckInteger(field, valueIndex, field.type == FieldType::UInt64);
            if (skipZero && v == 0) return false;
            out.PutVarint(field.type == FieldType::UInt32 ? static_cast<std::uint32_t>(v) : static_cast<std::uint64_t>(v));
            return true;
        }
        case FieldType::SInt32: {
            const std::int64_t v = CheckInteger(field, valueIndex, false);
            if (skipZero && v == 0) return false;
            out.PutVarint(ZigZag32(static_cast<std::int32_t>(v)));
            return true;
        }
        case FieldType::SInt64: {
            const std::int64_t v = CheckInteger(field, valueIndex, true);
            if (skipZero && v == 0) return false;
            out.PutVarint(ZigZag64(v));
            return true;
        }
        case FieldType::Fixed32: case FieldType::SFixed32: {
            const std::int64_t v = CheckInteger(field, valueIndex, false);
            if (skipZero && v == 0) return false;
            out.PutFixed32(static_cast<std::uint32_t>(v));
            return true;
        }
        case FieldType::Fixed64: case FieldType::SFixed64: {
            const std::int64_t v = CheckInteger(field, valueIndex, true);
            if (skipZero && v == 0) return false;
            out.PutFixed64(static_cast<std::uint64_t>(v));
            return true;
        }
        case FieldType::Float: {
            const float v = static_cast<float>(CheckNumber(field, valueIndex));
            if (skipZero && v == 0 && !std::signbit(v)) return false;
            std::uint32_t bits;
            std::memcpy(&bits, &v, 4);
            out.PutFixed32(bits);
            return true;
        }
        case FieldType::Double: {
            const double v = CheckNumber(field, valueIndex);
            if (skipZero && v == 0 && !std::signbit(v)) return false;
            std::uint64_t bits;
            std::memcpy(&bits, &v, 8);
            out.PutFixed64(bits);
            return true;
        }
        case FieldType::Bool: {
            bool v;
            if (lua_isboolean(_L, valueIndex)) {
                v = lua_toboolean(_L, valueIndex) != 0;
            } else {
                std::int64_t n = 0;
                if (!ToInteger(_L, valueIndex, n)) Fail("boolean expected", &field);
                v = n != 0;
            }
            if (skipZero && !v) return false;
            out.PutByte(v ? 1 : 0);
            return true;
        }
        case FieldType::String: case FieldType::Bytes: {
            std::size_t n = 0;
            const char* s = lua_tolstring(_L, valueIndex, &n);  // null for anything but a string or number
            if (!s) Fail("string expected", &field);
            if (skipZero && n == 0) return false;
            out.PutLengthDelimited(s, n);
            return true;
        }
        case FieldType::Enum: {
            const std::int32_t v = CheckEnum(field, valueIndex);
            if (skipZero && v == 0) return false;
            out.PutVarint(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
            return true;
        }
        case FieldType::Message: case FieldType::Group: break;
    }
    Fail("a message cannot be written as a scalar", &field);
}

std::int64_t PbCodec::CheckInteger(const PbField& field, int index, bool wide) {
    std::int64_t v = 0;
    // The common case, in one call: a non-zero number within 32 bits (0 may be a non-number).
    const lua_Number d = lua_tonumber(_L, index);
    if (d != 0 && d >= -2147483648.0 && d <= 4294967295.0) {
        v = static_cast<std::int64_t>(d);
        if (static_cast<lua_Number>(v) == d) return v;
    }
    if (!ToInteger(_L, index, v)) {
        if (lua_type(_L, index) == LUA_TNUMBER) Fail("number has no integer representation", &field);
        luaL_error(_L, "integer expected for field '%s', got %s", field.name.c_str(), luaL_typename(_L, index));
    }
    if (!wide && (v < INT32_MIN || v > static_cast<std::int64_t>(UINT32_MAX))) Fail("integer out of 32-bit range", &field);
    return v;
}

double PbCodec::CheckNumber(const PbField& field, int index) {
    if (lua_type(_L, index) == LUA_TNUMBER) return lua_tonumber(_L, index);
    std::int64_t v = 0;
    if (lua_type(_L, index) == LUA_TSTRING && ToInteger(_L, index, v)) return static_cast<double>(v);
    if (lua_isnumber(_L, index)) return lua_tonumber(_L, index);
    luaL_error(_L, "number expected for field '%s', got %s", field.name.c_str(), luaL_typename(_L, index));
    return 0;
}

std::int32_t PbCodec::CheckEnum(const PbField& field, int index) {
    if (field.enumType) index = ApplyEncodeHook(*field.enumType, index);
    if (lua_type(_L, index) == LUA_TSTRING) {
        std::size_t n = 0;
        const char* s = lua_tolstring(_L, index, &n);
        if (!field.enumType) luaL_error(_L, "type '%s' of field '%s' is not loaded", field.typeName.c_str(), field.name.c_str());
        if (const PbEnumValue* value = field.enumType->ValueByName(std::string_view(s, n))) return value->number;
        std::int64_t v = 0;
        if (!ToInteger(_L, index, v))
            luaL_error(_L, "'%s' is no value of enum '%s' (field '%s')", s, field.enumType->name.c_str(), field.name.c_str());
        return static_cast<std::int32_t>(v);
    }
    std::int64_t v = 0;
    if (!ToInteger(_L, index, v)) luaL_error(_L, "enum name or number expected for field '%s', got %s", field.name.c_str(), luaL_typename(_L, index));
    if (v < INT32_MIN || v > INT32_MAX) Fail("enum number out of range", &field);
    return static_cast<std::int32_t>(v);
}

void PbCodec::EncodeMapEntry(const PbField& field, int keyIndex, int valueIndex, WireBuffer& out, int depth) {
    const PbType& entry = *field.message;
    const PbField* key = entry.FieldByNumber(1);
    const PbField* value = entry.FieldByNumber(2);
    if (!key || !value) luaL_error(_L, "map entry type '%s' lacks its key or value", entry.name.c_str());
    out.PutVarint((static_cast<std::uint64_t>(field.number) << 3) | 2);
    const std::size_t start = out.BeginLength();
    // A copy of the key: a number written as a string key would otherwise turn into a string in the slot
    // that lua_next reads on.
    lua_pushvalue(_L, keyIndex);
    EncodeValue(*key, lua_gettop(_L), out, depth + 1, false);
    lua_pop(_L, 1);
    EncodeValue(*value, valueIndex, out, depth + 1, false);
    out.FinishLength(start);
}

// ---- decoding ----

void PbCodec::Decode(const PbType& type, std::string_view data, int intoIndex) {
    WireReader in(data.data(), data.size());
    _dataBegin = data.data();
    for (auto [slot, index] : {std::pair{MapMetatable, &_mapMetatable}, std::pair{ArrayMetatable, &_arrayMetatable}}) {
        lua_rawgeti(_L, _env, slot);
        if (lua_istable(_L, -1)) *index = lua_gettop(_L);
        else lua_pop(_L, 1);
    }
    lua_rawgeti(_L, _env, Constructors);
    if (!lua_istable(_L, -1)) {
        lua_pop(_L, 1);
        lua_newtable(_L);
        lua_pushvalue(_L, -1);
        lua_rawseti(_L, _env, Constructors);
    }
    _constructors = lua_gettop(_L);
    DecodeMessage(type, in, 0, intoIndex);
}

// The values of a message's fields are read into stack slots, one a field and one a oneof, and a Lua
// function made for the type (a table constructor with its field names, which LuaJIT copies from a
// template) makes the table of them: many times cheaper than setting each field through the C API.
// Decoding into a given table, or a message with more fields than a function takes, sets the fields
// one by one.
void PbCodec::DecodeMessage(const PbType& type, WireReader& in, int depth, int intoIndex, std::uint64_t group) {
    if (depth > kMaxDepth) luaL_error(_L, "message '%s' nests deeper than %d levels", type.name.c_str(), kMaxDepth);
    const std::size_t slots = type.fields.size() + type.oneofs.size();
    const bool constructed = intoIndex == 0 && slots <= kMaxConstructorFields;
    if (!lua_checkstack(_L, static_cast<int>(constructed ? slots : 0) + 12)) luaL_error(_L, "message '%s' is too large", type.name.c_str());
    int table = 0;  // the table, or the constructor with the slots above it
    if (constructed) {  // the slots are pushed as the fields come, in order in the common case
        PushConstructor(type);
        table = lua_gettop(_L);
    } else {
        if (intoIndex) lua_pushvalue(_L, intoIndex);
        else lua_createtable(_L, 0, static_cast<int>(type.fields.size()));
        table = lua_gettop(_L);
    }
    const bool metatableDefaults = Defaulting(type) == PbOptions::Defaults::Metatable;
    if (metatableDefaults && !constructed) ApplyDefaults(type, table, nullptr);
    std::uint64_t seen = 0;  // bit i: fields[i] was read (fields past 63 share the top bit)
    bool ended = group == 0;
    while (!in.AtEnd()) {
        std::uint64_t tag = 0;
        if (!in.ReadVarint(tag)) Truncated(nullptr);
        const std::uint64_t number = tag >> 3;
        const unsigned wire = static_cast<unsigned>(tag & 7);
        if (wire == 4 && group != 0 && number == group) {
            ended = true;
            break;
        }
        if (number == 0 || number > 0x1fffffff) luaL_error(_L, "bad field number %d in message '%s'", static_cast<int>(number), type.name.c_str());
        const PbField* field = type.FieldByNumber(static_cast<std::uint32_t>(number));
        if (!field) {
            if (!in.SkipValue(wire, number)) luaL_error(_L, "truncated or malformed data in message '%s'", type.name.c_str());
            continue;
        }
        const auto at = static_cast<std::size_t>(field - type.fields.data());
        seen |= std::uint64_t{1} << (at < 63 ? at : 63);
        if (constructed) {
            const int slot = table + 1 + static_cast<int>(at);
            if (!field->repeated() && slot == lua_gettop(_L) + 1) {  // the next slot: its value goes on top
                if (wire != field->WireType()) WireMismatch(*field, wire, in);
                PushValue(*field, in, depth);
            } else {
                if (slot > lua_gettop(_L)) lua_settop(_L, slot);
                DecodeField(*field, wire, in, slot, depth, true);
            }
            if (type.OneofSlot(*field)) {
                const int oneof = table + 1 + static_cast<int>(type.fields.size()) + field->oneofIndex;
                if (oneof > lua_gettop(_L)) lua_settop(_L, oneof);
                PushName(field->nameSlot);
                lua_replace(_L, oneof);
            }
            continue;
        }
        DecodeField(*field, wire, in, table, depth, false);
        if (const int oneof = type.OneofSlot(*field)) {
            PushName(oneof);
            PushName(field->nameSlot);
            lua_rawset(_L, table);
        }
    }
    if (constructed) {
        lua_settop(_L, table + static_cast<int>(slots));
        // With default values, an absent repeated field or map is an empty one (see below).
        if (_options.decodeDefaultArray || Defaulting(type) != PbOptions::Defaults::None)
            for (std::size_t i = 0; i < type.fields.size(); ++i) {
                const PbField& field = type.fields[i];
                if (!field.repeated() || !lua_isnil(_L, table + 1 + static_cast<int>(i))) continue;
                NewContainer(field, 0);
                lua_replace(_L, table + 1 + static_cast<int>(i));
            }
        lua_call(_L, static_cast<int>(slots), 1);
        if (metatableDefaults) ApplyDefaults(type, table, nullptr);
    }
    if (!ended) luaL_error(_L, "group of type '%s' without its end", type.name.c_str());
    const PbOptions::Defaults defaulting = Defaulting(type);
    if (!metatableDefaults && defaulting == PbOptions::Defaults::Copy) ApplyDefaults(type, table, &seen);
    // With default values, an absent repeated field or map is an empty one, so that scripts can walk it.
    if (_options.decodeDefaultArray || defaulting != PbOptions::Defaults::None) {
        for (std::size_t i = 0; i < type.fields.size(); ++i) {
            const PbField& field = type.fields[i];
            if (!field.repeated() || (i < 63 && (seen >> i & 1))) continue;
            PushName(field.nameSlot);
            lua_rawget(_L, table);
            const bool absent = lua_isnil(_L, -1);
            lua_pop(_L, 1);
            if (!absent) continue;
            PushName(field.nameSlot);
            NewContainer(field, 0);
            lua_rawset(_L, table);
        }
    }
    if (_options.decodeDefaultMessage) AddDefaultMessages(type, table, seen, depth);
    ApplyDecodeHook(type);
}

// Sets each absent message field to the message that empty data decodes to.
void PbCodec::AddDefaultMessages(const PbType& type, int table, std::uint64_t seen, int depth) {
    for (std::size_t i = 0; i < type.fields.size(); ++i) {
        const PbField& field = type.fields[i];
        if (field.repeated() || !field.HoldsMessage() || !field.message || (i < 63 && (seen >> i & 1))) continue;
        bool inChain = false;
        for (const DefaultChain* c = _defaultChain; c && !inChain; c = c->outer) inChain = c->type == field.message;
        if (inChain) continue;
        PushName(field.nameSlot);
        lua_rawget(_L, table);
        const bool absent = lua_isnil(_L, -1);
        lua_pop(_L, 1);
        if (!absent) continue;
        const DefaultChain link{field.message, _defaultChain};
        _defaultChain = &link;
        PushName(field.nameSlot);
        WireReader none(nullptr, 0);
        DecodeMessage(*field.message, none, depth + 1, 0);
        lua_rawset(_L, table);
        _defaultChain = link.outer;
    }
}

void PbCodec::DecodeField(const PbField& field, unsigned wire, WireReader& in, int target, int depth, bool intoSlot) {
    if (!field.repeated()) {
        if (wire != field.WireType()) WireMismatch(field, wire, in);
        if (intoSlot) {
            PushValue(field, in, depth);
            lua_replace(_L, target);
            return;
        }
        PushName(field.nameSlot);
        PushValue(field, in, depth);
        lua_rawset(_L, target);
        return;
    }
    // The array or map, made on its first element; sized for a packed run.
    if (intoSlot) {
        lua_pushvalue(_L, target);
    } else {
        PushName(field.nameSlot);
        lua_rawget(_L, target);
    }
    if (!lua_istable(_L, -1)) {
        lua_pop(_L, 1);
        NewContainer(field, field.isMap() ? 0 : wire == 2 && field.Packable() ? PackedCount(field, in) : RepeatedCount(field, wire, in));
        if (intoSlot) {
            lua_pushvalue(_L, -1);
            lua_replace(_L, target);
        } else {
            PushName(field.nameSlot);
            lua_pushvalue(_L, -2);
            lua_rawset(_L, target);
        }
    }
    const int list = lua_gettop(_L);
    if (field.isMap()) {
        const char* p = nullptr;
        std::size_t n = 0;
        if (wire != 2 || !in.ReadBytes(p, n)) Fail("malformed map entry", &field);
        DecodeMapEntry(field, std::string_view(p, n), list, depth);
    } else if (wire == 2 && field.Packable()) {
        const char* p = nullptr;
        std::size_t n = 0;
        if (!in.ReadBytes(p, n)) Truncated(&field);
        WireReader run(p, n);
        int at = static_cast<int>(lua_objlen(_L, list));
        while (!run.AtEnd()) {
            PushValue(field, run, depth);
            lua_rawseti(_L, list, ++at);
        }
    } else {
        if (wire != field.WireType()) WireMismatch(field, wire, in);
        // This element and the ones that follow it at once, into the array at hand.
        const std::uint64_t tag = (static_cast<std::uint64_t>(field.number) << 3) | wire;
        int at = static_cast<int>(lua_objlen(_L, list));
        for (;;) {
            PushValue(field, in, depth);
            lua_rawseti(_L, list, ++at);
            WireReader next = in;
            std::uint64_t nextTag = 0;
            if (next.AtEnd() || !next.ReadVarint(nextTag) || nextTag != tag) break;
            in = next;
        }
    }
    lua_pop(_L, 1);
}

namespace {

// A field name as the key of a Lua table constructor: a quoted string with every byte but letters, digits
// and '_' escaped.
void AppendKey(std::string& source, const std::string& name) {
    source += "[\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || c == '_') {
            source += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03u", byte);
            source += escaped;
        }
    }
    source += "\"]";
}

}  // namespace

// Pushes the function that makes the table of a decoded `type` from the values of its fields and oneofs,
// in that order (`function(...) return {["id"] = a1, ...} end`), made once a type and kept in the table
// that Decode puts on the stack.
void PbCodec::PushConstructor(const PbType& type) {
    lua_rawgeti(_L, _constructors, type.nameSlot);
    if (lua_type(_L, -1) == LUA_TFUNCTION) return;
    lua_pop(_L, 1);
    const std::size_t count = type.fields.size() + type.oneofs.size();
    std::string source = "return function(";
    for (std::size_t i = 0; i < count; ++i) source += (i ? ", a" : "a") + std::to_string(i + 1);
    source += ") return {";
    for (std::size_t i = 0; i < count; ++i) {
        if (i) source += ", ";
        AppendKey(source, i < type.fields.size() ? type.fields[i].name : type.oneofs[i - type.fields.size()]);
        source += " = a" + std::to_string(i + 1);
    }
    source += "} end";
    if (luaL_loadbuffer(_L, source.data(), source.size(), "=pb.decode") != 0) lua_error(_L);
    lua_call(_L, 0, 1);
    lua_pushvalue(_L, -1);
    lua_rawseti(_L, _constructors, type.nameSlot);
}

// Pushes a new table for the values of a repeated field, with the metatable of maps or arrays if one is set.
void PbCodec::NewContainer(const PbField& field, int arraySize) {
    lua_createtable(_L, arraySize, 0);
    const int metatable = field.isMap() ? _mapMetatable : _arrayMetatable;
    if (!metatable) return;
    lua_pushvalue(_L, metatable);
    lua_setmetatable(_L, -2);
}

// How many values the packed run at the reader holds (a guess for a malformed run); the reader stays.
int PbCodec::PackedCount(const PbField& field, const WireReader& in) {
    WireReader peek = in;
    const char* p = nullptr;
    std::size_t n = 0;
    if (!peek.ReadBytes(p, n)) return 0;
    std::size_t count = 0;
    if (field.WireType() == 5) count = n / 4;
    else if (field.WireType() == 1) count = n / 8;
    else
        for (std::size_t i = 0; i < n; ++i) count += static_cast<unsigned char>(p[i]) < 0x80;
    return static_cast<int>(count < (1u << 20) ? count : 1u << 20);
}

// How many elements of `field` the rest of the message holds, starting with the one at the reader (a
// guess that stops at the first malformed value); the reader stays.
int PbCodec::RepeatedCount(const PbField& field, unsigned wire, const WireReader& in) {
    WireReader peek = in;
    if (!peek.SkipValue(wire, field.number)) return 0;
    int count = 1;
    while (!peek.AtEnd() && count < (1 << 20)) {
        std::uint64_t tag = 0;
        if (!peek.ReadVarint(tag) || !peek.SkipValue(static_cast<unsigned>(tag & 7), tag >> 3)) break;
        count += (tag >> 3) == field.number;
    }
    return count;
}

void PbCodec::PushValue(const PbField& field, WireReader& in, int depth) {
    std::uint64_t v = 0;
    std::uint32_t v32 = 0;
    switch (field.type) {
        case FieldType::Int32:
            if (!in.ReadVarint(v)) Truncated(&field);
            lua_pushnumber(_L, static_cast<std::int32_t>(v));
            return;
        case FieldType::UInt32:
            if (!in.ReadVarint(v)) Truncated(&field);
            lua_pushnumber(_L, static_cast<std::uint32_t>(v));
            return;
        case FieldType::SInt32:
            if (!in.ReadVarint(v)) Truncated(&field);
            lua_pushnumber(_L, UnZigZag32(static_cast<std::uint32_t>(v)));
            return;
        case FieldType::Int64:
            if (!in.ReadVarint(v)) Truncated(&field);
            PushInt64(_L, _options.int64, v, true);
            return;
        case FieldType::UInt64:
            if (!in.ReadVarint(v)) Truncated(&field);
            PushInt64(_L, _options.int64, v, false);
            return;
        case FieldType::SInt64:
            if (!in.ReadVarint(v)) Truncated(&field);
            PushInt64(_L, _options.int64, static_cast<std::uint64_t>(UnZigZag64(v)), true);
            return;
        case FieldType::Bool:
            if (!in.ReadVarint(v)) Truncated(&field);
            lua_pushboolean(_L, v != 0);
            return;
        case FieldType::Enum:
            if (!in.ReadVarint(v)) Truncated(&field);
            PushEnum(field.enumType, static_cast<std::int32_t>(v));
            return;
        case FieldType::Fixed32:
            if (!in.ReadFixed32(v32)) Truncated(&field);
            lua_pushnumber(_L, v32);
            return;
        case FieldType::SFixed32:
            if (!in.ReadFixed32(v32)) Truncated(&field);
            lua_pushnumber(_L, static_cast<std::int32_t>(v32));
            return;
        case FieldType::Float: {
            if (!in.ReadFixed32(v32)) Truncated(&field);
            float f;
            std::memcpy(&f, &v32, 4);
            lua_pushnumber(_L, f);
            return;
        }
        case FieldType::Fixed64:
            if (!in.ReadFixed64(v)) Truncated(&field);
            PushInt64(_L, _options.int64, v, false);
            return;
        case FieldType::SFixed64:
            if (!in.ReadFixed64(v)) Truncated(&field);
            PushInt64(_L, _options.int64, v, true);
            return;
        case FieldType::Double: {
            if (!in.ReadFixed64(v)) Truncated(&field);
            double d;
            std::memcpy(&d, &v, 8);
            lua_pushnumber(_L, d);
            return;
        }
        case FieldType::String: case FieldType::Bytes: {
            const char* p = nullptr;
            std::size_t n = 0;
            if (!in.ReadBytes(p, n)) Truncated(&field);
            lua_pushlstring(_L, p, n);
            return;
        }
        case FieldType::Message: {
            const char* p = nullptr;
            std::size_t n = 0;
            if (!in.ReadBytes(p, n)) Truncated(&field);
            if (!field.message) luaL_error(_L, "type '%s' of field '%s' is not loaded", field.typeName.c_str(), field.name.c_str());
            WireReader inner(p, n);
            DecodeMessage(*field.message, inner, depth + 1, 0);
            return;
        }
        case FieldType::Group:  // its fields follow in the same data, up to the group's end
            if (!field.message) luaL_error(_L, "type '%s' of field '%s' is not loaded", field.typeName.c_str(), field.name.c_str());
            DecodeMessage(*field.message, in, depth + 1, 0, field.number);
            return;
    }
}

void PbCodec::DecodeMapEntry(const PbField& field, std::string_view entry, int mapIndex, int depth) {
    const PbType& type = *field.message;
    const PbField* key = type.FieldByNumber(1);
    const PbField* value = type.FieldByNumber(2);
    if (!key || !value) luaL_error(_L, "map entry type '%s' lacks its key or value", type.name.c_str());
    WireReader in(entry.data(), entry.size());
    const int top = lua_gettop(_L);
    lua_pushnil(_L);  // top + 1: the key
    lua_pushnil(_L);  // top + 2: the value
    bool hasKey = false, hasValue = false;
    while (!in.AtEnd()) {
        std::uint64_t tag = 0;
        if (!in.ReadVarint(tag)) Truncated(&field);
        const unsigned wire = static_cast<unsigned>(tag & 7);
        const std::uint64_t number = tag >> 3;
        const PbField* which = number == 1 ? key : number == 2 ? value : nullptr;
        if (!which) {
            if (!in.SkipValue(wire, number)) Truncated(&field);
            continue;
        }
        if (wire != which->WireType()) WireMismatch(*which, wire, in);
        PushValue(*which, in, depth + 1);
        lua_replace(_L, number == 1 ? top + 1 : top + 2);
        (number == 1 ? hasKey : hasValue) = true;
    }
    if (!hasKey) {  // an absent key or value is its type's zero
        PushZero(*key, depth);
        lua_replace(_L, top + 1);
    }
    if (!hasValue) {
        PushZero(*value, depth);
        lua_replace(_L, top + 2);
    }
    lua_rawset(_L, mapIndex);
    lua_settop(_L, top);
}

void PbCodec::PushZero(const PbField& field, int depth) {
    switch (field.type) {
        case FieldType::Message: {
            if (!field.message) luaL_error(_L, "type '%s' of field '%s' is not loaded", field.typeName.c_str(), field.name.c_str());
            WireReader none(nullptr, 0);
            DecodeMessage(*field.message, none, depth + 1, 0);
            return;
        }
        case FieldType::String: case FieldType::Bytes: lua_pushliteral(_L, ""); return;
        case FieldType::Bool: lua_pushboolean(_L, 0); return;
        case FieldType::Enum: PushEnum(field.enumType, 0); return;
        default: lua_pushnumber(_L, 0); return;
    }
}

void PbCodec::PushEnum(const PbType* type, std::int32_t number) {
    const PbEnumValue* value = _options.enumAsName && type ? type->ValueByNumber(number) : nullptr;
    if (value) PushName(value->nameSlot);
    else lua_pushnumber(_L, number);
    if (_options.hooks && type) CallDecodeHook(*type);  // an enum type's hook sees each of its values
}

void PbCodec::PushDefaultValue(const PbField& field) {
    const std::string& text = field.defaultText;
    if (!field.hasDefault) {
        lua_pushnil(_L);
        return;
    }
    switch (field.type) {
        case FieldType::String: case FieldType::Bytes:
            lua_pushlstring(_L, text.data(), text.size());
            return;
        case FieldType::Bool:
            lua_pushboolean(_L, text == "true");
            return;
        case FieldType::Enum:
            if (_options.enumAsName || !field.enumType) {
                lua_pushlstring(_L, text.data(), text.size());
            } else if (const PbEnumValue* value = field.enumType->ValueByName(text)) {
                lua_pushnumber(_L, value->number);
            } else {
                lua_pushlstring(_L, text.data(), text.size());
            }
            return;
        case FieldType::Float: case FieldType::Double:
            if (text == "inf") lua_pushnumber(_L, HUGE_VAL);
            else if (text == "-inf") lua_pushnumber(_L, -HUGE_VAL);
            else if (text == "nan") lua_pushnumber(_L, NAN);
            else lua_pushnumber(_L, std::strtod(text.c_str(), nullptr));
            return;
        case FieldType::Int64: case FieldType::SInt64: case FieldType::SFixed64:
            PushInt64(_L, _options.int64, static_cast<std::uint64_t>(std::strtoll(text.c_str(), nullptr, 10)), true);
            return;
        case FieldType::UInt64: case FieldType::Fixed64:
            PushInt64(_L, _options.int64, std::strtoull(text.c_str(), nullptr, 10), false);
            return;
        default:
            lua_pushnumber(_L, std::strtod(text.c_str(), nullptr));
            return;
    }
}

void PbCodec::PushDefaults(const PbType& type) {
    lua_rawgeti(_L, _env, Defaults);
    PushName(type.nameSlot);
    lua_rawget(_L, -2);
    if (lua_istable(_L, -1)) {
        lua_remove(_L, -2);
        return;
    }
    lua_pop(_L, 1);
    lua_newtable(_L);
    const int defaults = lua_gettop(_L);
    for (const PbField& field : type.fields) {
        if (field.repeated() || field.HoldsMessage()) continue;
        if (field.hasDefault) {
            PushName(field.nameSlot);
            PushDefaultValue(field);
            lua_rawset(_L, defaults);
        } else if (type.ImplicitPresence(field)) {
            PushName(field.nameSlot);
            PushZero(field, 0);
            lua_rawset(_L, defaults);
        }
    }
    PushName(type.nameSlot);
    lua_pushvalue(_L, defaults);
    lua_rawset(_L, -4);
    lua_remove(_L, -2);
}

PbOptions::Defaults PbCodec::Defaulting(const PbType& type) const {
    if (type.kind != PbType::Kind::Message) return PbOptions::Defaults::None;
    if (_options.defaults == PbOptions::Defaults::Auto)
        return type.proto3 ? PbOptions::Defaults::Copy : PbOptions::Defaults::None;
    return _options.defaults;
}

// Copies the defaults of the fields not read (all, when `seen` is null) into the table, or, in the
// metatable mode, sets the defaults as the table's fallback.
void PbCodec::ApplyDefaults(const PbType& type, int table, const std::uint64_t* seen) {
    if (seen) {  // nothing to do when every field that can have a default was read
        bool missing = false;
        for (std::size_t i = 0; i < type.fields.size() && !missing; ++i) {
            const PbField& field = type.fields[i];
            missing = !field.repeated() && !field.HoldsMessage() && (i >= 63 || !(*seen >> i & 1));
        }
        if (!missing) return;
    }
    PushDefaults(type);
    const int defaults = lua_gettop(_L);
    if (seen) {
        for (std::size_t i = 0; i < type.fields.size(); ++i) {
            if (i < 63 && (*seen >> i & 1)) continue;
            const PbField& field = type.fields[i];
            if (field.repeated() || field.HoldsMessage()) continue;
            PushName(field.nameSlot);
            if (i >= 63) {  // read or not: look
                lua_pushvalue(_L, -1);
                lua_rawget(_L, table);
                const bool present = !lua_isnil(_L, -1);
                lua_pop(_L, 1);
                if (present) {
                    lua_pop(_L, 1);
                    continue;
                }
            }
            lua_pushvalue(_L, -1);
            lua_rawget(_L, defaults);
            if (lua_isnil(_L, -1)) lua_pop(_L, 2);
            else lua_rawset(_L, table);
        }
    } else {  // the table of defaults itself is the metatable, its own __index
        lua_getfield(_L, defaults, "__index");
        const bool indexed = !lua_isnil(_L, -1);
        lua_pop(_L, 1);
        if (!indexed) {
            lua_pushvalue(_L, defaults);
            lua_setfield(_L, defaults, "__index");
        }
        lua_pushvalue(_L, defaults);
        lua_setmetatable(_L, table);
    }
    lua_pop(_L, 1);
}

void PbCodec::ApplyDecodeHook(const PbType& type) {
    if (_options.hooks) CallDecodeHook(type);
}

// Replaces the value on top with what the decode hook of `type` gives for it, when there is a hook and it
// gives something; false when there is no hook.
bool PbCodec::CallDecodeHook(const PbType& type) {
    lua_rawgeti(_L, _env, DecodeHooks);
    PushName(type.nameSlot);
    lua_rawget(_L, -2);
    lua_remove(_L, -2);
    if (!lua_isfunction(_L, -1)) {
        lua_pop(_L, 1);
        return false;
    }
    lua_pushvalue(_L, -2);
    lua_call(_L, 1, 1);
    if (lua_isnil(_L, -1)) lua_pop(_L, 1);
    else lua_replace(_L, -2);
    return true;
}

}  // namespace luamods::pb
