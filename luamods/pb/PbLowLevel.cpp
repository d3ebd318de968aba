#include "luamods/pb/PbLowLevel.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "luamods/pb/PbCodec.h"
#include "luamods/pb/PbOptions.h"
#include "luamods/pb/WireReader.h"

namespace luamods::pb {

namespace {

constexpr const char* kBufferType = "pb.Buffer";
constexpr const char* kSliceType = "pb.Slice";
constexpr int kMaxLevels = 100;

// A view of a slice: 0-based positions into the data the slice holds, `end` exclusive.
struct View {
    std::size_t pos = 0, start = 0, end = 0;
};

// The reading cursor of a slice; the data stays alive in the slice's environment table.
struct Slice {
    const char* data = nullptr;
    View current;
    View saved[kMaxLevels];
    int levels = 0;
};

std::uint32_t ZigZag32(std::int32_t v) { return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31); }
std::uint64_t ZigZag64(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
std::int64_t UnZigZag64(std::uint64_t v) { return static_cast<std::int64_t>((v >> 1) ^ (~(v & 1) + 1)); }

std::int64_t CheckInteger(lua_State* L, int index) {
    std::int64_t v = 0;
    if (!PbCodec::ToInteger(L, index, v)) luaL_argerror(L, index, "integer expected");
    return v;
}

// A value as wide as 64 bits: a number while it fits 32 bits, else a '#' string.
void PushWide(lua_State* L, std::uint64_t v, bool isSigned) { PbCodec::PushInt64(L, PbOptions::Int64::String, v, isSigned); }

// ---- pb.buffer ----

WireBuffer& CheckBuffer(lua_State* L, int index) { return *static_cast<WireBuffer*>(luaL_checkudata(L, index, kBufferType)); }

int BufferGc(lua_State* L) {
    CheckBuffer(L, 1).~WireBuffer();
    return 0;
}

void AppendArguments(lua_State* L, WireBuffer& buffer, int first) {
    for (int i = first; i <= lua_gettop(L); ++i) {
        std::string_view data;
        if (!ToData(L, i, data)) luaL_argerror(L, i, "string, pb.Slice or pb.Buffer expected");
        buffer.PutBytes(data.data(), data.size());
    }
}

int BufferNew(lua_State* L) {
    // buffer.new(...) and buffer(...) both work: a first argument that is the module table is skipped.
    const int first = lua_istable(L, 1) ? 2 : 1;
    const int last = lua_gettop(L);
    WireBuffer* buffer = NewBuffer(L);
    for (int i = first; i <= last; ++i) {
        std::string_view data;
        if (!ToData(L, i, data)) return luaL_argerror(L, i, "string, pb.Slice or pb.Buffer expected");
        buffer->PutBytes(data.data(), data.size());
    }
    return 1;
}

int BufferReset(lua_State* L) {
    WireBuffer& buffer = CheckBuffer(L, 1);
    buffer.Clear();
    AppendArguments(L, buffer, 2);
    lua_settop(L, 1);
    return 1;
}

int BufferDelete(lua_State* L) {
    CheckBuffer(L, 1).Clear();
    return 0;
}

int BufferLength(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(CheckBuffer(L, 1).Size()));
    return 1;
}

int BufferToString(lua_State* L) {
    lua_pushfstring(L, "pb.Buffer: %p", lua_touserdata(L, 1));
    return 1;
}

// The 0-based range [from, to) of arguments i and j (1-based, inclusive, negative from the end).
void Range(lua_State* L, int index, std::size_t size, std::size_t& from, std::size_t& to) {
    auto position = [&](int at, lua_Integer fallback) {
        lua_Integer v = luaL_optinteger(L, at, fallback);
        if (v < 0) v += static_cast<lua_Integer>(size) + 1;
        if (v < 0) v = 0;
        if (v > static_cast<lua_Integer>(size)) v = static_cast<lua_Integer>(size);
        return static_cast<std::size_t>(v);
    };
    std::size_t i = position(index, 1);
    const std::size_t j = position(index + 1, static_cast<lua_Integer>(size));
    if (i == 0) i = 1;
    from = i - 1;
    to = j < from ? from : j;
}

int BufferResult(lua_State* L) {
    const WireBuffer& buffer = CheckBuffer(L, 1);
    std::size_t from = 0, to = 0;
    Range(L, 2, buffer.Size(), from, to);
    lua_pushlstring(L, buffer.Data() + from, to - from);
    return 1;
}

int BufferToHex(lua_State* L) {
    const WireBuffer& buffer = CheckBuffer(L, 1);
    std::size_t from = 0, to = 0;
    Range(L, 2, buffer.Size(), from, to);
    PushHex(L, std::string_view(buffer.Data() + from, to - from));
    return 1;
}

// Writes one value of format letter `f` from argument `arg`.
void PackOne(lua_State* L, WireBuffer& b, char f, int arg) {
    switch (f) {
        case 'v': case 'i': case 'I': case 'U': case 'u': b.PutVarint(static_cast<std::uint64_t>(CheckInteger(L, arg))); return;
        case 'j': b.PutVarint(ZigZag32(static_cast<std::int32_t>(CheckInteger(L, arg)))); return;
        case 'J': b.PutVarint(ZigZag64(CheckInteger(L, arg))); return;
        case 'd': case 'x': case 'y': b.PutFixed32(static_cast<std::uint32_t>(CheckInteger(L, arg))); return;
        case 'q': case 'X': case 'Y': b.PutFixed64(static_cast<std::uint64_t>(CheckInteger(L, arg))); return;
        case 'b': b.PutByte(lua_toboolean(L, arg) ? 1 : 0); return;
        case 'f': {
            const float v = static_cast<float>(luaL_checknumber(L, arg));
            std::uint32_t bits;
            std::memcpy(&bits, &v, 4);
            b.PutFixed32(bits);
            return;
        }
        case 'F': {
            const double v = luaL_checknumber(L, arg);
            std::uint64_t bits;
            std::memcpy(&bits, &v, 8);
            b.PutFixed64(bits);
            return;
        }
        case 's': case 'c': {
            std::string_view data;
            if (!ToData(L, arg, data)) luaL_argerror(L, arg, "string expected");
            if (f == 's') b.PutVarint(data.size());
            b.PutBytes(data.data(), data.size());
            return;
        }
        default: luaL_error(L, "invalid formater: '%c'", f);
    }
}

int BufferPack(lua_State* L) {
    WireBuffer& b = CheckBuffer(L, 1);
    const char* format = luaL_checkstring(L, 2);
    int arg = 3;
    std::size_t open[kMaxLevels];
    int depth = 0;
    for (const char* p = format; *p; ++p) {
        const char f = *p;
        if (f == ' ') continue;
        if (f == '(') {
            if (depth == kMaxLevels) return luaL_error(L, "format nests too deep");
            open[depth++] = b.Size();
        } else if (f == ')') {
            if (depth == 0) return luaL_error(L, "unbalanced ')' in format");
            const std::size_t start = open[--depth];
            b.InsertVarint(start, b.Size() - start);
        } else if (f == '#') {
            const std::int64_t at = CheckInteger(L, arg++);
            if (at < 1 || static_cast<std::size_t>(at) > b.Size() + 1) return luaL_argerror(L, arg - 1, "offset out of the buffer");
            const std::size_t start = static_cast<std::size_t>(at - 1);
            b.InsertVarint(start, b.Size() - start);
        } else {
            PackOne(L, b, f, arg++);
        }
    }
    if (depth) return luaL_error(L, "unbalanced '(' in format");
    lua_settop(L, 1);
    return 1;
}

// ---- pb.slice ----

Slice& CheckSlice(lua_State* L, int index) { return *static_cast<Slice*>(luaL_checkudata(L, index, kSliceType)); }

void ResetSlice(lua_State* L, Slice& s, int self, int dataIndex) {
    std::string_view data;
    if (lua_isnoneornil(L, dataIndex)) {
        lua_pushliteral(L, "");
    } else {
        if (!ToData(L, dataIndex, data)) luaL_argerror(L, dataIndex, "string, pb.Slice or pb.Buffer expected");
        lua_pushlstring(L, data.data(), data.size());  // the slice keeps its own copy
    }
    std::size_t size = 0;
    s.data = lua_tolstring(L, -1, &size);
    lua_createtable(L, 1, 0);
    lua_pushvalue(L, -2);
    lua_rawseti(L, -2, 1);
    lua_setfenv(L, self);
    lua_pop(L, 1);
    std::size_t from = 0, to = 0;
    Range(L, dataIndex + 1, size, from, to);
    s.current = {from, from, to};
    s.levels = 0;
}

int SliceNew(lua_State* L) {
    const int first = lua_istable(L, 1) ? 2 : 1;
    void* memory = lua_newuserdata(L, sizeof(Slice));
    auto* s = new (memory) Slice();
    luaL_getmetatable(L, kSliceType);
    lua_setmetatable(L, -2);
    lua_insert(L, 1);  // the arguments follow the new slice
    ResetSlice(L, *s, 1, first + 1);
    lua_settop(L, 1);
    return 1;
}

int SliceReset(lua_State* L) {
    Slice& s = CheckSlice(L, 1);
    ResetSlice(L, s, 1, 2);
    lua_settop(L, 1);
    return 1;
}

int SliceDelete(lua_State* L) {
    Slice& s = CheckSlice(L, 1);
    lua_pushnil(L);
    ResetSlice(L, s, 1, lua_gettop(L));
    return 0;
}

int SliceLength(lua_State* L) {
    const Slice& s = CheckSlice(L, 1);
    lua_pushnumber(L, static_cast<lua_Number>(s.current.end - s.current.pos));
    return 1;
}

int SliceToString(lua_State* L) {
    lua_pushfstring(L, "pb.Slice: %p", lua_touserdata(L, 1));
    return 1;
}

int SliceResult(lua_State* L) {
    const Slice& s = CheckSlice(L, 1);
    const std::size_t size = s.current.end - s.current.pos;
    std::size_t from = 0, to = 0;
    Range(L, 2, size, from, to);
    lua_pushlstring(L, s.data + s.current.pos + from, to - from);
    return 1;
}

int SliceLevel(lua_State* L) {
    const Slice& s = CheckSlice(L, 1);
    if (lua_isnoneornil(L, 2)) {
        lua_pushnumber(L, s.levels + 1);
        return 1;
    }
    const int n = static_cast<int>(luaL_checkinteger(L, 2));
    const View* v = n == s.levels + 1 ? &s.current : (n >= 1 && n <= s.levels) ? &s.saved[n - 1] : nullptr;
    if (!v) return 0;
    lua_pushnumber(L, static_cast<lua_Number>(v->pos + 1));
    lua_pushnumber(L, static_cast<lua_Number>(v->start + 1));
    lua_pushnumber(L, static_cast<lua_Number>(v->end));
    return 3;
}

int SliceEnter(lua_State* L) {
    Slice& s = CheckSlice(L, 1);
    if (s.levels == kMaxLevels) return luaL_error(L, "slice views nest too deep");
    View inner;
    if (lua_isnoneornil(L, 2)) {
        WireReader in(s.data + s.current.pos, s.current.end - s.current.pos);
        const char* p = nullptr;
        std::size_t n = 0;
        if (!in.ReadBytes(p, n)) return luaL_error(L, "bytes wireformat expected at offset %d", static_cast<int>(s.current.pos - s.current.start + 1));
        const std::size_t start = static_cast<std::size_t>(p - s.data);
        inner = {start, start, start + n};
        s.current.pos = start + n;
    } else {
        const std::size_t size = s.current.end - s.current.start;
        std::size_t from = 0, to = 0;
        Range(L, 2, size, from, to);
        inner = {s.current.start + from, s.current.start + from, s.current.start + to};
    }
    s.saved[s.levels++] = s.current;
    s.current = inner;
    lua_settop(L, 1);
    return 1;
}

int SliceLeave(lua_State* L) {
    Slice& s = CheckSlice(L, 1);
    const int count = static_cast<int>(luaL_optinteger(L, 2, 1));
    for (int i = 0; i < count && s.levels > 0; ++i) s.current = s.saved[--s.levels];
    lua_settop(L, 1);
    lua_pushnumber(L, s.levels + 1);
    return 2;
}

[[noreturn]] void SliceTruncated(lua_State* L, const Slice& s, char f) {
    luaL_error(L, "invalid %c value at offset %d", f, static_cast<int>(s.current.pos - s.current.start + 1));
    std::abort();
}

int SliceUnpack(lua_State* L) {
    Slice& s = CheckSlice(L, 1);
    const char* format = luaL_checkstring(L, 2);
    int arg = 3;
    int results = 0;
    for (const char* p = format; *p; ++p) {
        const char f = *p;
        if (f == ' ') continue;
        luaL_checkstack(L, 2, "too many results");
        WireReader in(s.data + s.current.pos, s.current.end - s.current.pos);
        std::uint64_t v = 0;
        std::uint32_t v32 = 0;
        switch (f) {
            case '@':
                lua_pushnumber(L, static_cast<lua_Number>(s.current.pos - s.current.start + 1));
                ++results;
                continue;
            case '*': case '+': {
                const std::int64_t to = CheckInteger(L, arg++);
                const std::int64_t base = f == '*' ? 1 : static_cast<std::int64_t>(s.current.pos - s.current.start + 1);
                const std::int64_t at = base + to - (f == '*' ? 1 : 0);
                const std::int64_t limit = static_cast<std::int64_t>(s.current.end - s.current.start + 1);
                if (at < 1 || at > limit) return luaL_error(L, "position out of the view");
                s.current.pos = s.current.start + static_cast<std::size_t>(at - 1);
                continue;
            }
            case 'v': case 'i': case 'I': case 'u': case 'U': case 'j': case 'J': case 'b':
                if (!in.ReadVarint(v)) SliceTruncated(L, s, f);
                if (f == 'b') lua_pushboolean(L, v != 0);
                else if (f == 'i') lua_pushnumber(L, static_cast<std::int32_t>(v));
                else if (f == 'u') lua_pushnumber(L, static_cast<std::uint32_t>(v));
                else if (f == 'j') lua_pushnumber(L, static_cast<std::int32_t>(UnZigZag64(static_cast<std::uint32_t>(v))));
                else if (f == 'J') PushWide(L, static_cast<std::uint64_t>(UnZigZag64(v)), true);
                else PushWide(L, v, f != 'U');
                break;
            case 'd': case 'x': case 'y': case 'f':
                if (!in.ReadFixed32(v32)) SliceTruncated(L, s, f);
                if (f == 'y') lua_pushnumber(L, static_cast<std::int32_t>(v32));
                else if (f == 'f') {
                    float x;
                    std::memcpy(&x, &v32, 4);
                    lua_pushnumber(L, x);
                } else lua_pushnumber(L, v32);
                break;
            case 'q': case 'X': case 'Y': case 'F':
                if (!in.ReadFixed64(v)) SliceTruncated(L, s, f);
                if (f == 'F') {
                    double x;
                    std::memcpy(&x, &v, 8);
                    lua_pushnumber(L, x);
                } else PushWide(L, v, f != 'X');
                break;
            case 's': {
                const char* data = nullptr;
                std::size_t n = 0;
                if (!in.ReadBytes(data, n)) SliceTruncated(L, s, f);
                lua_pushlstring(L, data, n);
                break;
            }
            case 'c': {
                const std::int64_t n = CheckInteger(L, arg++);
                if (n < 0 || static_cast<std::uint64_t>(n) > in.Remaining()) SliceTruncated(L, s, f);
                lua_pushlstring(L, s.data + s.current.pos, static_cast<std::size_t>(n));
                in.Advance(static_cast<std::size_t>(n));
                break;
            }
            default: return luaL_error(L, "invalid formater: '%c'", f);
        }
        s.current.pos += in.Offset();
        ++results;
    }
    return results;
}

void NewClass(lua_State* L, const char* type, const luaL_Reg* methods, lua_CFunction create) {
    luaL_newmetatable(L, type);
    for (const luaL_Reg* m = methods; m->name; ++m) {
        lua_pushcfunction(L, m->func);
        lua_setfield(L, -2, m->name);
    }
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, create);
    lua_setfield(L, -2, "new");
    // The module table is the metatable; calling it makes an object too.
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, create);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
}

