#include "luamods/sproto/Decoder.h"

#include <lua.hpp>

#include "luamods/sproto/WireStruct.h"
#include "luamods/sproto/detail/Bytes.h"

namespace sproto {

std::size_t Decoder::Decode(lua_State* L, const Schema::Type& type, const std::uint8_t* data, std::size_t size,
                            int tableIndex) {
    tableIndex = tableIndex < 0 ? lua_gettop(L) + tableIndex + 1 : tableIndex;
    Decoder decoder(L);
    return decoder.Struct(type, data, size, tableIndex, 0);
}

void Decoder::Fail(const Schema::Type& type, const Schema::Field* field, const char* what) {
    if (field) luaL_error(_L, "sproto: cannot decode %s.%s: %s", type.name.c_str(), field->name.c_str(), what);
    luaL_error(_L, "sproto: cannot decode %s: %s", type.name.c_str(), what);
    __builtin_unreachable();
}

void Decoder::PushInteger(const Schema::Field& field, std::int64_t v) {
    if (field.decimal) lua_pushnumber(_L, static_cast<lua_Number>(v) / static_cast<lua_Number>(field.decimal));
    else lua_pushnumber(_L, static_cast<lua_Number>(v));
}

std::size_t Decoder::Struct(const Schema::Type& type, const std::uint8_t* data, std::size_t size, int tableIndex,
                            int depth) {
    if (depth >= kMaxDepth) Fail(type, nullptr, "the message nests too deep");
    luaL_checkstack(_L, 8, "sproto: decode");
    WireStruct wire;
    if (!wire.Open(data, size)) Fail(type, nullptr, "the message is truncated");
    const Schema::Field* fields = type.fields.data();
    const Schema::Field* end = fields + type.fields.size();
    WireStruct::Field f;
    while (wire.Next(f)) {
        while (fields != end && fields->tag < f.tag) ++fields;
        if (fields == end || fields->tag != f.tag) continue;  // a field this schema does not know
        const Schema::Field& field = *fields;
        if (f.inlined) {
            if (field.array) Fail(type, &field, "an array given as an inline value");
            if (field.kind == Schema::Kind::Integer) PushInteger(field, f.value);
            else if (field.kind == Schema::Kind::Boolean) lua_pushboolean(_L, f.value != 0);
            else Fail(type, &field, "a value given inline that needs a data item");
        } else {
            Value(type, field, f.data, f.size, depth);
        }
        lua_setfield(_L, tableIndex, field.name.c_str());
    }
    if (wire.failed()) Fail(type, nullptr, "the message is truncated");
    return wire.consumed();
}

// Pushes the value of one data item.
void Decoder::Value(const Schema::Type& type, const Schema::Field& field, const std::uint8_t* data, std::size_t size,
                    int depth) {
    if (field.array) {
        Array(type, field, data, size, depth);
        return;
    }
    switch (field.kind) {
        case Schema::Kind::Integer:
            if (size == 4) PushInteger(field, static_cast<std::int32_t>(detail::ReadU32(data)));
            else if (size == 8) PushInteger(field, static_cast<std::int64_t>(detail::ReadU64(data)));
            else Fail(type, &field, "an integer that is neither 4 nor 8 bytes");
            return;
        case Schema::Kind::Double:
            if (size != 8) Fail(type, &field, "a double that is not 8 bytes");
            lua_pushnumber(_L, detail::ReadDouble(data));
            return;
        case Schema::Kind::String:
            lua_pushlstring(_L, reinterpret_cast<const char*>(data), size);
            return;
        case Schema::Kind::Struct:
            lua_createtable(_L, 0, static_cast<int>(field.subtype->fields.size()));
            Struct(*field.subtype, data, size, lua_gettop(_L), depth + 1);
            return;
        case Schema::Kind::Boolean:
            Fail(type, &field, "a boolean given as a data item");
    }
}

void Decoder::Array(const Schema::Type& type, const Schema::Field& field, const std::uint8_t* data, std::size_t size,
                    int depth) {
    switch (field.kind) {
        case Schema::Kind::Integer:
        case Schema::Kind::Double: {
            if (size == 0) {
                lua_newtable(_L);
                return;
            }
            const std::size_t width = data[0];
            const bool integer = field.kind == Schema::Kind::Integer;
            if (integer ? width != 4 && width != 8 : width != 8) Fail(type, &field, "an array of numbers of an unknown width");
            if ((size - 1) % width != 0) Fail(type, &field, "an array of numbers that is cut short");
            const std::size_t count = (size - 1) / width;
            lua_createtable(_L, static_cast<int>(count), 0);
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint8_t* p = data + 1 + i * width;
                if (!integer) lua_pushnumber(_L, detail::ReadDouble(p));
                else if (width == 4) PushInteger(field, static_cast<std::int32_t>(detail::ReadU32(p)));
                else PushInteger(field, static_cast<std::int64_t>(detail::ReadU64(p)));
                lua_rawseti(_L, -2, static_cast<int>(i + 1));
            }
            return;
        }
        case Schema::Kind::Boolean:
            lua_createtable(_L, static_cast<int>(size), 0);
            for (std::size_t i = 0; i < size; ++i) {
                lua_pushboolean(_L, data[i] != 0);
                lua_rawseti(_L, -2, static_cast<int>(i + 1));
            }
            return;
        case Schema::Kind::String:
        case Schema::Kind::Struct: {
            lua_newtable(_L);
            const int array = lua_gettop(_L);
            if (field.value) lua_createtable(_L, 0, 2);  // each entry of a key -> value map, in turn
            const int entry = lua_gettop(_L);
            std::size_t at = 0;
            int n = 0;
            while (at < size) {
                if (size - at < 4) Fail(type, &field, "an array element is truncated");
                const std::uint32_t length = detail::ReadU32(data + at);
                if (size - at - 4 < length) Fail(type, &field, "an array element is longer than the array");
                const std::uint8_t* element = data + at + 4;
                at += 4 + std::size_t(length);
                if (field.kind == Schema::Kind::String) {
                    lua_pushlstring(_L, reinterpret_cast<const char*>(element), length);
                    lua_rawseti(_L, array, ++n);
                    continue;
                }
                if (field.value) {
                    lua_pushnil(_L);
                    lua_setfield(_L, entry, field.key->name.c_str());
                    lua_pushnil(_L);
                    lua_setfield(_L, entry, field.value->name.c_str());
                    Struct(*field.subtype, element, length, entry, depth + 1);
                    lua_getfield(_L, entry, field.key->name.c_str());
                    if (lua_isnil(_L, -1)) Fail(type, &field, "a map entry without its key field");
                    lua_getfield(_L, entry, field.value->name.c_str());
                    if (lua_isnil(_L, -1)) Fail(type, &field, "a map entry without its value field");
                    lua_rawset(_L, array);
                    continue;
                }
                lua_createtable(_L, 0, static_cast<int>(field.subtype->fields.size()));
                Struct(*field.subtype, element, length, lua_gettop(_L), depth + 1);
                if (!field.key) {
                    lua_rawseti(_L, array, ++n);
                    continue;
                }
                lua_getfield(_L, -1, field.key->name.c_str());
                if (lua_isnil(_L, -1)) Fail(type, &field, "a map entry without its key field");
                lua_insert(_L, -2);
                lua_rawset(_L, array);
            }
            lua_settop(_L, array);
            return;
        }
    }
}

void Decoder::PushDefaults(lua_State* L, const Schema::Type& type) {
    luaL_checkstack(L, 4, "sproto: default");
    lua_createtable(L, 0, static_cast<int>(type.fields.size()));
    for (const Schema::Field& field : type.fields) {
        if (field.array) {
            lua_newtable(L);
        } else {
            switch (field.kind) {
                case Schema::Kind::Integer:
                case Schema::Kind::Double: lua_pushnumber(L, 0); break;
                case Schema::Kind::Boolean: lua_pushboolean(L, 0); break;
                case Schema::Kind::String: lua_pushliteral(L, ""); break;
                case Schema::Kind::Struct:
                    lua_createtable(L, 0, 1);
                    lua_pushlstring(L, field.subtype->name.data(), field.subtype->name.size());
                    lua_setfield(L, -2, "__type");
                    break;
            }
        }
        lua_setfield(L, -2, field.name.c_str());
    }
}

}  // namespace sproto
