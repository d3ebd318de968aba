-- A small Lua half for protobuf.c, the way scripts drive it: register compiled schemas, encode
-- tables through writers chosen by each field's type code, decode into tables whose nested messages
-- are decoded when first touched, defaults through readers of an empty message, enum ids, type
-- checks, and field patterns (pack / unpack).
local c = require("protobuf.c")

local M = {}

local P = c._env_new()
M.env = P
M.GC = c._gc(P)

local INT, REAL, BOOL, ENUM, STRING, MESSAGE, FIXED64, FIXED32, BYTES, INT64, UINT = 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11
local REPEATED = 128

function M.lasterror()
    return c._last_error(P)
end

function M.register(buffer)
    c._env_register(P, buffer)
end

function M.register_file(path)
    local file = assert(io.open(path, "rb"))
    local buffer = file:read("*a")
    file:close()
    c._env_register(P, buffer)
end

function M.enum_id(enum_type, name)
    return c._env_enum_id(P, enum_type, name)
end

function M.check(typename, field)
    if field == nil then
        return c._env_type(P, typename)
    end
    return c._env_type(P, typename, field) ~= 0
end

---------------- encode ----------------

local function write_bool(w, k, v)
    c._wmessage_integer(w, k, v and 1 or 0)
end

local scalar_writers = {
    [INT] = c._wmessage_integer, [REAL] = c._wmessage_real, [BOOL] = write_bool, [ENUM] = c._wmessage_string,
    [STRING] = c._wmessage_string, [FIXED64] = c._wmessage_int64, [FIXED32] = c._wmessage_integer,
    [BYTES] = c._wmessage_string, [INT64] = c._wmessage_int64, [UINT] = c._wmessage_int64,
}

local encode_message

local function writer_for(code, subtype)
    local base = code >= REPEATED and code - REPEATED or code
    local write
    if base == MESSAGE then
        write = function(w, k, v)
            encode_message(c._wmessage_message(w, k), subtype, v)
        end
    else
        write = assert(scalar_writers[base], code)
    end
    if code < REPEATED then
        return write
    end
    return function(w, k, list)
        for _, v in ipairs(list) do
            write(w, k, v)
        end
    end
end

local writers = setmetatable({}, {
    __index = function(cache, typename)
        local fields = setmetatable({}, {
            __index = function(known, key)
                local code, subtype = c._env_type(P, typename, key)
                if code == 0 then
                    error("the message " .. typename .. " has no field " .. tostring(key), 0)
                end
                local write = writer_for(code, subtype)
                known[key] = write
                return write
            end,
        })
        cache[typename] = fields
        return fields
    end,
})

function encode_message(w, typename, tbl)
    local fields = writers[typename]
    for k, v in pairs(tbl) do
        fields[k](w, k, v)
    end
end

function M.encode(typename, tbl, func, ...)
    local w = c._wmessage_new(P, typename)
    assert(w, typename)
    local ok, err = pcall(encode_message, w, typename, tbl)
    if not ok then
        c._wmessage_delete(w)
        error(err, 0)
    end
    local result
    if func then
        local buffer, length = c._wmessage_buffer(w)
        result = func(buffer, length, ...)
    else
        result = c._wmessage_buffer_string(w)
    end
    c._wmessage_delete(w)
    return result
end

---------------- defaults (readers of an empty message) ----------------

local reader_meta = {}

local function read_one(obj, key, index, base, subtype, parent)
    if base == REAL then
        return c._rmessage_real(obj, key, index)
    elseif base == BOOL then
        return c._rmessage_integer(obj, key, index) ~= 0
    elseif base == ENUM or base == STRING or base == BYTES then
        return c._rmessage_string(obj, key, index)
    elseif base == MESSAGE then
        local nested = c._rmessage_message(obj, key, index)
        return nested and setmetatable({ _CObj = nested, _CType = subtype, _Parent = parent }, reader_meta)
    end
    return c._rmessage_integer(obj, key, index)
end

