#include "luamods/sproto/Encoder.h"

#include <lua.hpp>

#include <cmath>
#include <cstring>

#include "luamods/sproto/detail/Bytes.h"

namespace sproto {

namespace {

constexpr std::size_t kFirstBuffer = 256;
constexpr std::uint32_t kMaxInline = 0x7ffe;

bool FitsInt32(std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

}  // namespace

void Encoder::Encode(lua_State* L, const Schema::Type& type, int tableIndex) {
    tableIndex = tableIndex < 0 ? lua_gettop(L) + tableIndex + 1 : tableIndex;
    luaL_checkstack(L, 4, "sproto: encode");
    lua_newuserdata(L, kFirstBuffer);
    Encoder encoder(L, lua_gettop(L));
    encoder.Struct(type, tableIndex, 0);
    lua_pushlstring(L, reinterpret_cast<const char*>(encoder._data), encoder._size);
    lua_remove(L, encoder._bufferIndex);
}

Encoder::Encoder(lua_State* L, int bufferIndex)
    : _L(L), _bufferIndex(bufferIndex), _data(static_cast<std::uint8_t*>(lua_touserdata(L, bufferIndex))),
      _capacity(kFirstBuffer) {}

std::uint8_t* Encoder::Reserve(std::size_t bytes) {
    if (_capacity - _size < bytes) {
        if (bytes > 0x7fffffff - _size) luaL_error(_L, "sproto: the message is too large");
        std::size_t capacity = _capacity * 2;
        if (capacity < _size + bytes) capacity = _size + bytes;
        auto* grown = static_cast<std::uint8_t*>(lua_newuserdata(_L, capacity));
        std::memcpy(grown, _data, _size);
        lua_replace(_L, _bufferIndex);
        _data = grown;
        _capacity = capacity;
    }
    return _data + _size;
}

std::size_t Encoder::BeginItem() {
    Reserve(4);
    const std::size_t at = _size;
    _size += 4;
    return at;
}

void Encoder::EndItem(std::size_t at) {
    const std::size_t length = _size - at - 4;
    if (length > 0xffffffffu) luaL_error(_L, "sproto: a value is too large");
    detail::WriteU32(_data + at, static_cast<std::uint32_t>(length));
}

void Encoder::Fail(const Schema::Type& type, const Schema::Field& field, const char* what, int index) {
    luaL_error(_L, "sproto: %s.%s %s (got a %s)", type.name.c_str(), field.name.c_str(), what,
               luaL_typename(_L, index));
    __builtin_unreachable();
}

// A number with a fraction is taken at its nearest integer (halves away from zero), as a fixed-point
// value is.
std::int64_t Encoder::Integer(const Schema::Type& type, const Schema::Field& field, int index) {
    if (!lua_isnumber(_L, index)) Fail(type, field, "needs a number", index);
    double v = lua_tonumber(_L, index);
    v = std::round(field.decimal ? v * static_cast<double>(field.decimal) : v);
    // The doubles in [-2^63, 2^63) convert exactly.
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0))
        Fail(type, field, "is out of the 64-bit range", index);
    return static_cast<std::int64_t>(v);
}

void Encoder::Struct(const Schema::Type& type, int tableIndex, int depth) {
    if (depth >= kMaxDepth) luaL_error(_L, "sproto: %s nests deeper than %d structs", type.name.c_str(), kMaxDepth);
    luaL_checkstack(_L, 6, "sproto: encode");
    const std::size_t start = _size;
    const std::size_t reserved = type.maxEntries;
    Reserve(2 + 2 * reserved);
    _size += 2 + 2 * reserved;
    const std::size_t dataStart = _size;
    std::size_t entries = 0;
    std::int64_t last = -1;
    auto entry = [&](std::uint32_t n) { detail::WriteU16(_data + start + 2 + 2 * entries++, n); };
    for (const Schema::Field& field : type.fields) {
        lua_getfield(_L, tableIndex, field.name.c_str());
        if (lua_isnil(_L, -1)) {
            lua_pop(_L, 1);
            continue;
        }
        const std::uint32_t value = Value(type, field, depth);
        lua_pop(_L, 1);
        for (std::int64_t gap = std::int64_t(field.tag) - last - 1; gap > 0;) {
            const std::int64_t skip = gap < 0x8000 ? gap : 0x8000;
            entry(static_cast<std::uint32_t>(skip * 2 - 1));
            gap -= skip;
        }
        entry(value);
        last = field.tag;
    }
    // The field part took `entries` of the reserved entries: close the gap before the data part.
    const std::size_t used = start + 2 + 2 * entries;
    std::memmove(_data + used, _data + dataStart, _size - dataStart);
    _size -= dataStart - used;
    detail::WriteU16(_data + start, static_cast<std::uint32_t>(entries));
}

std::uint32_t Encoder::Value(const Schema::Type& type, const Schema::Field& field, int depth) {
    const int index = lua_gettop(_L);
    if (field.array) {
        if (!lua_istable(_L, index)) Fail(type, field, "needs a table (an array)", index);
        const std::size_t at = BeginItem();
        Array(type, field, index, depth);
        EndItem(at);
        return 0;
    }
    switch (field.kind) {
        case Schema::Kind::Integer: {
            const std::int64_t v = Integer(type, field, index);
            if (v >= 0 && v <= kMaxInline) return static_cast<std::uint32_t>(v + 1) * 2;
            break;
        }
        case Schema::Kind::Boolean:
            if (!lua_isboolean(_L, index)) Fail(type, field, "needs a boolean", index);
            return lua_toboolean(_L, index) ? 4 : 2;
        default: break;
    }
    const std::size_t at = BeginItem();
    Scalar(type, field, index, depth);
    EndItem(at);
    return 0;
}

