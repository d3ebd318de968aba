#include "luamods/pb/PbBuffer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "luamods/pb/detail/LowLevel.h"

namespace luamods::pb {

namespace {

using detail::CheckInteger;
using detail::kMaxLevels;
using detail::PushHex;
using detail::Range;
using detail::ToData;
using detail::ZigZag32;
using detail::ZigZag64;

constexpr const char* kBufferType = PbBuffer::kType;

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
    WireBuffer* buffer = PbBuffer::New(L);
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
        case 'v': case 'I': case 'U': b.PutVarint(static_cast<std::uint64_t>(CheckInteger(L, arg))); return;
        case 'i':  // an int32, negative in ten bytes as pb.encode writes it
            b.PutVarint(static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(CheckInteger(L, arg)))));
            return;
        case 'u': b.PutVarint(static_cast<std::uint32_t>(CheckInteger(L, arg))); return;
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

// Appends the values of the format at `formatIndex` (the values after it) to `b`.
void PackValues(lua_State* L, WireBuffer& b, int formatIndex) {
    const char* format = luaL_checkstring(L, formatIndex);
    int arg = formatIndex + 1;
    std::size_t open[kMaxLevels];
    int depth = 0;
    for (const char* p = format; *p; ++p) {
        const char f = *p;
        if (f == ' ') continue;
        if (f == '(') {
            if (depth == kMaxLevels) luaL_error(L, "format nests too deep");
            open[depth++] = b.Size();
        } else if (f == ')') {
            if (depth == 0) luaL_error(L, "unbalanced ')' in format");
            const std::size_t start = open[--depth];
            b.InsertVarint(start, b.Size() - start);
        } else if (f == '#') {
            const std::int64_t at = CheckInteger(L, arg++);
            if (at < 1 || static_cast<std::size_t>(at) > b.Size() + 1) luaL_argerror(L, arg - 1, "offset out of the buffer");
            const std::size_t start = static_cast<std::size_t>(at - 1);
            b.InsertVarint(start, b.Size() - start);
        } else {
            PackOne(L, b, f, arg++);
        }
    }
    if (depth) luaL_error(L, "unbalanced '(' in format");
}

// b:pack(format, ...) gives the buffer; buffer.pack(format, ...) the bytes, written into a buffer of its own.
int BufferPack(lua_State* L) {
    if (PbBuffer::To(L, 1)) {
        PackValues(L, CheckBuffer(L, 1), 2);
        lua_settop(L, 1);
        return 1;
    }
    WireBuffer* b = PbBuffer::New(L);
    lua_insert(L, 1);  // the buffer below the arguments
    PackValues(L, *b, 2);
    lua_pushlstring(L, b->Data(), b->Size());
    return 1;
}

}  // namespace

WireBuffer* PbBuffer::To(lua_State* L, int index) {
    return static_cast<WireBuffer*>(luaL_testudata(L, index, kBufferType));
}

WireBuffer* PbBuffer::New(lua_State* L) {
    void* memory = lua_newuserdata(L, sizeof(WireBuffer));
    auto* buffer = new (memory) WireBuffer();
    if (luaL_newmetatable(L, kBufferType)) {  // before the module is required
        lua_pop(L, 1);
        lua_pushcfunction(L, Open);
        lua_call(L, 0, 1);
    }
    lua_pop(L, 1);
    luaL_getmetatable(L, kBufferType);
    lua_setmetatable(L, -2);
    return buffer;
}

int PbBuffer::Open(lua_State* L) {
    static constexpr luaL_Reg kMethods[] = {
        {"delete", BufferDelete}, {"reset", BufferReset}, {"result", BufferResult}, {"tohex", BufferToHex},
        {"pack", BufferPack}, {"__len", BufferLength}, {"__tostring", BufferToString}, {"__gc", BufferGc},
        {nullptr, nullptr}};
    detail::NewClass(L, kBufferType, kMethods, BufferNew);
    return 1;
}

}  // namespace luamods::pb