// ---- pb.conv ----

int EncodeInt32(lua_State* L) {
    lua_pushnumber(L, static_cast<std::uint32_t>(CheckInteger(L, 1)));
    return 1;
}
int DecodeInt32(lua_State* L) {
    lua_pushnumber(L, static_cast<std::int32_t>(static_cast<std::uint32_t>(CheckInteger(L, 1))));
    return 1;
}
int EncodeSInt32(lua_State* L) {
    lua_pushnumber(L, ZigZag32(static_cast<std::int32_t>(CheckInteger(L, 1))));
    return 1;
}
int DecodeSInt32(lua_State* L) {
    lua_pushnumber(L, static_cast<std::int32_t>(UnZigZag64(static_cast<std::uint32_t>(CheckInteger(L, 1)))));
    return 1;
}
int EncodeSInt64(lua_State* L) {
    PushWide(L, ZigZag64(CheckInteger(L, 1)), false);
    return 1;
}
int DecodeSInt64(lua_State* L) {
    PushWide(L, static_cast<std::uint64_t>(UnZigZag64(static_cast<std::uint64_t>(CheckInteger(L, 1)))), true);
    return 1;
}
int EncodeFloat(lua_State* L) {
    const float f = static_cast<float>(luaL_checknumber(L, 1));
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    lua_pushnumber(L, bits);
    return 1;
}
int DecodeFloat(lua_State* L) {
    const auto bits = static_cast<std::uint32_t>(CheckInteger(L, 1));
    float f;
    std::memcpy(&f, &bits, 4);
    lua_pushnumber(L, f);
    return 1;
}
int EncodeDouble(lua_State* L) {
    const double d = luaL_checknumber(L, 1);
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    PushWide(L, bits, false);
    return 1;
}
int DecodeDouble(lua_State* L) {
    const auto bits = static_cast<std::uint64_t>(CheckInteger(L, 1));
    double d;
    std::memcpy(&d, &bits, 8);
    lua_pushnumber(L, d);
    return 1;
}

