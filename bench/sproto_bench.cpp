// sproto.core from a script: encode, decode, pack and unpack of a 20-field message (integers,
// strings, booleans, a double, a fixed-point integer, an integer array and a repeated nested struct of
// five elements), 100 messages per iteration from a Lua loop, so that the figures include the Lua
// table work. Items per second are messages.
//
//   build/default/bench/sproto_bench

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "runtime/State.h"

namespace {

// The message schema, as the tests' schema writer (tests/luamods/sproto/data) produces it.
constexpr const char* kSchemaHex =
    "010000000F02000053000000020000000000040000004974656D410000001000000004000000020001000200020000006964"
    "1200000004000000060001000400040000006E616D65130000000400000002000100060005000000636F756E74B401000002"
    "0000000000070000004D6573736167659F0100001000000004000000020001000200020000006E3110000000040000000200"
    "01000400020000006E321000000004000000020001000600020000006E331000000004000000020001000800020000006E34"
    "1000000004000000020001000A00020000006E351000000004000000020001000C00020000006E3610000000040000000200"
    "01000E00020000006E371000000004000000020001001000020000006E381000000004000000020001001200020000006E39"
    "1100000004000000020001001400030000006E31301000000004000000060001001600020000007331100000000400000006"
    "00010018000200000073321000000004000000060001001A000200000073331000000004000000060001001C000200000073"
    "341000000004000000040001001E000200000062311000000004000000040001002000020000006232130000000400000008"
    "000100220005000000726174696F13000000040000000200CA00240005000000707269636513000000050000000200010026"
    "0004000300000069647315000000050000000100020028000400050000006974656D73";

constexpr const char* kScript = R"lua(
local core = require("sproto.core")
local schemaHex = ...
local sp = core.newproto((schemaHex:gsub("%x%x", function(h) return string.char(tonumber(h, 16)) end)))
local st = core.querytype(sp, "Message")
local message = {
    n1 = 1, n2 = 300, n3 = 70000, n4 = -5, n5 = 2^40, n6 = 6, n7 = 7, n8 = 8000000, n9 = 9, n10 = 10,
    s1 = "alpha", s2 = "a somewhat longer string of text", s3 = "", s4 = "delta",
    b1 = true, b2 = false, ratio = 0.75, price = 12.34, ids = { 1, 2, 3, 4, 5, 6, 7, 8 },
    items = {},
}
for i = 1, 5 do message.items[i] = { id = i, name = "item" .. i, count = i * 10 } end
local encoded = core.encode(st, message)
local packed = core.pack(encoded)
function Encode() for _ = 1, 100 do core.encode(st, message) end end
function Decode() for _ = 1, 100 do core.decode(st, encoded) end end
function Pack() for _ = 1, 100 do core.pack(encoded) end end
function Unpack() for _ = 1, 100 do core.unpack(packed) end end
return #encoded, #packed
)lua";

lua::State& Host() {
    static lua::State* state = [] {
        engine::Debug::SetEcho(false);
        auto* s = new lua::State();
        s->OpenLibs();
        lua_State* L = s->L();
        if (luaL_loadstring(L, kScript) != 0) std::abort();
        lua_pushstring(L, kSchemaHex);
        if (lua_pcall(L, 1, 2, 0) != 0) std::abort();
        std::printf("message: %d bytes encoded, %d packed\n", static_cast<int>(lua_tointeger(L, -2)),
                    static_cast<int>(lua_tointeger(L, -1)));
        lua_settop(L, 0);
        return s;
    }();
    return *state;
}

void Run(benchmark::State& bench, const char* function) {
    lua_State* L = Host().L();
    for (auto _ : bench) {
        lua_getglobal(L, function);
        if (lua_pcall(L, 0, 0, 0) != 0) {
            bench.SkipWithError(lua_tostring(L, -1));
            lua_settop(L, 0);
            return;
        }
    }
    bench.SetItemsProcessed(bench.iterations() * 100);
}

void BM_SprotoEncode(benchmark::State& bench) { Run(bench, "Encode"); }
void BM_SprotoDecode(benchmark::State& bench) { Run(bench, "Decode"); }
void BM_SprotoPack(benchmark::State& bench) { Run(bench, "Pack"); }
void BM_SprotoUnpack(benchmark::State& bench) { Run(bench, "Unpack"); }

BENCHMARK(BM_SprotoEncode);
BENCHMARK(BM_SprotoDecode);
BENCHMARK(BM_SprotoPack);
BENCHMARK(BM_SprotoUnpack);

}  // namespace

BENCHMARK_MAIN();
