// Feeds bytes to the decoders of the protobuf.c module, from Lua as scripts call them. The first byte
// picks the message type of the test schemas (tests/luamods/protobuf/data, compiled by the build);
// the rest is the message. Each input is decoded three ways: into tables with nested messages decoded
// through the callback, into tables without one, and read field by field through a reader. Whatever
// decodes must decode the same every way and must encode again to bytes that decode; a decode that
// fails must fail every way. A crash, a sanitizer report or a broken rule is a finding.

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "luamods/protobuf/ProtobufCModule.h"

namespace {

const char* const kProbe = R"(
local c, schema = ...
local env = c._env_new()
c._env_register(env, schema)
local types = {
    "thistle.test.Everything", "thistle.test.Node", "thistle.test.Defaults", "thistle.test.Hand",
    "thistle.login.LoginRequest",
}
local fields = {
    ["thistle.test.Everything"] = { "i32", "i64", "u32", "u64", "s32", "s64", "f32", "f64", "sf32", "sf64",
        "flag", "ratio", "precise", "name", "blob", "suit", "card", "numbers", "packed_numbers", "tags", "suits",
        "hands", "reals", "flags", "header" },
    ["thistle.test.Node"] = { "value", "next" },
    ["thistle.test.Defaults"] = { "level", "title", "trump", "first", "rate", "ready", "big", "hand", "none" },
    ["thistle.test.Hand"] = { "cards", "owner" },
    ["thistle.test.Card"] = { "suit", "rank" },
    ["common.Header"] = { "seq", "session" },
    ["thistle.login.LoginRequest"] = { "account", "user_id", "games", "platform", "token" },
}

local function nested(typename, bytes)
    local t = {}
    assert(c._decode(env, nested, t, typename, bytes), "a nested message decoded once does not decode again")
    return t
end

local function same(a, b)
    if type(a) ~= "table" or type(b) ~= "table" then
        return a == b or (a ~= a and b ~= b)
    end
    for k, v in pairs(a) do if not same(v, b[k]) then return false end end
    for k in pairs(b) do if a[k] == nil then return false end end
    return true
end

-- Reads every field through a reader, as the Lua half's defaults do.
local function read(r, typename, depth)
    if depth > 120 then return end
    for _, key in ipairs(fields[typename]) do
        local code, sub = c._env_type(env, typename, key)
        local base, n = code % 128, code >= 128 and c._rmessage_size(r, key) or 1
        for i = 0, n - 1 do
            if base == 2 then c._rmessage_real(r, key, i)
            elseif base == 4 or base == 5 or base == 9 then c._rmessage_string(r, key, i)
            elseif base == 6 then
                if code >= 128 or c._rmessage_size(r, key) > 0 then read(c._rmessage_message(r, key, i), sub, depth + 1) end
            else c._rmessage_integer(r, key, i) end
        end
    end
end

local function write(w, typename, t)
    for k, v in pairs(t) do
        local code, sub = c._env_type(env, typename, k)
        local base = code % 128
        local list = code >= 128 and v or { v }
        for _, x in ipairs(list) do
            if base == 6 then write(c._wmessage_message(w, k), sub, x)
            elseif base == 2 then c._wmessage_real(w, k, x)
            elseif base == 3 then c._wmessage_integer(w, k, x and 1 or 0)
            elseif base == 5 or base == 9 or (base == 4 and type(x) == "string") then c._wmessage_string(w, k, x)
            else c._wmessage_int64(w, k, x) end
        end
    end
end

return function(which, bytes)
    local typename = types[which % #types + 1]
    local lazy, eager = {}, {}
    local ok1 = c._decode(env, nested, lazy, typename, bytes)
    local ok2 = c._decode(env, nil, eager, typename, bytes)
    local r = c._rmessage_new(env, typename, bytes)
    assert(ok1 == ok2 and ok1 == (r ~= nil), "the ways of decoding disagree")
    if not ok1 then return end
    assert(same(lazy, eager), "callback and eager decoding disagree")
    read(r, typename, 0)
    local w = c._wmessage_new(env, typename)
    write(w, typename, eager)
    local again = {}
    assert(c._decode(env, nil, again, typename, c._wmessage_buffer_string(w)), "a decoded message does not encode again")
    assert(same(eager, again), "encoding a decoded message changes it")
    c._wmessage_delete(w)
end
)";

lua_State* gState = nullptr;
int gProbe = LUA_NOREF;

void Start() {
    std::ifstream in(THISTLE_FUZZ_SCHEMA, std::ios::binary);
    const std::string schema{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    gState = luaL_newstate();
    luaL_openlibs(gState);
    if (luaL_loadbuffer(gState, kProbe, std::char_traits<char>::length(kProbe), "=probe") != 0) __builtin_trap();
    lua_pushcfunction(gState, luaopen_protobuf_c);
    lua_call(gState, 0, 1);
    lua_pushlstring(gState, schema.data(), schema.size());
    if (lua_pcall(gState, 2, 1, 0) != 0) {
        std::fprintf(stderr, "probe: %s\n", lua_tostring(gState, -1));
        __builtin_trap();
    }
    gProbe = luaL_ref(gState, LUA_REGISTRYINDEX);
    std::atexit([] { lua_close(gState); });  // before the leak check: the state's objects are not leaks
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!gState) Start();
    if (size == 0) return 0;
    lua_rawgeti(gState, LUA_REGISTRYINDEX, gProbe);
    lua_pushinteger(gState, data[0]);
    lua_pushlstring(gState, reinterpret_cast<const char*>(data + 1), size - 1);
    if (lua_pcall(gState, 2, 0, 0) != 0) {
        std::fprintf(stderr, "finding: %s\n", lua_tostring(gState, -1));
        __builtin_trap();
    }
    lua_gc(gState, LUA_GCCOLLECT, 0);  // userdata live in memory the leak checker does not scan
    return 0;
}