// ---- pb.io ----

int IoResult(lua_State* L, bool ok, const char* what) {
    if (ok) {
        lua_pushboolean(L, 1);
        return 1;
    }
    lua_pushnil(L);
    lua_pushfstring(L, "%s: %s", what, std::strerror(errno));
    return 2;
}

int IoRead(lua_State* L) {
    const char* path = luaL_optstring(L, 1, nullptr);
    FILE* file = path ? std::fopen(path, "rb") : stdin;
    if (!file) return IoResult(L, false, path);
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    char chunk[4096];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) luaL_addlstring(&b, chunk, n);
    const bool failed = std::ferror(file) != 0;
    if (path) std::fclose(file);
    if (failed) return IoResult(L, false, path ? path : "stdin");
    luaL_pushresult(&b);
    return 1;
}

bool WriteAll(lua_State* L, FILE* file, int first) {
    for (int i = first; i <= lua_gettop(L); ++i) {
        std::string_view data;
        if (!ToData(L, i, data)) {
            std::size_t n = 0;
            const char* s = luaL_checklstring(L, i, &n);
            data = std::string_view(s, n);
        }
        if (std::fwrite(data.data(), 1, data.size(), file) != data.size()) return false;
    }
    return true;
}

int IoWrite(lua_State* L) {
    const bool ok = WriteAll(L, stdout, 1) && std::fflush(stdout) == 0;
    return IoResult(L, ok, "stdout");
}

