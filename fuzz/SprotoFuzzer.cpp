// Feeds bytes to sproto.core through a Lua state, as scripts reach it. The first byte picks:
//
//   0: decode as each type of a fixed schema; a table that decodes must encode again (unless an integer
//      rounded past the 64-bit range as a Lua number) and that encoding must decode;
//   1: unpack, which must give whole words, then decode the result;
//   2: newproto of the bytes; a schema that loads is queried and deleted;
//   3: pack then unpack, which must give the bytes back padded to whole words.
//
// Lua errors from decode, unpack and newproto are expected; a crash, a sanitizer report or a broken
// property (a trap) is a finding.

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

#include "luamods/sproto/SprotoCore.h"

namespace {

// The binary schema of Person, Data (the types of sproto's worked examples, with doubles and a
// fixed-point field) and Item (binary, nested arrays, maps keyed by an integer and by a string, a far
// tag), and a protocol, as the tests' schema writer (tests/luamods/sproto/data) produces it.
constexpr const char* kSchemaHex =
    "020000000000FC010000C10000000200000000000400000044617461AF000000170000000500000002000100020004000700"
    "00006E756D626572731500000005000000040001000400040005000000626F6F6C7314000000040000000200010006000600"
    "00006E756D6265721700000004000000020001000800090000006269676E756D6265721400000004000000080001000A0006"
    "000000646F75626C651700000005000000080001000C00040007000000646F75626C657311000000040000000200CA000E00"
    "0300000066706EBB000000020000000000040000004974656DA9000000100000000400000002000100020002000000696413"
    "00000004000000060004000400050000006C6162656C15000000050000000100040006000400050000006974656D73160000"
    "00060000000100040008000400020004000000627949641900000006000000010004000A00040004000700000062794C6162"
    "656C1500000005000000060001000C000400050000006E616D6573110000000400000002000100D207030000006661727400"
    "000002000000000006000000506572736F6E600000001200000004000000060001000200040000006E616D65110000000400"
    "0000020001000400030000006167651500000004000000040001000600070000006D61726974616C18000000050000000100"
    "060008000400080000006368696C6472656E1600000012000000040000000400060004000400000070696E67";

constexpr const char* kHarness = R"lua(
local core, schemaBytes = ...
local sp = core.newproto(schemaBytes)
local types = { core.querytype(sp, "Person"), core.querytype(sp, "Data"), core.querytype(sp, "Item") }
return function(mode, bytes)
    if mode == 0 then
        for _, st in ipairs(types) do
            local ok, decoded = pcall(core.decode, st, bytes)
            if ok then
                local encoded, again = pcall(core.encode, st, decoded)
                if not encoded then
                    if not tostring(again):find("64-bit range", 1, true) then return false end
                elseif not pcall(core.decode, st, again) then
                    return false
                end
            end
        end
    elseif mode == 1 then
        local ok, unpacked = pcall(core.unpack, bytes)
        if ok then
            if #unpacked % 8 ~= 0 then return false end
            pcall(core.decode, types[3], unpacked)
        end
    elseif mode == 2 then
        local ok, schema = pcall(core.newproto, bytes)
        if ok then
            core.querytype(schema, "Person")
            core.protocol(schema, 1)
            core.deleteproto(schema)
        end
    else
        local unpacked = core.unpack(core.pack(bytes))
        if unpacked ~= bytes .. string.rep("\0", (8 - #bytes % 8) % 8) then return false end
    end
    return true
end
)lua";

std::string FromHex(const char* hex) {
    std::string out;
    for (const char* p = hex; p[0] && p[1]; p += 2) out.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
    return out;
}

lua_State* Harness() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    if (luaL_loadbuffer(L, kHarness, std::char_traits<char>::length(kHarness), "=harness") != 0) __builtin_trap();
    luaopen_sproto_core(L);
    const std::string schema = FromHex(kSchemaHex);
    lua_pushlstring(L, schema.data(), schema.size());
    if (lua_pcall(L, 2, 1, 0) != 0) __builtin_trap();
    lua_setglobal(L, "Fuzz");
    return L;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static lua_State* const L = Harness();
    if (size == 0) return 0;
    lua_getglobal(L, "Fuzz");
    lua_pushinteger(L, data[0] % 4);
    lua_pushlstring(L, reinterpret_cast<const char*>(data + 1), size - 1);
    if (lua_pcall(L, 2, 1, 0) != 0 || !lua_toboolean(L, -1)) __builtin_trap();
    lua_settop(L, 0);
    return 0;
}
