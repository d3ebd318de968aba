// Feeds bytes to the pb module in a Lua state; the first byte picks what they are:
//
//   bit 7 clear: a message of one of the test schema's types (bits 0-1, or with bit 6 one of the
//                types of groups, bit 0), decoded with the options of bits 2-5 (int64 as a string or
//                a hexadecimal string by the parity of the length); the compiled decoder
//                (a string, and a slice of it) and the C decoder (decoding into a table) must give
//                the same table or all fail; a
//                message without groups that decodes must encode again, and what that encodes to must
//                decode again;
//   bit 7 set:   a compiled schema for pb.load, in a state of its own; the types of a schema that loads
//                must answer the type queries and encode and decode an empty message.
//
// A Lua error is the expected answer to bad bytes; a crash, a sanitizer report, or a decoded message that
// does not encode again is a finding. Run it with -detect_leaks=0 (scripts/fuzz.sh does): LuaJIT keeps
// tagged pointers that the leak checker cannot follow, so everything a Lua object owns looks leaked
// between inputs; the state is closed, and its memory freed, at exit.

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "luamods/pb/PbModule.h"

namespace {

const char* kScript = R"(
    local pb = pb
    local slice = require('pb.slice')
    local types = {'sample.AllTypes', 'sample.Item', 'sample.Node', 'legacy.Settings'}
    local groupTypes = {'groups.Order', 'groups.Skipper'}
    local function dump(v)
      if type(v) ~= 'table' then return type(v) == 'string' and string.format('%q', v) or tostring(v) end
      local keys = {}
      for k in pairs(v) do keys[#keys + 1] = k end
      table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
      local parts = {}
      for _, k in ipairs(keys) do parts[#parts + 1] = tostring(k) .. '=' .. dump(v[k]) end
      return '{' .. table.concat(parts, ',') .. '}' .. (getmetatable(v) and 'M' or '')
    end
    local options = {
      {'enum_as_name', 'enum_as_value'}, {'int64_as_number', 'int64_as_string'},
      {'auto_default_values', 'use_default_metatable'}, {'no_decode_default_array', 'decode_default_array'},
    }
    function DecodeCase(selector, data)
      -- With every option clear, a string takes the compiled decoder.
      options[2][2] = #data % 2 == 0 and 'int64_as_string' or 'int64_as_hexstring'
      for i, pair in ipairs(options) do pb.option(pair[math.floor(selector / 2 ^ (i + 1)) % 2 + 1]) end
      local groups = math.floor(selector / 64) % 2 == 1
      local name = groups and groupTypes[selector % 2 + 1] or types[selector % 4 + 1]
      local ok, message = pcall(pb.decode, name, data)
      local okC, messageC = pcall(pb.decode, name, data, {})
      local okS, messageS = pcall(pb.decode, name, slice.new(data))
      if ok ~= okC or ok and dump(message) ~= dump(messageC) then
        error('the decoders differ: ' .. tostring(ok) .. ' ' .. dump(message) .. ' / ' .. tostring(okC) .. ' ' .. dump(messageC))
      end
      if ok ~= okS or ok and dump(message) ~= dump(messageS) then
        error('a slice reads otherwise: ' .. tostring(ok) .. ' ' .. dump(message) .. ' / ' .. tostring(okS) .. ' ' .. dump(messageS))
      end
      if not ok or groups then return true end
      local encoded = pb.encode(name, message)  -- raises: a finding
      pb.decode(name, encoded)
      return true
    end
    function SchemaCase(data)
      local old = pb.state(nil)
      local ok = pcall(function()
        if pb.load(data) then
          for name, _, kind in pb.types() do
            if kind == 'message' then
              for _ in pb.fields(name) do end
              pcall(pb.encode, name, {})
              pcall(pb.decode, name, '')
            end
          end
        end
      end)
      pb.state(old)
      return ok
    end
)";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

lua_State* Prepare() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    luaopen_pb(L);
    lua_setglobal(L, "pb");
    for (const char* schema : {THISTLE_PB_FUZZ_SCHEMAS "/sample.pb", THISTLE_PB_FUZZ_SCHEMAS "/legacy.pb",
                               THISTLE_PB_FUZZ_SCHEMAS "/groups.pb"}) {
        const std::string bytes = ReadFile(schema);
        lua_getglobal(L, "pb");
        lua_getfield(L, -1, "load");
        lua_pushlstring(L, bytes.data(), bytes.size());
        lua_call(L, 1, 1);
        if (!lua_toboolean(L, -1)) __builtin_trap();
        lua_settop(L, 0);
    }
    if (luaL_dostring(L, kScript)) __builtin_trap();
    return L;
}

lua_State* state = nullptr;

void CloseState() {  // before the leak check at exit
    if (state) lua_close(state);
    state = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!state) {
        state = Prepare();
        std::atexit(CloseState);
    }
    lua_State* L = state;
    if (size == 0) return 0;
    const bool schema = (data[0] & 0x80) != 0;
    lua_getglobal(L, schema ? "SchemaCase" : "DecodeCase");
    if (!schema) lua_pushnumber(L, data[0]);
    lua_pushlstring(L, reinterpret_cast<const char*>(data + 1), size - 1);
    if (lua_pcall(L, schema ? 1 : 2, 1, 0) != 0) {
        std::fprintf(stderr, "finding: %s\n", lua_tostring(L, -1));
        __builtin_trap();
    }
    lua_settop(L, 0);
    lua_gc(L, LUA_GCSTEP, 0);
    return 0;
}