int IoDump(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    for (int i = 2; i <= lua_gettop(L); ++i)
        if (lua_type(L, i) != LUA_TSTRING && lua_type(L, i) != LUA_TNUMBER && !ToBuffer(L, i) && !luaL_testudata(L, i, kSliceType))
            return luaL_argerror(L, i, "string expected");
    FILE* file = std::fopen(path, "wb");
    if (!file) return IoResult(L, false, path);
    bool ok = WriteAll(L, file, 2);
    ok = (std::fclose(file) == 0) && ok;
    return IoResult(L, ok, path);
}

void PushFunctions(lua_State* L, const luaL_Reg* functions) {
    lua_newtable(L);
    for (const luaL_Reg* f = functions; f->name; ++f) {
        lua_pushcfunction(L, f->func);
        lua_setfield(L, -2, f->name);
    }
}

}  // namespace

WireBuffer* ToBuffer(lua_State* L, int index) {
    return static_cast<WireBuffer*>(luaL_testudata(L, index, kBufferType));
}

WireBuffer* NewBuffer(lua_State* L) {
    void* memory = lua_newuserdata(L, sizeof(WireBuffer));
    auto* buffer = new (memory) WireBuffer();
    if (luaL_newmetatable(L, kBufferType)) {  // before the module is required
        lua_pop(L, 1);
        lua_pushcfunction(L, OpenBuffer);
        lua_call(L, 0, 1);
    }
    lua_pop(L, 1);
    luaL_getmetatable(L, kBufferType);
    lua_setmetatable(L, -2);
    return buffer;
}