function reader_meta.__index(self, key)
    local code, subtype = c._env_type(P, rawget(self, "_CType"), key)
    if code == 0 then
        return nil
    end
    local obj = rawget(self, "_CObj")
    local value
    if code >= REPEATED then
        value = {}
        for i = 0, c._rmessage_size(obj, key) - 1 do
            value[i + 1] = read_one(obj, key, i, code - REPEATED, subtype, self)
        end
    else
        value = read_one(obj, key, 0, code, subtype, self)
    end
    rawset(self, key, value)
    return value
end

local default_cache = {}

local function default_meta(typename)
    local meta = default_cache[typename]
    if meta then
        return meta
    end
    local empty = assert(c._rmessage_new(P, typename, ""), typename)
    c._add_rmessage(M.GC, empty)
    local defaults = setmetatable({ _CObj = empty, _CType = typename }, reader_meta)
    meta = {
        __index = function(tbl, key)
            local value = defaults[key]
            if type(value) ~= "table" then
                return value
            end
            value = setmetatable({}, { __index = value })
            rawset(tbl, key, value)
            return value
        end,
    }
    default_cache[typename] = meta
    return meta
end

---------------- decode ----------------

local lazy_meta = {}

local function lazy(typename, buffer)
    return setmetatable({ typename, buffer }, lazy_meta)
end

local function expand(tbl)
    local typename, buffer = rawget(tbl, 1), rawget(tbl, 2)
    setmetatable(tbl, nil)
    tbl[1], tbl[2] = nil, nil
    assert(c._decode(P, lazy, tbl, typename, buffer), typename)
    setmetatable(tbl, default_meta(typename))
end

function lazy_meta.__index(tbl, key)
    expand(tbl)
    return tbl[key]
end

function M.decode(typename, buffer, length)
    local result = {}
    if c._decode(P, lazy, result, typename, buffer, length) then
        return setmetatable(result, default_meta(typename))
    end
    return false, c._last_error(P)
end

-- Decodes every nested message that is still waiting, so that pairs sees all fields.
function M.extract(tbl)
    if getmetatable(tbl) == lazy_meta then
        expand(tbl)
    end
    for _, v in pairs(tbl) do
        if type(v) == "table" then
            M.extract(v)
        end
    end
    return tbl
end

function M.default(typename, tbl)
    for k, v in pairs(tbl) do
        if type(v) == "table" then
            local code, subtype = c._env_type(P, typename, k)
            if code == MESSAGE then
                M.default(subtype, v)
            elseif code == MESSAGE + REPEATED then
                for _, element in ipairs(v) do
                    M.default(subtype, element)
                end
            end
        end
    end
    return setmetatable(tbl, default_meta(typename))
end

---------------- patterns ----------------

local pattern_letters = { [REAL] = "r", [BOOL] = "b", [STRING] = "s", [ENUM] = "s", [BYTES] = "s", [MESSAGE] = "m" }

local patterns = setmetatable({}, {
    __index = function(cache, pattern)
        local words = pattern:gmatch("[^ ]+")
        local typename = words()
        local cpattern, format = {}, {}
        for field in words do
            local code = c._env_type(P, typename, field)
            assert(code ~= 0, field)
            local letter = pattern_letters[code % REPEATED] or "i"
            cpattern[#cpattern + 1] = field .. " %" .. letter
            format[#format + 1] = code >= REPEATED and letter:upper() or letter
        end
        local cobj = assert(c._pattern_new(P, typename, "@" .. table.concat(cpattern, " ")), pattern)
        c._add_pattern(M.GC, cobj)
        local entry = { CObj = cobj, format = table.concat(format) }
        entry.size = c._pattern_size(entry.format)
        cache[pattern] = entry
        return entry
    end,
})

function M.pack(pattern, ...)
    local pat = patterns[pattern]
    return c._pattern_pack(pat.CObj, pat.format, pat.size, ...)
end

function M.unpack(pattern, buffer, length)
    local pat = patterns[pattern]
    return c._pattern_unpack(pat.CObj, pat.format, pat.size, buffer, length)
end

M.codes = {
    INT = INT, REAL = REAL, BOOL = BOOL, ENUM = ENUM, STRING = STRING, MESSAGE = MESSAGE, FIXED64 = FIXED64,
    FIXED32 = FIXED32, BYTES = BYTES, INT64 = INT64, UINT = UINT, REPEATED = REPEATED,
}

return M