// One value of a data item: an integer beyond the inline range, a double, a string or a struct.
void Encoder::Scalar(const Schema::Type& type, const Schema::Field& field, int index, int depth) {
    switch (field.kind) {
        case Schema::Kind::Integer: {
            const std::int64_t v = Integer(type, field, index);
            if (FitsInt32(v)) {
                detail::WriteU32(Reserve(4), static_cast<std::uint32_t>(v));
                _size += 4;
            } else {
                detail::WriteU64(Reserve(8), static_cast<std::uint64_t>(v));
                _size += 8;
            }
            break;
        }
        case Schema::Kind::Double:
            if (lua_type(_L, index) != LUA_TNUMBER) Fail(type, field, "needs a number", index);
            detail::WriteDouble(Reserve(8), lua_tonumber(_L, index));
            _size += 8;
            break;
        case Schema::Kind::String: {
            if (lua_type(_L, index) != LUA_TSTRING && lua_type(_L, index) != LUA_TNUMBER) {
                // A value with a __tostring metamethod is written as the text it gives.
                if (!luaL_callmeta(_L, index, "__tostring")) Fail(type, field, "needs a string", index);
                if (!lua_isstring(_L, -1)) Fail(type, field, "has a __tostring that gives no string", index);
                lua_replace(_L, index);
            }
            std::size_t length = 0;
            const char* s = lua_tolstring(_L, index, &length);  // a number is converted in its slot
            std::memcpy(Reserve(length), s, length);
            _size += length;
            break;
        }
        case Schema::Kind::Struct:
            if (!lua_istable(_L, index)) Fail(type, field, "needs a table", index);
            Struct(*field.subtype, index, depth + 1);
            break;
        case Schema::Kind::Boolean:
            if (!lua_isboolean(_L, index)) Fail(type, field, "needs a boolean", index);
            *Reserve(1) = lua_toboolean(_L, index) ? 1 : 0;
            _size += 1;
            break;
    }
}

void Encoder::Array(const Schema::Type& type, const Schema::Field& field, int tableIndex, int depth) {
    if (field.value) {
        // A map of key -> value: each pair is one two-field struct, filled in a table kept for the loop.
        lua_createtable(_L, 0, 2);
        const int entry = lua_gettop(_L);
        lua_pushnil(_L);
        while (lua_next(_L, tableIndex)) {
            lua_pushvalue(_L, -2);
            lua_setfield(_L, entry, field.key->name.c_str());
            lua_setfield(_L, entry, field.value->name.c_str());
            const std::size_t at = BeginItem();
            Struct(*field.subtype, entry, depth + 1);
            EndItem(at);
        }
        lua_pop(_L, 1);
        return;
    }
    if (field.key) {
        // A map: every value is one element, keyed on decoding by its main index field.
        lua_pushnil(_L);
        while (lua_next(_L, tableIndex)) {
            const int value = lua_gettop(_L);
            if (!lua_istable(_L, value)) Fail(type, field, "needs tables as the values of its map", value);
            lua_getfield(_L, value, field.key->name.c_str());
            const bool keyed = !lua_isnil(_L, -1);
            lua_pop(_L, 1);
            if (!keyed) luaL_error(_L, "sproto: %s.%s has an entry without its key field '%s'", type.name.c_str(),
                                   field.name.c_str(), field.key->name.c_str());
            const std::size_t at = BeginItem();
            Struct(*field.subtype, value, depth + 1);
            EndItem(at);
            lua_pop(_L, 1);
        }
        return;
    }
    switch (field.kind) {
        case Schema::Kind::Integer: {
            // Written as 64-bit values, then narrowed in place when every one fits in 32 bits.
            const std::size_t sizeByte = _size;
            bool narrow = true;
            std::size_t count = 0;
            for (int i = 1;; ++i) {
                lua_rawgeti(_L, tableIndex, i);
                if (lua_isnil(_L, -1)) {
                    lua_pop(_L, 1);
                    break;
                }
                const std::int64_t v = Integer(type, field, lua_gettop(_L));
                lua_pop(_L, 1);
                if (count == 0) {
                    Reserve(1);
                    _size += 1;
                }
                narrow = narrow && FitsInt32(v);
                detail::WriteU64(Reserve(8), static_cast<std::uint64_t>(v));
                _size += 8;
                ++count;
            }
            if (count == 0) return;
            _data[sizeByte] = narrow ? 4 : 8;
            if (narrow) {
                std::uint8_t* values = _data + sizeByte + 1;
                for (std::size_t k = 0; k < count; ++k) std::memmove(values + 4 * k, values + 8 * k, 4);
                _size = sizeByte + 1 + 4 * count;
            }
            return;
        }
        default: {
            // Booleans are a byte each, doubles 8 bytes after a size byte; strings and structs are framed.
            const bool framed = field.kind == Schema::Kind::String || field.kind == Schema::Kind::Struct;
            for (int i = 1;; ++i) {
                lua_rawgeti(_L, tableIndex, i);
                if (lua_isnil(_L, -1)) {
                    lua_pop(_L, 1);
                    break;
                }
                if (i == 1 && field.kind == Schema::Kind::Double) {
                    *Reserve(1) = 8;
                    _size += 1;
                }
                const std::size_t at = framed ? BeginItem() : 0;
                Scalar(type, field, lua_gettop(_L), depth);
                if (framed) EndItem(at);
                lua_pop(_L, 1);
            }
            return;
        }
    }
}

}  // namespace sproto