bool ToData(lua_State* L, int index, std::string_view& data) {
    const int type = lua_type(L, index);
    if (type == LUA_TSTRING) {
        std::size_t n = 0;
        const char* s = lua_tolstring(L, index, &n);
        data = std::string_view(s, n);
        return true;
    }
    if (type != LUA_TUSERDATA) return false;
    if (const WireBuffer* buffer = ToBuffer(L, index)) {
        data = buffer->View();
        return true;
    }
    if (const auto* slice = static_cast<const Slice*>(luaL_testudata(L, index, kSliceType))) {
        data = std::string_view(slice->data + slice->current.pos, slice->current.end - slice->current.pos);
        return true;
    }
    return false;
}

void PushHex(lua_State* L, std::string_view data) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i) luaL_addchar(&b, ' ');
        const auto byte = static_cast<unsigned char>(data[i]);
        luaL_addchar(&b, kDigits[byte >> 4]);
        luaL_addchar(&b, kDigits[byte & 15]);
    }
    luaL_pushresult(&b);
}

int OpenBuffer(lua_State* L) {
    static constexpr luaL_Reg kMethods[] = {
        {"delete", BufferDelete}, {"reset", BufferReset}, {"result", BufferResult}, {"tohex", BufferToHex},
        {"pack", BufferPack}, {"__len", BufferLength}, {"__tostring", BufferToString}, {"__gc", BufferGc},
        {nullptr, nullptr}};
    NewClass(L, kBufferType, kMethods, BufferNew);
    return 1;
}

