#include "luamods/pb/PbSlice.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "luamods/pb/WireReader.h"
#include "luamods/pb/detail/LowLevel.h"

namespace luamods::pb {

namespace {

using detail::CheckInteger;
using detail::kMaxLevels;
using detail::PushWide;
using detail::Range;
using detail::ToData;
using detail::UnZigZag64;

constexpr const char* kSliceType = PbSlice::kType;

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

int SliceToHex(lua_State* L) {
    const Slice& s = CheckSlice(L, 1);
    const std::size_t size = s.current.end - s.current.pos;
    std::size_t from = 0, to = 0;
    Range(L, 2, size, from, to);
    detail::PushHex(L, std::string_view(s.data + s.current.pos + from, to - from));
    return 1;
}

// s:level() is the count of levels; s:level(n) the position, start and end of level n, a negative n
// counting from the current level (-1).
int SliceLevel(lua_State* L) {
    const Slice& s = CheckSlice(L, 1);
    if (lua_isnoneornil(L, 2)) {
        lua_pushnumber(L, s.levels + 1);
        return 1;
    }
    int n = static_cast<int>(luaL_checkinteger(L, 2));
    if (n < 0) n += s.levels + 2;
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

// Reads the values of the format at `formatIndex` (its extra arguments after it) from the slice; a value
// asked for at the end of the view is nil.
int UnpackValues(lua_State* L, Slice& s, int formatIndex) {
    const char* format = luaL_checkstring(L, formatIndex);
    int arg = formatIndex + 1;
    int results = 0;
    for (const char* p = format; *p; ++p) {
        const char f = *p;
        if (f == ' ') continue;
        luaL_checkstack(L, 2, "too many results");
        WireReader in(s.data + s.current.pos, s.current.end - s.current.pos);
        if (in.AtEnd() && f != '@' && f != '*' && f != '+') {
            if (f == 'c') ++arg;
            if (!std::strchr("viIuUjJbdxyfqXYFsc", f)) return luaL_error(L, "invalid formater: '%c'", f);
            lua_pushnil(L);
            ++results;
            continue;
        }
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

// s:unpack(format, ...), and slice.unpack(data, format, ...) over a string, buffer or slice view.
int SliceUnpack(lua_State* L) {
    if (luaL_testudata(L, 1, kSliceType)) return UnpackValues(L, CheckSlice(L, 1), 2);
    std::string_view data;
    if (!ToData(L, 1, data)) return luaL_argerror(L, 1, "string, pb.Slice or pb.Buffer expected");
    Slice view;  // the data stays at argument 1 while it is read
    view.data = data.data();
    view.current = {0, 0, data.size()};
    return UnpackValues(L, view, 2);
}

}  // namespace

void PbSlice::PushNew(lua_State* L, std::string_view data) {
    luaL_getmetatable(L, kSliceType);
    const bool opened = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!opened) {  // the metatable comes with the module
        Open(L);
        lua_pop(L, 1);
    }
    lua_pushcfunction(L, SliceNew);
    lua_pushlstring(L, data.data(), data.size());
    lua_call(L, 1, 1);
}

PbSlice::Layout PbSlice::ViewLayout() {
    static_assert(std::is_standard_layout_v<Slice>);
    return {offsetof(Slice, data), offsetof(Slice, current) + offsetof(View, pos), offsetof(Slice, current) + offsetof(View, end)};
}

bool PbSlice::ToView(lua_State* L, int index, std::string_view& data) {
    if (const auto* slice = static_cast<const Slice*>(luaL_testudata(L, index, kSliceType))) {
        data = std::string_view(slice->data + slice->current.pos, slice->current.end - slice->current.pos);
        return true;
    }
    return false;
}

int PbSlice::Open(lua_State* L) {
    static constexpr luaL_Reg kMethods[] = {
        {"delete", SliceDelete}, {"reset", SliceReset}, {"result", SliceResult}, {"tohex", SliceToHex}, {"level", SliceLevel},
        {"enter", SliceEnter}, {"leave", SliceLeave}, {"unpack", SliceUnpack}, {"__len", SliceLength},
        {"__tostring", SliceToString}, {nullptr, nullptr}};
    detail::NewClass(L, kSliceType, kMethods, SliceNew);
    return 1;
}

}  // namespace luamods::pb
