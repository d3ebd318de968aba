#include "luamods/pb/PbFastPath.h"

#include <lua.hpp>

namespace luamods::pb {

namespace {

// Called with (module, internals). Generated encoders have the signature enc(t, pos, depth) -> pos or
// nil, nil meaning "give up".
constexpr const char kFastPath[] = R"LUA(
local M, C = ...
local ffi = require('ffi')
local type, rawget, floor, tostring, pairs, format = type, rawget, math.floor, tostring, pairs, string.format
local concat, loadstring = table.concat, loadstring
local c_encode, meta = C.encode, C.meta

pcall(ffi.cdef, 'void* memmove(void*, const void*, size_t);')  -- declared once a state
local CAP = 262144
local LIMIT = CAP - 64
local buf = ffi.new('uint8_t[?]', CAP)
local conv = ffi.new('union { float f; double d; int64_t i; uint32_t u; uint8_t b[8]; }')
local memmove, copy, fstring, i64, u64 = ffi.C.memmove, ffi.copy, ffi.string, ffi.typeof('int64_t'), ffi.typeof('uint64_t')

-- Writers: each takes the position and a checked value and returns the new position.
local function wvar(pos, v)  -- 0 <= v < 2^53
  while v >= 128 do
    buf[pos] = v % 128 + 128
    pos = pos + 1
    v = floor(v / 128)
  end
  buf[pos] = v
  return pos + 1
end
local function wneg(pos, v)  -- v < 0: ten bytes of two's complement
  local u = ffi.cast(u64, ffi.cast(i64, v))
  for _ = 1, 9 do
    buf[pos] = tonumber(u % 128) + 128
    pos = pos + 1
    u = u / 128
  end
  buf[pos] = 1
  return pos + 1
end
local function wint(pos, v) if v < 0 then return wneg(pos, v) end return wvar(pos, v) end
local function wzig(pos, v) if v < 0 then return wvar(pos, -2 * v - 1) end return wvar(pos, 2 * v) end
local function wfix32(pos, v) conv.u = v % 4294967296 copy(buf + pos, conv.b, 4) return pos + 4 end
local function wfix64(pos, v) conv.i = v copy(buf + pos, conv.b, 8) return pos + 8 end
local function wfloat(pos, v) conv.f = v copy(buf + pos, conv.b, 4) return pos + 4 end
local function wdouble(pos, v) conv.d = v copy(buf + pos, conv.b, 8) return pos + 8 end
local function wstr(pos, v)
  local n = #v
  pos = wvar(pos, n)
  copy(buf + pos, v, n)
  return pos + n
end
-- Ends a length-delimited value begun with one length byte at start - 1.
local function finish(start, e)
  local n = e - start
  if n < 128 then
    buf[start - 1] = n
    return e
  end
  local k = 1
  local m = n
  while m >= 128 do k = k + 1 m = floor(m / 128) end
  if e + k > LIMIT then return nil end
  memmove(buf + start + k - 1, buf + start, n)
  wvar(start - 1, n)
  return e + k - 1
end

local helpers = {
  rawget = rawget, type = type, floor = floor, wvar = wvar, wint = wint, wzig = wzig, wfix32 = wfix32,
  wfix64 = wfix64, wfloat = wfloat, wdouble = wdouble, wstr = wstr, finish = finish, buf = buf,
  LIMIT = LIMIT, pairs = pairs,
}

-- Value checks and writes by field type: the check (with v the value), the zero test, the writer.
local INT32 = 'type(v) == "number" and v == floor(v) and v >= -2147483648 and v <= 4294967295'
local INT53 = 'type(v) == "number" and v == floor(v) and v >= -9007199254740992 and v <= 9007199254740992'
local INT52 = 'type(v) == "number" and v == floor(v) and v >= -4503599627370496 and v <= 4503599627370496'
local scalars = {
  int32 = {INT32, 'if v >= 2147483648 then v = v - 4294967296 end pos = wint(pos, v)', 0},
  int64 = {INT53, 'pos = wint(pos, v)', 0},
  uint32 = {INT32, 'if v < 0 then v = v + 4294967296 end pos = wvar(pos, v)', 0},
  uint64 = {INT53, 'pos = wint(pos, v)', 0},
  sint32 = {INT32, 'if v >= 2147483648 then v = v - 4294967296 end pos = wzig(pos, v)', 0},
  sint64 = {INT52, 'pos = wzig(pos, v)', 0},
  fixed32 = {INT32, 'pos = wfix32(pos, v)', 5},
  sfixed32 = {INT32, 'pos = wfix32(pos, v)', 5},
  fixed64 = {INT53, 'pos = wfix64(pos, v)', 1},
  sfixed64 = {INT53, 'pos = wfix64(pos, v)', 1},
  float = {'type(v) == "number"', 'pos = wfloat(pos, v)', 5},
  double = {'type(v) == "number"', 'pos = wdouble(pos, v)', 1},
  bool = {'type(v) == "boolean"', 'buf[pos] = v and 1 or 0 pos = pos + 1', 0},
  string = {'type(v) == "string" and pos + #v < LIMIT', 'pos = wstr(pos, v)', 2},
  bytes = {'type(v) == "string" and pos + #v < LIMIT', 'pos = wstr(pos, v)', 2},
}

local function tagBytes(number, wire)
  local t = number * 8 + wire
  local out = {}
  while t >= 128 do
    out[#out + 1] = t % 128 + 128
    t = floor(t / 128)
  end
  out[#out + 1] = t
  return out
end

local function putTag(code, number, wire)
  local bytes = tagBytes(number, wire)
  for i, b in ipairs(bytes) do code[#code + 1] = format('buf[pos + %d] = %d', i - 1, b) end
  code[#code + 1] = format('pos = pos + %d', #bytes)
end

local states = setmetatable({}, {__mode = 'k'})  -- per pb.State: its encoders
local current  -- the encoders of the current state
local enabled = true  -- off while hooks or non-default encode options are on

local function reset()
  local state = meta()
  current = state and states[state]
  if state and not current then
    current = {byName = {}, byType = {}}
    states[state] = current
  end
end

local build

-- Emits the code that checks and writes the value v of one field (or one element of it).
local function valueCode(code, f, enums, subs, skipZero)
  local s = scalars[f.type]
  if s then
    code[#code + 1] = 'if not (' .. s[1] .. ') then return nil end'
    if skipZero then
      local zero = (f.type == 'string' or f.type == 'bytes') and '#v > 0' or f.type == 'bool' and 'v'
        or (f.type == 'float' or f.type == 'double') and '(v ~= 0 or 1 / v < 0)' or 'v ~= 0'
      code[#code + 1] = 'if ' .. zero .. ' then'
    end
    putTag(code, f.number, s[3])
    code[#code + 1] = s[2]
    if skipZero then code[#code + 1] = 'end' end
  elseif f.type == 'enum' then
    enums[#enums + 1] = f.values
    code[#code + 1] = format('if type(v) == "string" then v = E%d[v] if v == nil then return nil end end', #enums)
    code[#code + 1] = 'if not (' .. INT32 .. ') or v > 2147483647 then return nil end'
    if skipZero then code[#code + 1] = 'if v ~= 0 then' end
    putTag(code, f.number, 0)
    code[#code + 1] = 'pos = wint(pos, v)'
    if skipZero then code[#code + 1] = 'end' end
  else  -- a message
    subs[#subs + 1] = f.sub
    code[#code + 1] = 'if type(v) ~= "table" then return nil end'
    putTag(code, f.number, 2)
    code[#code + 1] = format('do local enc = S%d[1] if enc == nil then return nil end', #subs)
    code[#code + 1] = 'local start = pos + 1 local e = enc(v, start, depth + 1)'
    code[#code + 1] = 'if e == nil then return nil end pos = finish(start, e) if pos == nil then return nil end end'
  end
end

local function generate(info)
  local code, enums, subs = {}, {}, {}
  code[#code + 1] = 'return function(t, pos, depth)'
  code[#code + 1] = 'if depth > 100 or pos > LIMIT then return nil end'
  code[#code + 1] = 'local v'
  for _, f in ipairs(info.fields) do
    code[#code + 1] = format('v = rawget(t, %q)', f.name)
    code[#code + 1] = 'if v ~= nil then'
    code[#code + 1] = 'if pos > LIMIT then return nil end'
    if f.map then
      subs[#subs + 1] = f.sub
      local key, value = f.key, f.value
      code[#code + 1] = 'if type(v) ~= "table" then return nil end'
      code[#code + 1] = 'local map = v for k, x in pairs(map) do'
      code[#code + 1] = 'if pos > LIMIT then return nil end'
      putTag(code, f.number, 2)
      code[#code + 1] = 'local start = pos + 1 pos = start v = k'
      valueCode(code, key, enums, subs, false)
      code[#code + 1] = 'v = x'
      valueCode(code, value, enums, subs, false)
      code[#code + 1] = 'pos = finish(start, pos) if pos == nil then return nil end end'
    elseif f.repeated then
      code[#code + 1] = 'if type(v) ~= "table" then return nil end'
      code[#code + 1] = 'local list = v local n = #list'
      if f.packed then
        local s = scalars[f.type]
        local check = s and s[1] or INT32
        local write = s and s[2] or 'pos = wint(pos, v)'
        if f.type == 'enum' then
          enums[#enums + 1] = f.values
          check = format('(type(v) ~= "string" or E%d[v] ~= nil)', #enums)
          write = format('if type(v) == "string" then v = E%d[v] end if not (%s) or v > 2147483647 then return nil end pos = wint(pos, v)', #enums, INT32)
        end
        code[#code + 1] = 'if n > 0 then'
        putTag(code, f.number, 2)
        code[#code + 1] = 'local start = pos + 1 pos = start'
        code[#code + 1] = 'for i = 1, n do v = list[i] if not (' .. check .. ') or pos > LIMIT then return nil end ' .. write .. ' end'
        code[#code + 1] = 'pos = finish(start, pos) if pos == nil then return nil end end'
      else
        code[#code + 1] = 'for i = 1, n do v = list[i] if pos > LIMIT then return nil end'
        valueCode(code, f, enums, subs, false)
        code[#code + 1] = 'end'
      end
    else
      valueCode(code, f, enums, subs, f.implicit)
    end
    code[#code + 1] = 'end'
  end
  code[#code + 1] = 'return pos end'
  -- The enum tables and the encoders of nested types become locals of the chunk.
  local head = {'local H = ...'}
  for name in pairs(helpers) do head[#head + 1] = format('local %s = H.%s', name, name) end
  for i = 1, #enums do head[#head + 1] = format('local E%d = H.enums[%d]', i, i) end
  for i = 1, #subs do head[#head + 1] = format('local S%d = H.subs[%d]', i, i) end
  local source = concat(head, '\n') .. '\n' .. concat(code, '\n')
  local chunk = assert(loadstring(source, '=pb.encode(' .. info.name .. ')'))
  local env = setmetatable({enums = enums, subs = {}}, {__index = helpers})
  for i, sub in ipairs(subs) do
    local slot = build(sub)
    if not slot then return nil end
    env.subs[i] = slot
  end
  return chunk(env)
end

-- The encoder of a type by its full name, in a one-element box so that recursive types can refer to
-- themselves before they are made; nil when the type cannot take the fast path.
build = function(full)
  local box = current.byType[full]
  if box ~= nil then return box or nil end
  local info = meta(full)
  if not info or info.kind ~= 'message' then
    current.byType[full] = false
    return nil
  end
  box = {}
  current.byType[full] = box
  local encoder = generate(info)
  if not encoder then
    current.byType[full] = false
    return nil
  end
  box[1] = encoder
  return box
end

function M.encode(name, t, b)
  if b == nil and enabled and type(t) == 'table' and type(name) == 'string' and current then
    local box = current.byName[name]
    if box == nil then
      local full = meta(name)
      box = full and full.kind == 'message' and build(full.name) or false
      current.byName[name] = box
    end
    if box then
      local e = box[1](t, 0, 0)
      if e then return fstring(buf, e) end
    end
  end
  return c_encode(name, t, b)
end

-- What changes the types, the state or the options drops the encoders made so far.
local function wrap(name, after)
  local original = M[name]
  M[name] = function(...)
    local results = {original(...)}
    after(...)
    return unpack(results, 1, table.maxn(results))
  end
end
local function dropAll()
  states = setmetatable({}, {__mode = 'k'})
  reset()
end
for _, name in ipairs({'load', 'loadfile', 'clear'}) do wrap(name, dropAll) end
wrap('state', reset)
local slow = {}  -- the options in force that the fast path does not follow
wrap('option', function(option)
  if option == 'enable_enchooks' or option == 'encode_default_values' then
    slow[option] = true
  elseif option == 'disable_enchooks' then
    slow.enable_enchooks = nil
  elseif option == 'no_encode_default_values' then
    slow.encode_default_values = nil
  end
  enabled = next(slow) == nil
end)
reset()
)LUA";

}  // namespace

void InstallFastPath(lua_State* L, int moduleIndex, int internalsIndex) {
    if (luaL_loadbuffer(L, kFastPath, sizeof kFastPath - 1, "=pb") != 0) lua_error(L);
    lua_pushvalue(L, moduleIndex);
    lua_pushvalue(L, internalsIndex);
    lua_call(L, 2, 0);
}

}  // namespace luamods::pb
