-- The fast paths of pb.encode and pb.decode (luamods/pb/PbFastPath.h), run once a state with the module
-- table and the C internals. Generated encoders have the signature enc(t, pos, depth) -> pos or nil, nil
-- meaning "give up"; generated decoders are described where they are made.
local M, C = ...
local ffi = require('ffi')
local type, rawget, floor, pairs, format = type, rawget, math.floor, pairs, string.format
local getmetatable, tonumber, tostring = getmetatable, tonumber, tostring
local concat, loadstring = table.concat, loadstring
local c_encode, c_decode, c_defaults, meta, c_views = C.encode, C.decode, C.defaults, C.meta, C.views

pcall(ffi.cdef, 'void* memmove(void*, const void*, size_t);')  -- declared once a state
local CAP = 262144
local LIMIT = CAP - 64
local buf = ffi.new('uint8_t[?]', CAP)
local conv = ffi.new('union { float f; double d; int64_t i; uint32_t u; uint8_t b[8]; }')
local memmove, copy, fstring = ffi.C.memmove, ffi.copy, ffi.string

-- Writers: each takes the position and a checked value and returns the new position. They are written
-- out without loops: LuaJIT gives up a trace that starts outside a loop and runs into one ("inner loop
-- in root trace"), and after a few such tries it never compiles the code around the call again.
local function wvar(pos, v)  -- 0 <= v <= 2^53
  if v < 128 then buf[pos] = v return pos + 1 end
  buf[pos] = v % 128 + 128 v = floor(v / 128)
  if v < 128 then buf[pos + 1] = v return pos + 2 end
  buf[pos + 1] = v % 128 + 128 v = floor(v / 128)
  if v < 128 then buf[pos + 2] = v return pos + 3 end
  buf[pos + 2] = v % 128 + 128 v = floor(v / 128)
  if v < 128 then buf[pos + 3] = v return pos + 4 end
  buf[pos + 3] = v % 128 + 128 v = floor(v / 128)
  if v < 128 then buf[pos + 4] = v return pos + 5 end
  buf[pos + 4] = v % 128 + 128 v = floor(v / 128)
  if v < 128 then buf[pos + 5] = v return pos + 6 end
  buf[pos + 5] = v % 128 + 128 v = floor(v / 128)
  if v < 128 then buf[pos + 6] = v return pos + 7 end
  buf[pos + 6] = v % 128 + 128
  buf[pos + 7] = floor(v / 128)
  return pos + 8
end
local function wneg(pos, v)  -- -2^53 <= v < 0: ten bytes of two's complement, from its two 32-bit halves
  local lo = v % 4294967296
  local hi = (v - lo) / 4294967296 % 4294967296
  buf[pos] = lo % 128 + 128 lo = floor(lo / 128)
  buf[pos + 1] = lo % 128 + 128 lo = floor(lo / 128)
  buf[pos + 2] = lo % 128 + 128 lo = floor(lo / 128)
  buf[pos + 3] = lo % 128 + 128 lo = floor(lo / 128)
  buf[pos + 4] = lo + hi % 8 * 16 + 128 hi = floor(hi / 8)
  buf[pos + 5] = hi % 128 + 128 hi = floor(hi / 128)
  buf[pos + 6] = hi % 128 + 128 hi = floor(hi / 128)
  buf[pos + 7] = hi % 128 + 128 hi = floor(hi / 128)
  buf[pos + 8] = hi % 128 + 128
  buf[pos + 9] = floor(hi / 128)
  return pos + 10
end
-- No tail calls either: more than a few in one trace make LuaJIT give the trace up ("loop unroll limit").
local function wint(pos, v)
  if v < 0 then pos = wneg(pos, v) else pos = wvar(pos, v) end
  return pos
end
local function wzig(pos, v)
  if v < 0 then pos = wvar(pos, -2 * v - 1) else pos = wvar(pos, 2 * v) end
  return pos
end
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
-- Ends a length-delimited value begun with one length byte at start - 1 (lengths stay below LIMIT, so
-- below 2^21: three bytes at most).
local function finish(start, e)
  local n = e - start
  if n < 128 then
    buf[start - 1] = n
    return e
  end
  local k = n < 16384 and 2 or 3
  if e + k > LIMIT then return nil end
  memmove(buf + start + k - 1, buf + start, n)
  wvar(start - 1, n)
  return e + k - 1
end

local helpers = {
  rawget = rawget, type = type, floor = floor, wvar = wvar, wint = wint, wzig = wzig, wfix32 = wfix32,
  wfix64 = wfix64, wfloat = wfloat, wdouble = wdouble, wstr = wstr, finish = finish, buf = buf,
  LIMIT = LIMIT, next = next,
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

local jitLoaded, jitLib = pcall(require, 'jit')
local function jitOn() return not jitLoaded or jitLib.status() end

local states = setmetatable({}, {__mode = 'k'})  -- per pb.State: its encoders and decoders
local current  -- the encoders and decoders of the current state
local enabled = true  -- off while hooks or non-default encode options are on

local function reset()
  local state = meta()
  current = state and states[state]
  if state and not current then
    current = {byName = {}, byType = {}, decoders = {}, defaults = {}, containers = {}}
    states[state] = current
  end
  -- The metatables of decoded maps and arrays.
  if current then current.containers[1], current.containers[2] = c_defaults('*map'), c_defaults('*array') end
end

-- A builder of coders of one kind, `cache` what gives the table they are kept in and `generate` what
-- makes one from a type's description: it gives the coder of a type by its full name, in a one-element
-- box so that recursive types can refer to themselves before they are made; nil when the type cannot
-- take the fast path.
local building = 0  -- coders being made; at 0 again the loops of new decoders are warmed up (warmUp)
local warmUp
local function builder(cache, generate)
  return function(full)
    local byType = cache()
    local box = byType[full]
    if box ~= nil then return box or nil end
    local info = meta(full)
    -- Interpreted, the generated code is several times slower than the C coders: it is made only while
    -- the JIT compiler is on.
    if not info or info.kind ~= 'message' or not jitOn() then
      byType[full] = false
      return nil
    end
    box = {}
    byType[full] = box
    building = building + 1
    local coder = generate(info)
    building = building - 1
    if coder then box[1] = coder else byType[full] = false end
    if building == 0 and warmUp then warmUp() end
    return coder and box or nil
  end
end
-- The box of the coder for the type a script names (through `build`, kept in `named`), or false.
local function byName(named, build, name)
  local box = named[name]
  if box == nil then
    local full = meta(name)
    box = full and full.kind == 'message' and build(full.name) or false
    named[name] = box
  end
  return box
end
-- Sets env.subs to the boxes of the coders of `subs`; false when one of them cannot be made.
local function linkSubs(env, subs, build)
  for i, sub in ipairs(subs) do
    local slot = build(sub)
    if not slot then return false end
    env.subs[i] = slot
  end
  return true
end

local build  -- the encoders' builder

-- The elements of a repeated field or map that the generated code handles one after the other, with no
-- loop; longer ones go through a loop.
local UNROLLED = 4

-- The index of `value` in `list`, added to it once.
local function slot(list, value)
  local index = list[value]
  if index == nil then
    list[#list + 1] = value
    index = #list
    list[value] = index
  end
  return index
end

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
    code[#code + 1] = format('if type(v) == "string" then v = E%d[v] if v == nil then return nil end end',
      slot(enums, f.values))
    code[#code + 1] = 'if not (' .. INT32 .. ') or v > 2147483647 then return nil end'
    if skipZero then code[#code + 1] = 'if v ~= 0 then' end
    putTag(code, f.number, 0)
    code[#code + 1] = 'pos = wint(pos, v)'
    if skipZero then code[#code + 1] = 'end' end
  else  -- a message
    code[#code + 1] = 'if type(v) ~= "table" then return nil end'
    putTag(code, f.number, 2)
    code[#code + 1] = format('do local enc = S%d[1] if enc == nil then return nil end', slot(subs, f.sub))
    code[#code + 1] = 'local start = pos + 1 local e = enc(v, start, depth + 1)'
    code[#code + 1] = 'if e == nil then return nil end pos = finish(start, e) if pos == nil then return nil end end'
  end
end

-- Emits `element(i)` for list[1] to list[n] (n > 0): the first UNROLLED of them written out, each
-- under a test of n, and a loop for the rest.
local function eachElement(code, element)
  for i = 1, UNROLLED do
    if i > 1 then code[#code + 1] = format('if n >= %d then', i) end
    element(tostring(i))
  end
  code[#code + 1] = format('if n > %d then for i = %d, n do', UNROLLED, UNROLLED + 1)
  element('i')
  code[#code + 1] = 'end end'
  for _ = 2, UNROLLED do code[#code + 1] = 'end' end
end

-- Emits `entry()` for each key k and value x of the table `map`, the first UNROLLED of them written out
-- and a loop for the rest.
local function eachEntry(code, entry)
  code[#code + 1] = 'local k, x = next(map)'
  for _ = 1, UNROLLED do
    code[#code + 1] = 'if k ~= nil then'
    entry()
    code[#code + 1] = 'k, x = next(map, k)'
  end
  code[#code + 1] = 'for _ = 1, 4294967296 do if k == nil then break end'
  entry()
  code[#code + 1] = 'k, x = next(map, k) end'
  for _ = 1, UNROLLED do code[#code + 1] = 'end' end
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
      local key, value = f.key, f.value
      code[#code + 1] = 'if type(v) ~= "table" then return nil end'
      code[#code + 1] = 'local map = v'
      eachEntry(code, function()
        code[#code + 1] = 'if pos > LIMIT then return nil end'
        putTag(code, f.number, 2)
        code[#code + 1] = 'do local start = pos + 1 pos = start v = k'
        valueCode(code, key, enums, subs, false)
        code[#code + 1] = 'v = x'
        valueCode(code, value, enums, subs, false)
        code[#code + 1] = 'pos = finish(start, pos) if pos == nil then return nil end end'
      end)
    elseif f.repeated then
      code[#code + 1] = 'if type(v) ~= "table" then return nil end'
      code[#code + 1] = 'local list = v local n = #list'
      code[#code + 1] = 'if n > 0 then'
      if f.packed then
        local s = scalars[f.type]
        local check = s and s[1] or INT32
        local write = s and s[2] or 'pos = wint(pos, v)'
        if f.type == 'enum' then
          local e = slot(enums, f.values)
          check = format('(type(v) ~= "string" or E%d[v] ~= nil)', e)
          write = format('if type(v) == "string" then v = E%d[v] end '
            .. 'if not (%s) or v > 2147483647 then return nil end pos = wint(pos, v)', e, INT32)
        end
        putTag(code, f.number, 2)
        code[#code + 1] = 'local start = pos + 1 pos = start'
        eachElement(code, function(i)
          code[#code + 1] = format('v = list[%s] if not (%s) or pos > LIMIT then return nil end %s', i, check, write)
        end)
        code[#code + 1] = 'pos = finish(start, pos) if pos == nil then return nil end'
      else
        eachElement(code, function(i)
          code[#code + 1] = format('v = list[%s] if pos > LIMIT then return nil end', i)
          valueCode(code, f, enums, subs, false)
        end)
      end
      code[#code + 1] = 'end'
    else
      valueCode(code, f, enums, subs, f.implicit)
    end
    code[#code + 1] = 'end'
  end
  code[#code + 1] = 'return pos end'
  -- The enum tables and the encoders of nested types become locals of the chunk; a type that needs more
  -- of them than a function may have as upvalues stays with the C encoder.
  if #enums + #subs > 40 then return nil end
  local head = {'local H = ...'}
  for name in pairs(helpers) do head[#head + 1] = format('local %s = H.%s', name, name) end
  for i = 1, #enums do head[#head + 1] = format('local E%d = H.enums[%d]', i, i) end
  for i = 1, #subs do head[#head + 1] = format('local S%d = H.subs[%d]', i, i) end
  local source = concat(head, '\n') .. '\n' .. concat(code, '\n')
  local chunk = loadstring(source, '=pb.encode(' .. info.name .. ')')
  if not chunk then return nil end
  local env = setmetatable({enums = {unpack(enums)}, subs = {}}, {__index = helpers})
  if not linkSubs(env, {unpack(subs)}, build) then return nil end
  return chunk(env)
end

build = builder(function() return current.byType end, generate)

function M.encode(name, t, b)
  if b == nil and enabled and type(t) == 'table' and type(name) == 'string' and current then
    local box = byName(current.byName, build, name)
    if box then
      local e = box[1](t, 0, 0)
      if e then return fstring(buf, e) end
    end
  end
  return c_encode(name, t, b)
end

-- ---- decoding ----
-- Generated decoders have the signature dec(p, i, e, depth) -> table or nil, reading the bytes p[i] to
-- p[e - 1]; nil means "give up", and the C decoder then reads the whole message again, with its errors.
-- They read the tags in one loop, keeping the values in locals, and make the table at the end.
local tnew = require('table.new')
local u8p = ffi.typeof('const uint8_t*')
local cast = ffi.cast

-- A varint: its low and high 32 bits and the position after it; nil when it is cut short or longer
-- than ten bytes (of a tenth byte a 64-bit value keeps the lowest bit). Written out byte by byte, with
-- no loop, so that it compiles into the trace of its caller.
local function rvar(p, i, e)
  if i >= e then return nil end
  local b = p[i]
  if b < 128 then return b, 0, i + 1 end
  local lo = b - 128
  if i + 1 >= e then return nil end
  b = p[i + 1]
  if b < 128 then return lo + b * 128, 0, i + 2 end
  lo = lo + (b - 128) * 128
  if i + 2 >= e then return nil end
  b = p[i + 2]
  if b < 128 then return lo + b * 16384, 0, i + 3 end
  lo = lo + (b - 128) * 16384
  if i + 3 >= e then return nil end
  b = p[i + 3]
  if b < 128 then return lo + b * 2097152, 0, i + 4 end
  lo = lo + (b - 128) * 2097152
  if i + 4 >= e then return nil end
  b = p[i + 4]
  local x = b % 128
  lo = lo + x % 16 * 268435456
  local hi = (x - x % 16) / 16
  if b < 128 then return lo, hi, i + 5 end
  if i + 5 >= e then return nil end
  b = p[i + 5]
  hi = hi + b % 128 * 8
  if b < 128 then return lo, hi, i + 6 end
  if i + 6 >= e then return nil end
  b = p[i + 6]
  hi = hi + b % 128 * 1024
  if b < 128 then return lo, hi, i + 7 end
  if i + 7 >= e then return nil end
  b = p[i + 7]
  hi = hi + b % 128 * 131072
  if b < 128 then return lo, hi, i + 8 end
  if i + 8 >= e then return nil end
  b = p[i + 8]
  hi = hi + b % 128 * 16777216
  if b < 128 then return lo, hi, i + 9 end
  if i + 9 >= e then return nil end
  b = p[i + 9]
  if b >= 128 then return nil end
  return lo, hi + b % 2 * 2147483648, i + 10
end
-- The next tag and the position after it; 0 at the end; nil for a tag the C decoder refuses.
local function rtag(p, i, e)
  if i >= e then return 0, i end
  local lo, hi, j = rvar(p, i, e)
  if lo == nil or hi ~= 0 or lo < 8 then return nil end
  return lo, j
end
-- Readers: each gives the value and the position after it, or nil. 64-bit values are made of their two
-- halves in one rounding step, as the C decoder's conversion to a number rounds.
local NAN = 0 / 0
local function r4(p, i, e)
  if i + 4 > e then return nil end
  return p[i] + p[i + 1] * 256 + p[i + 2] * 65536 + p[i + 3] * 16777216, i + 4
end
local readers = {
  int32 = function(p, i, e)
    local lo, _, j = rvar(p, i, e)
    if lo == nil then return nil end
    if lo >= 2147483648 then lo = lo - 4294967296 end
    return lo, j
  end,
  uint32 = function(p, i, e)
    local lo, _, j = rvar(p, i, e)
    return lo, j
  end,
  sint32 = function(p, i, e)
    local lo, _, j = rvar(p, i, e)
    if lo == nil then return nil end
    if lo % 2 == 0 then return lo / 2, j end
    return -(lo + 1) / 2, j
  end,
  int64 = function(p, i, e)
    local lo, hi, j = rvar(p, i, e)
    if lo == nil then return nil end
    if hi >= 2147483648 then return (hi - 4294967296) * 4294967296 + lo, j end
    return hi * 4294967296 + lo, j
  end,
  uint64 = function(p, i, e)
    local lo, hi, j = rvar(p, i, e)
    if lo == nil then return nil end
    return hi * 4294967296 + lo, j
  end,
  sint64 = function(p, i, e)
    local lo, hi, j = rvar(p, i, e)
    if lo == nil then return nil end
    if lo % 2 == 0 then return hi * 2147483648 + lo / 2, j end
    return -(hi * 2147483648 + (lo + 1) / 2), j
  end,
  bool = function(p, i, e)
    local lo, hi, j = rvar(p, i, e)
    if lo == nil then return nil end
    return lo ~= 0 or hi ~= 0, j
  end,
  fixed32 = r4,
  sfixed32 = function(p, i, e)
    local v, j = r4(p, i, e)
    if v == nil then return nil end
    if v >= 2147483648 then v = v - 4294967296 end
    return v, j
  end,
  fixed64 = function(p, i, e)
    if i + 8 > e then return nil end
    return r4(p, i + 4, e) * 4294967296 + r4(p, i, e), i + 8
  end,
  sfixed64 = function(p, i, e)
    if i + 8 > e then return nil end
    local hi = r4(p, i + 4, e)
    if hi >= 2147483648 then hi = hi - 4294967296 end
    return hi * 4294967296 + r4(p, i, e), i + 8
  end,
  -- A NaN is the one NaN a Lua number may be (what the C decoder's lua_pushnumber makes of any NaN):
  -- another payload read through the FFI could pass for a value of another type.
  float = function(p, i, e)
    if i + 4 > e then return nil end
    if p[i + 3] % 128 == 127 and p[i + 2] >= 128 and (p[i + 2] ~= 128 or p[i + 1] ~= 0 or p[i] ~= 0) then
      return NAN, i + 4
    end
    copy(conv.b, p + i, 4)
    return conv.f, i + 4
  end,
  double = function(p, i, e)
    if i + 8 > e then return nil end
    if p[i + 7] % 128 == 127 and p[i + 6] >= 240 and (p[i + 6] ~= 240 or p[i + 5] ~= 0 or p[i + 4] ~= 0
        or p[i + 3] ~= 0 or p[i + 2] ~= 0 or p[i + 1] ~= 0 or p[i] ~= 0) then
      return NAN, i + 8
    end
    copy(conv.b, p + i, 8)
    return conv.d, i + 8
  end,
  string = function(p, i, e)
    local n, hi, j = rvar(p, i, e)
    if n == nil or hi ~= 0 or n > e - j then return nil end
    return fstring(p + j, n), j + n
  end,
}
readers.enum = readers.int32
readers.bytes = readers.string
-- Readers of 64-bit values under the int64_as_string and int64_as_hexstring options (r_<type>_s and
-- r_<type>_h): a number while the value fits 32 bits, else a '#' decimal or a '#0x' hexadecimal string,
-- made from the value's two 32-bit halves (two's complement when signed).
local u64, i64 = ffi.typeof('uint64_t'), ffi.typeof('int64_t')
local function wide(lo, hi, signed, hex)
  if hi == 0 then return lo end
  if signed and hi == 4294967295 and lo >= 2147483648 then return lo - 4294967296 end
  if hex then return format('#0x%08X%08X', hi, lo) end
  local v = u64(hi) * 4294967296 + lo
  if signed then return '#' .. (tostring(ffi.cast(i64, v)):gsub('LL$', '')) end
  return '#' .. (tostring(v):gsub('ULL$', ''))
end
local wideReaders = {}
for suffix, hex in pairs({s = false, h = true}) do
  wideReaders['int64_' .. suffix] = function(p, i, e)
    local lo, hi, j = rvar(p, i, e)
    if lo == nil then return nil end
    return wide(lo, hi, true, hex), j
  end
  wideReaders['uint64_' .. suffix] = function(p, i, e)
    local lo, hi, j = rvar(p, i, e)
    if lo == nil then return nil end
    return wide(lo, hi, false, hex), j
  end
  wideReaders['sint64_' .. suffix] = function(p, i, e)
    local lo, hi, j = rvar(p, i, e)
    if lo == nil then return nil end
    local odd = lo % 2
    lo, hi = (lo - odd) / 2 + hi % 2 * 2147483648, (hi - hi % 2) / 2
    if odd == 1 then lo, hi = 4294967295 - lo, 4294967295 - hi end
    return wide(lo, hi, true, hex), j
  end
  wideReaders['fixed64_' .. suffix] = function(p, i, e)
    if i + 8 > e then return nil end
    return wide(r4(p, i, e), r4(p, i + 4, e), false, hex), i + 8
  end
  wideReaders['sfixed64_' .. suffix] = function(p, i, e)
    if i + 8 > e then return nil end
    return wide(r4(p, i, e), r4(p, i + 4, e), true, hex), i + 8
  end
end
for name, reader in pairs(wideReaders) do readers[name] = reader end
-- The length of a length-delimited value: the position of its first byte and of the byte after it.
local function rlen(p, i, e)
  local n, hi, j = rvar(p, i, e)
  if n == nil or hi ~= 0 or n > e - j then return nil end
  return j, j + n
end
-- The position after a value of wire type w that no field of the message reads.
local function skip(p, i, e, w)
  if w == 0 then
    local lo, _, j = rvar(p, i, e)
    return lo and j
  elseif w == 1 then
    if i + 8 <= e then return i + 8 end
  elseif w == 5 then
    if i + 4 <= e then return i + 4 end
  elseif w == 2 then
    local _, j = rlen(p, i, e)
    return j
  end
  return nil
end
-- Decoding into a given table adds the elements of a repeated field and the entries of a map to the
-- ones it holds, as the C decoder does (each in a function of its own: a loop).
local function appendTo(list, values, n)
  local m = #list
  for j = 1, n do rawset(list, m + j, values[j]) end
end
local function mergeInto(map, entries)
  for k, x in next, entries do rawset(map, k, x) end
end
local dhelpers = {
  rtag = rtag, rlen = rlen, skip = skip, tnew = tnew, floor = floor,
  setmetatable = setmetatable, rawset = rawset, rawget = rawget, type = type,
  appendTo = appendTo, mergeInto = mergeInto,
}
for name, reader in pairs(readers) do dhelpers['r_' .. name] = reader end
local wires = {
  int32 = 0, int64 = 0, uint32 = 0, uint64 = 0, sint32 = 0, sint64 = 0, bool = 0, enum = 0,
  fixed64 = 1, sfixed64 = 1, double = 1, fixed32 = 5, sfixed32 = 5, float = 5,
  string = 2, bytes = 2, message = 2,
}
local widths = {[1] = 8, [5] = 4}

local buildDecoder  -- the decoders' builder

-- The decode options the generated decoders follow, as pb.option last set them; decoders are made and
-- kept for each combination of them (`variant`).
local dopt = {enum = true, int64 = 'number', defaults = 'auto', array = false}
local function variantOf(o) return format('%s/%s/%s/%s', tostring(o.enum), o.int64, o.defaults, tostring(o.array)) end
local variant = variantOf(dopt)
local function decoders()
  local d = current.decoders[variant]
  if d == nil then
    d = {byName = {}, byType = {}}
    current.decoders[variant] = d
  end
  return d
end

-- Emits the code that reads one value of field f into the local `into` (p, i and e as they are),
-- giving up on anything the C decoder would refuse.
local function readCode(code, f, into, names, subs, depthPlus)
  if f.type == 'message' then
    code[#code + 1] = format('do local s, se = rlen(p, i, e) if s == nil then return nil end'
      .. ' %s = S[%d][1](p, s, se, depth + %d) if %s == nil then return nil end i = se end',
      into, slot(subs, f.sub), depthPlus, into)
    return
  end
  local reader = f.type
  if dopt.int64 ~= 'number' and readers[reader .. '_s'] then
    reader = reader .. (dopt.int64 == 'hex' and '_h' or '_s')
  end
  code[#code + 1] = format('%s, i = r_%s(p, i, e) if %s == nil then return nil end', into, reader, into)
  if f.type == 'enum' and dopt.enum then
    code[#code + 1] = format('do local n = N[%d][%s] if n ~= nil then %s = n end end', slot(names, f.names), into, into)
  end
end

-- The code that pushes the zero of a map's key or value into `into` when the entry lacks it.
local function zeroCode(code, f, into, names, subs)
  if f.type == 'message' then
    code[#code + 1] = format('%s = S[%d][1](p, 0, 0, depth + 1) if %s == nil then return nil end', into,
      slot(subs, f.sub), into)
  elseif f.type == 'string' or f.type == 'bytes' then
    code[#code + 1] = into .. " = ''"
  elseif f.type == 'bool' then
    code[#code + 1] = into .. ' = false'
  elseif f.type == 'enum' and dopt.enum then
    code[#code + 1] = format('%s = N[%d][0] or 0', into, slot(names, f.names))
  else
    code[#code + 1] = into .. ' = 0'
  end
end

-- Decoders are made of loop-free code and of small functions that each hold one loop (the elements of
-- a packed field, the occurrences of a repeated field or a map, the loop over the tags of the general
-- decoder). LuaJIT gives up a trace that comes to a loop it has not compiled yet, and after a few such
-- tries it never compiles the code around it again: a loop that a message takes once (a list of one
-- element) never compiles on its own. So each loop is run on made-up data when the decoder is made,
-- until LuaJIT has compiled it; traces through the decoders then link to the compiled loops whatever
-- the data and the order in which they became hot.

-- Emits the code that reads one occurrence of field f (the k-th) at the tag `tag` for the general
-- decoder's loop over the tags, for its wire type w.
local function occurrenceCode(code, f, k, w, names, subs)
  local v, n = 'v' .. k, 'n' .. k
  if f.map then
    code[#code + 1] = format('do local s, se = rlen(p, i, e) if s == nil then return nil end'
      .. ' if %s == nil then %s = {} end local k, x = L[%d](p, s, se, depth) if k == nil then return nil end'
      .. ' %s[k] = x i = se end', v, v, k * 4 + 3, v)
  elseif f.repeated and w == 2 and f.type ~= 'string' and f.type ~= 'bytes' and f.type ~= 'message' then
    code[#code + 1] = format('do local s, se = rlen(p, i, e) if s == nil then return nil end'
      .. ' %s, %s = L[%d](p, s, se, %s, %s) if %s == nil then return nil end i = se end', v, n, k * 4, v, n, v)
  elseif f.repeated then
    readCode(code, f, 'x', names, subs, 1)
    code[#code + 1] = format('if %s == nil then %s = tnew(8, 0) %s = 0 end %s = %s + 1 %s[%s] = x', v, v, n, n, n, v, n)
  else
    readCode(code, f, v, names, subs, 1)
  end
end

-- The test that the bytes of `tag` (a field's tag as encoders write it) are at p[i].
local function tagTest(tag)
  local bytes = {}
  while tag >= 128 do
    bytes[#bytes + 1] = tag % 128 + 128
    tag = floor(tag / 128)
  end
  bytes[#bytes + 1] = tag
  local parts = {format('i + %d < e', #bytes - 1)}
  for j, b in ipairs(bytes) do parts[#parts + 1] = format('p[i + %d] == %d', j - 1, b) end
  return concat(parts, ' and '), #bytes, bytes
end

-- The form encoders write field f in: its wire type (2 when packed or a map) and whether it is packed.
local function writtenForm(f)
  local packed = f.repeated and not f.map and f.packed and wires[f.type] ~= 2
  return (f.map or packed) and 2 or wires[f.type], packed
end

-- Emits the functions holding the loops of field f (the k-th), as L[4k] to L[4k + 3], and adds to
-- `warm` those to warm up on the data of their first call: {function index, kind}.
--   L[4k](p, i, e, list, n) -> list, n: the elements of one packed run, p[i] to p[e - 1];
--   L[4k + 1](p, i, e, depth, list, n) -> list, n, i: the occurrences in a row, as encoders write them;
--   L[4k + 2](p, i, e, depth, map) -> map, i: map entries in a row;
--   L[4k + 3](p, i, e, depth) -> key, value: one map entry, key before value, else nil.
local function loopCode(code, f, k, names, subs, warm)
  local w, packed = writtenForm(f)
  local test, width = tagTest(f.number * 8 + w)
  if f.map then
    local key, value = f.key, f.value
    local kt, vt = key.number * 8 + wires[key.type], value.number * 8 + wires[value.type]
    code[#code + 1] = format('L[%d] = function(p, i, e, depth) local k, x', k * 4 + 3)
    code[#code + 1] = format('if i < e and p[i] == %d then i = i + 1', kt)
    readCode(code, key, 'k', names, subs, 1)
    code[#code + 1] = format('end if i < e and p[i] == %d then i = i + 1', vt)
    readCode(code, value, 'x', names, subs, 2)
    code[#code + 1] = 'end if i ~= e then return nil end if k == nil then'
    zeroCode(code, key, 'k', names, subs)
    code[#code + 1] = 'end if x == nil then'
    zeroCode(code, value, 'x', names, subs)
    code[#code + 1] = 'end return k, x end'
    code[#code + 1] = format('L[%d] = function(p, i, e, depth, map) if map == nil then map = {} end', k * 4 + 2)
    code[#code + 1] = format('for _ = i, e do if not (%s) then break end i = i + %d', test, width)
    code[#code + 1] = format('local s, se = rlen(p, i, e) if s == nil then return nil end'
      .. ' local k, x = L[%d](p, s, se, depth) if k == nil then return nil end map[k] = x i = se end'
      .. ' return map, i end', k * 4 + 3)
    warm[#warm + 1] = {k * 4 + 2, 'map'}
    return
  end
  if wires[f.type] ~= 2 then  -- packable: the packed form comes in either case
    local elem = widths[wires[f.type]]
    local sized = elem and format('floor((e - i) / %d)', elem) or '(e - i < 64 and e - i or 64)'
    code[#code + 1] = format('L[%d] = function(p, i, e, list, n) local x', k * 4)
    code[#code + 1] = format('if list == nil then list = tnew(%s, 0) n = 0 end', sized)
    code[#code + 1] = 'for _ = i, e do if i >= e then break end'
    readCode(code, f, 'x', names, subs, 1)
    code[#code + 1] = 'n = n + 1 list[n] = x end return list, n end'
    warm[#warm + 1] = {k * 4, 'packed'}
  end
  if not packed then
    code[#code + 1] = format('L[%d] = function(p, i, e, depth, list, n) local x'
      .. ' if list == nil then list = tnew(8, 0) n = 0 end', k * 4 + 1)
    code[#code + 1] = format('for _ = i, e do if not (%s) then break end i = i + %d', test, width)
    readCode(code, f, 'x', names, subs, 1)
    code[#code + 1] = 'n = n + 1 list[n] = x end return list, n, i end'
    warm[#warm + 1] = {k * 4 + 1, 'occurrences'}
  end
end

-- Emits the ordered decoder's reading of each field in number order, in the form encoders write it,
-- where it is expected; whatever else comes (fields out of order, in other forms, unknown ones) leaves
-- the message to the general decoder.
local function orderedCode(code, fields, names, subs, oneofs)
  for k, f in ipairs(fields) do
    local w, packed = writtenForm(f)
    local test, width = tagTest(f.number * 8 + w)
    local v, n = 'v' .. k, 'n' .. k
    if f.map then
      code[#code + 1] = format('if %s then %s, i = L[%d](p, i, e, depth, %s) if %s == nil then return nil end',
        test, v, k * 4 + 2, v, v)
    elseif packed then
      code[#code + 1] = format('if %s then i = i + %d', test, width)
      code[#code + 1] = format('do local s, se = rlen(p, i, e) if s == nil then return nil end'
        .. ' %s, %s = L[%d](p, s, se, %s, %s) if %s == nil then return nil end i = se end', v, n, k * 4, v, n, v)
    elseif f.repeated then
      code[#code + 1] = format('if %s then %s, %s, i = L[%d](p, i, e, depth, %s, %s) if %s == nil then return nil end',
        test, v, n, k * 4 + 1, v, n, v)
    else
      code[#code + 1] = format('if %s then i = i + %d', test, width)
      readCode(code, f, v, names, subs, 1)
      if f.oneof then code[#code + 1] = format('%s = %q', oneofs[f.oneof], f.name) end
    end
    code[#code + 1] = 'end'
  end
end

-- Emits the end of a decoder given a table to decode into (`into`), with the values of the fields in
-- v1, v2, ...: the fields read are set in it, a repeated field or a map adding to the table it holds
-- there (a new one when it holds none); the fields not read get their defaults, overwriting what the
-- table holds, and the arrays and maps absent from both are empty ones, as the C decoder leaves them.
local function intoCode(code, info, oneofs, defaulting)
  code[#code + 1] = 'if into ~= nil then'
  if defaulting == 'meta' then
    code[#code + 1] = 'D = defaults() if D.__index == nil then D.__index = D end setmetatable(into, D)'
  end
  for k, f in ipairs(info.fields) do
    local v, name = 'v' .. k, format('%q', f.name)
    if f.repeated then
      local which = f.map and 1 or 2
      code[#code + 1] = format('if %s ~= nil then x = rawget(into, %s) if type(x) == "table" then', v, name)
      if f.map then
        code[#code + 1] = format('mergeInto(x, %s)', v)
      else
        code[#code + 1] = format('appendTo(x, %s, n%d)', v, k)
      end
      code[#code + 1] = format('else if CT[%d] ~= nil then setmetatable(%s, CT[%d]) end rawset(into, %s, %s) end',
        which, v, which, name, v)
      if dopt.array or defaulting ~= 'none' then
        code[#code + 1] = format('elseif rawget(into, %s) == nil then x = tnew(0, 0)'
          .. ' if CT[%d] ~= nil then setmetatable(x, CT[%d]) end rawset(into, %s, x)', name, which, which, name)
      end
      code[#code + 1] = 'end'
    else
      code[#code + 1] = format('if %s ~= nil then rawset(into, %s, %s)', v, name, v)
      if f.type ~= 'message' and defaulting == 'copy' then
        -- (past the 63rd field the C decoder no longer tells the fields read apart: it looks in the table)
        code[#code + 1] = format('else%s if D == nil then D = defaults() end x = D[%s]'
          .. ' if x ~= nil then rawset(into, %s, x) end',
          k > 63 and format(' if rawget(into, %s) == nil then', name) or '', name, name)
        if k > 63 then code[#code + 1] = 'end' end
      end
      code[#code + 1] = 'end'
    end
  end
  for _, oneof in ipairs(oneofs) do
    code[#code + 1] = format('if %s ~= nil then rawset(into, %q, %s) end', oneofs[oneof], oneof, oneofs[oneof])
  end
  code[#code + 1] = 'return into end'
end

-- Emits the end of a decoder, with the values of the fields in v1, v2, ...: the defaults of absent
-- fields and the table.
local function finishCode(code, info, oneofs)
  local fields = info.fields
  -- With default values (proto3's, unless an option says otherwise) a message has the defaults of the
  -- fields it lacks, copied or through its metatable, and empty arrays and maps.
  local defaulting = dopt.defaults
  if defaulting == 'auto' then defaulting = info.proto3 and 'copy' or 'none' end
  intoCode(code, info, oneofs, defaulting)
  for k, f in ipairs(fields) do
    if f.repeated then
      if dopt.array or defaulting ~= 'none' then
        code[#code + 1] = format('if v%d == nil then v%d = tnew(0, 0) end', k, k)
      end
    elseif f.type ~= 'message' and defaulting == 'copy' then
      code[#code + 1] = format('if v%d == nil then if D == nil then D = defaults() end v%d = D[%q] end', k, k, f.name)
    end
  end
  for k, f in ipairs(fields) do
    if f.repeated then
      local which = f.map and 1 or 2
      code[#code + 1] = format('if v%d ~= nil and CT[%d] ~= nil then setmetatable(v%d, CT[%d]) end', k, which, k, which)
    end
  end
  local entries = {}
  for k, f in ipairs(fields) do entries[#entries + 1] = format('[%q] = v%d', f.name, k) end
  for _, oneof in ipairs(oneofs) do entries[#entries + 1] = format('[%q] = %s', oneof, oneofs[oneof]) end
  if defaulting == 'meta' then  -- the table of defaults is the metatable, its own __index
    code[#code + 1] = 'local t = {' .. concat(entries, ', ') .. '}'
    code[#code + 1] = 'D = defaults() if D.__index == nil then D.__index = D end return setmetatable(t, D) end'
  else
    code[#code + 1] = 'return {' .. concat(entries, ', ') .. '} end'
  end
end

-- The bytecode numbers of FORL and of its blacklisted form IFORL, read off a function with one loop
-- (in LuaJIT's numbering FORI, JFORI, FORL, IFORL, JFORL follow each other); nil without jit.util.
local FORL, IFORL
local utilLoaded, jitUtil = pcall(require, 'jit.util')
local funcbc = utilLoaded and type(jitUtil) == 'table' and jitUtil.funcbc or nil
if funcbc then
  local function probe(n) for _ = 1, n do end end
  local last
  for pc = 0, 64 do
    local ins = funcbc(probe, pc)
    if ins == nil then break end
    local op = ins % 256
    if last and op == last + 2 then FORL, IFORL = op, op + 1 break end
    last = op
  end
  if not FORL then funcbc = nil end
end
-- Whether LuaJIT has made a trace of every loop of `fn` (or given up on one for good).
local function loopsCompiled(fn)
  for pc = 0, 100000 do
    local ins = funcbc(fn, pc)
    if ins == nil then return true end
    local op = ins % 256
    if op == FORL then return false end
    if op == IFORL then return true end  -- given up: warming it up more would not help
  end
  return true
end
-- Loops to warm up: {fn, data (a string), extra arguments}, each run on its data until LuaJIT has
-- compiled it (a few calls). The data is made of the bytes the loop read on its first call, repeated
-- so that the loop goes round often enough; the traces are then those of real messages.
local pendingWarm, pending = {}, 0
local WARM_ROUNDS = 32
local function queueWarm(fn, bytes, count, extra)
  if count < 1 or #bytes == 0 then return end
  local times = math.ceil(WARM_ROUNDS / count)
  if #bytes * times > 65536 then times = math.max(floor(65536 / #bytes), 1) end
  if count * times < 2 then return end
  pendingWarm[#pendingWarm + 1] = {fn, string.rep(bytes, times), extra}
  pending = #pendingWarm
end
function warmUp()
  local jobs = pendingWarm
  pendingWarm, pending = {}, 0
  if not funcbc or not jitOn() then return end
  for _, job in ipairs(jobs) do
    local fn, data, extra = job[1], job[2], job[3]
    local p = cast(u8p, data)
    for _ = 1, 200 do
      if loopsCompiled(fn) then break end
      pcall(fn, p, 0, #data, unpack(extra))
    end
  end
end
-- Makes L[index] (see loopCode for its kind) take a copy of what it reads on its first call for the
-- warm-up, then replace itself by the loop.
local function capturing(L, index, kind)
  local loop = L[index]
  if kind == 'packed' then  -- (p, i, e, list, n) -> list, n
    L[index] = function(p, i, e, list, n)
      L[index] = loop
      local n0 = n or 0
      list, n = loop(p, i, e, list, n)
      if list ~= nil then queueWarm(loop, fstring(p + i, e - i), n - n0, {}) end
      return list, n
    end
  elseif kind == 'occurrences' then  -- (p, i, e, depth, list, n) -> list, n, i
    L[index] = function(p, i, e, depth, list, n)
      L[index] = loop
      local n0 = n or 0
      local j
      list, n, j = loop(p, i, e, depth, list, n)
      if list ~= nil then queueWarm(loop, fstring(p + i, j - i), n - n0, {0}) end
      return list, n, j
    end
  else  -- a map: (p, i, e, depth, map) -> map, i
    L[index] = function(p, i, e, depth, map)
      L[index] = loop
      local j
      map, j = loop(p, i, e, depth, map)
      if map ~= nil then queueWarm(loop, fstring(p + i, j - i), 1, {0}) end
      return map, j
    end
  end
end

local function generateDecoder(info)
  local fields = info.fields
  if #fields > 80 then return nil end  -- more locals than a Lua function may have
  local code, names, subs, known, warm = {}, {}, {}, {}, {}
  local synthetic  -- an unknown field, which the general decoder's loop is warmed up on
  local locals = {'x', 'D'}
  local oneofs = {}  -- oneof name -> the local holding the name of the field of it read last
  local top = 0
  for k, f in ipairs(fields) do
    if not (wires[f.type] and (not f.map or wires[f.key.type] and wires[f.value.type])) then return nil end
    known[f.number] = true
    if f.number > top then top = f.number end
    locals[#locals + 1] = 'v' .. k
    if f.repeated and not f.map then locals[#locals + 1] = 'n' .. k end
    if f.oneof and not oneofs[f.oneof] then
      oneofs[#oneofs + 1] = f.oneof
      oneofs[f.oneof] = 'o' .. #oneofs
      locals[#locals + 1] = oneofs[f.oneof]
    end
  end
  if #locals > 180 then return nil end  -- more locals than a Lua function may have
  code[#code + 1] = 'local L = {}'
  for k, f in ipairs(fields) do
    if f.repeated then loopCode(code, f, k, names, subs, warm) end
  end
  -- The general decoder: one loop over the tags, which find their field through a tree of comparisons.
  code[#code + 1] = 'L[1] = function(p, i, e, depth, into)'
  code[#code + 1] = 'if depth > 90 then return nil end'
  code[#code + 1] = 'local ' .. concat(locals, ', ')
  code[#code + 1] = 'local tag tag, i = rtag(p, i, e) if tag == nil then return nil end'
  local nextTag = 'tag, i = rtag(p, i, e) if tag == nil then return nil end'
  -- The forms each field comes in, {tag, wire}: a packable repeated field comes packed or not.
  local forms = {}
  for k, f in ipairs(fields) do
    local w = f.map and 2 or wires[f.type]
    if f.repeated and not f.map and w ~= 2 then
      forms[k] = {{f.number * 8 + 2, 2}, {f.number * 8 + w, w}}
    else
      forms[k] = {{f.number * 8 + w, w}}
    end
  end
  local all = {}
  for k, f in ipairs(fields) do
    for _, form in ipairs(forms[k]) do all[#all + 1] = {tag = form[1], wire = form[2], k = k, f = f} end
  end
  table.sort(all, function(a, b) return a.tag < b.tag end)
  local function dispatch(lo, hi)
    if hi - lo < 3 then
      for j = lo, hi do
        local form = all[j]
        code[#code + 1] = format('if tag == %d then', form.tag)
        occurrenceCode(code, form.f, form.k, form.wire, names, subs)
        if form.f.oneof then code[#code + 1] = format('%s = %q', oneofs[form.f.oneof], form.f.name) end
        code[#code + 1] = 'goto next end'
      end
      return
    end
    local mid = floor((lo + hi + 1) / 2)
    code[#code + 1] = format('if tag < %d then', all[mid].tag)
    dispatch(lo, mid - 1)
    code[#code + 1] = 'else'
    dispatch(mid, hi)
    code[#code + 1] = 'end'
  end
  code[#code + 1] = 'for _ = i, e do if tag == 0 then break end'
  if #all > 0 then dispatch(1, #all) end
  code[#code + 1] = 'do local w = tag % 8 if K[(tag - w) / 8] then return nil end'
    .. ' i = skip(p, i, e, w) if i == nil then return nil end end'
  code[#code + 1] = '::next:: ' .. nextTag .. ' end'
  code[#code + 1] = 'if tag ~= 0 then return nil end'
  finishCode(code, info, oneofs)
  -- Its loop runs on fields unknown to the type (a zero varint each).
  if top < 536870911 then
    local unit = tagBytes(top + 1, 0)
    unit[#unit + 1] = 0
    local data = {}
    for _, b in ipairs(unit) do data[#data + 1] = string.char(b) end
    synthetic = concat(data)
  end
  -- The ordered decoder, the one called: no loop of its own.
  code[#code + 1] = 'L[2] = function(p, i, e, depth, into)'
  code[#code + 1] = 'if depth > 90 then return nil end'
  code[#code + 1] = 'local start = i'
  code[#code + 1] = 'local ' .. concat(locals, ', ')
  orderedCode(code, fields, names, subs, oneofs)
  code[#code + 1] = 'if i ~= e then return L[1](p, start, e, depth, into) end'
  finishCode(code, info, oneofs)
  code[#code + 1] = 'return L'
  local head = {'local H = ...', 'local N, S, K, CT, defaults = H.names, H.subs, H.known, H.containers, H.defaults'}
  for name in pairs(dhelpers) do head[#head + 1] = format('local %s = H.%s', name, name) end
  local source = concat(head, '\n') .. '\n' .. concat(code, '\n')
  local chunk = loadstring(source, '=pb.decode(' .. info.name .. ')')
  if not chunk then return nil end
  local cache, full = current.defaults, info.name
  local function defaults()
    local d = cache[full]
    if d == nil then
      d = c_defaults(full)
      cache[full] = d
    end
    return d
  end
  local env = {names = {unpack(names)}, subs = {}, known = known, containers = current.containers, defaults = defaults}
  setmetatable(env, {__index = dhelpers})
  if not linkSubs(env, {unpack(subs)}, buildDecoder) then return nil end
  local L = chunk(env)
  if synthetic then queueWarm(L[1], synthetic, 1, {0}) end
  for _, job in ipairs(warm) do capturing(L, job[1], job[2]) end
  return L[2]
end

buildDecoder = builder(function() return decoders().byType end, generateDecoder)

local decodeEnabled = true  -- off while an option the decoders do not follow is on

-- Slices and buffers are read in place, through their userdata: the data pointer and the view's read
-- position and end of a slice, the data pointer and size of a buffer, where `views` says they are.
local views = c_views()
local charpp, sizep = ffi.typeof('const uint8_t**'), ffi.typeof('size_t*')
local function at(ud, offset, ct) return cast(ct, cast(u8p, ud) + offset)[0] end
local function view(data)
  local mt = getmetatable(data)
  if mt == nil then return nil end
  if mt ~= views.slice and mt ~= views.buffer then views = c_views() end  -- a kind made since
  if mt == views.slice then
    local pos = tonumber(at(data, views.slicePos, sizep))
    return at(data, views.sliceData, charpp) + pos, tonumber(at(data, views.sliceEnd, sizep)) - pos
  elseif mt == views.buffer then
    return at(data, views.bufferData, charpp), tonumber(at(data, views.bufferSize, sizep))
  end
  return nil
end

function M.decode(name, data, into)
  if decodeEnabled and type(name) == 'string' and current then
    local p, n
    local kind = type(data)
    if kind == 'string' then
      p, n = cast(u8p, data), #data
    elseif kind == 'userdata' then
      p, n = view(data)
    end
    if p ~= nil then
      local box = byName(decoders().byName, buildDecoder, name)
      if box then
        local t = box[1](p, 0, n, 0, type(into) == 'table' and into or nil)
        if pending > 0 then warmUp() end
        if t ~= nil then return t end
      end
    end
  end
  return c_decode(name, data, into)
end

-- What changes the types, the state or the options drops the encoders and decoders made so far.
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
-- The decode options the decoders follow, each as the setting it makes; the others (hooks, empty
-- messages for absent ones) leave decoding to the C decoder while they are on.
local followed = {
  enum_as_name = {'enum', true}, enum_as_value = {'enum', false},
  int64_as_number = {'int64', 'number'}, int64_as_string = {'int64', 'string'}, int64_as_hexstring = {'int64', 'hex'},
  auto_default_values = {'defaults', 'auto'}, no_default_values = {'defaults', 'none'},
  use_default_values = {'defaults', 'copy'}, use_default_metatable = {'defaults', 'meta'},
  decode_default_array = {'array', true}, no_decode_default_array = {'array', false},
}
local notFollowed = {enable_hooks = 'disable_hooks', decode_default_message = 'no_decode_default_message'}
local decodeSlow = {}
wrap('option', function(option)
  local setting = followed[option]
  if setting then
    dopt[setting[1]] = setting[2]
    variant = variantOf(dopt)
  end
  local undo = notFollowed[option]
  if undo then decodeSlow[undo] = true else decodeSlow[option] = nil end
  decodeEnabled = next(decodeSlow) == nil
end)
-- A table of defaults set anew replaces the one the decoders copy from; so do the metatables of maps and
-- arrays.
wrap('defaults', function(...)
  if select('#', ...) >= 2 and current then
    for name in pairs(current.defaults) do current.defaults[name] = nil end
    reset()
  end
end)
reset()
C.reset = reset  -- for a change of the state in use that none of the wrapped functions makes