int OpenSlice(lua_State* L) {
    static constexpr luaL_Reg kMethods[] = {
        {"delete", SliceDelete}, {"reset", SliceReset}, {"result", SliceResult}, {"level", SliceLevel},
        {"enter", SliceEnter}, {"leave", SliceLeave}, {"unpack", SliceUnpack}, {"__len", SliceLength},
        {"__tostring", SliceToString}, {nullptr, nullptr}};
    NewClass(L, kSliceType, kMethods, SliceNew);
    return 1;
}

int OpenConv(lua_State* L) {
    static constexpr luaL_Reg kFunctions[] = {
        {"encode_int32", EncodeInt32}, {"decode_int32", DecodeInt32}, {"encode_uint32", EncodeInt32},
        {"decode_uint32", EncodeInt32}, {"encode_sint32", EncodeSInt32}, {"decode_sint32", DecodeSInt32},
        {"encode_sint64", EncodeSInt64}, {"decode_sint64", DecodeSInt64}, {"encode_float", EncodeFloat},
        {"decode_float", DecodeFloat}, {"encode_double", EncodeDouble}, {"decode_double", DecodeDouble},
        {nullptr, nullptr}};
    PushFunctions(L, kFunctions);
    return 1;
}

int OpenIo(lua_State* L) {
    static constexpr luaL_Reg kFunctions[] = {{"read", IoRead}, {"write", IoWrite}, {"dump", IoDump}, {nullptr, nullptr}};
    PushFunctions(L, kFunctions);
    return 1;
}

}  // namespace luamods::pb
