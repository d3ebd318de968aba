-- Helpers for the sproto.core tests: a writer of binary schemas (the `.group` message that a schema
-- parser produces), written straight from the wire format so that it shares no code with the module,
-- and hex, comparison and random-value helpers.
local floor = math.floor
local concat = table.concat

local support = {}

local function u16(n)
    return string.char(n % 256, floor(n / 256) % 256)
end

local function u32(n)
    return string.char(n % 256, floor(n / 256) % 256, floor(n / 65536) % 256, floor(n / 16777216) % 256)
end

-- A struct from fields in ascending tag order, each { tag = n } with one of int, bool or data.
local function struct(fields)
    local entries, data = {}, {}
    local last = -1
    for _, f in ipairs(fields) do
        local gap = f.tag - last - 1
        if gap > 0 then entries[#entries + 1] = u16(gap * 2 - 1) end
        if f.int and f.int >= 0 and f.int <= 0x7ffe then
            entries[#entries + 1] = u16((f.int + 1) * 2)
        elseif f.int then
            entries[#entries + 1] = u16(0)
            data[#data + 1] = u32(4) .. u32(f.int % 4294967296)
        elseif f.bool ~= nil then
            entries[#entries + 1] = u16(f.bool and 4 or 2)
        else
            entries[#entries + 1] = u16(0)
            data[#data + 1] = u32(#f.data) .. f.data
        end
        last = f.tag
    end
    return u16(#entries) .. concat(entries) .. concat(data)
end

local function array(items)
    local out = {}
    for i, item in ipairs(items) do out[i] = u32(#item) .. item end
    return concat(out)
end

local buildin = { integer = 0, boolean = 1, string = 2, binary = 2, double = 3 }

-- The binary schema of `types` ({ name = ..., fields = { { name, tag, type, array, key, map, decimal,
-- extra } } }) and `protocols` ({ name, tag, request, response, confirm }). Types are stored by
-- name; `type` is a built-in name or a type's name; `decimal` gives the scale (2 writes 100);
-- `extra` writes the raw number of the field's type slot; `map` marks a keyed array that reads as
-- key -> the struct's other field.
function support.schema(types, protocols)
    local sorted = {}
    for i, t in ipairs(types) do sorted[i] = t end
    table.sort(sorted, function(a, b) return a.name < b.name end)
    local index, byName = {}, {}
    for i, t in ipairs(sorted) do
        index[t.name] = i - 1
        byName[t.name] = t
    end
    local encodedTypes = {}
    for i, t in ipairs(sorted) do
        local fields = {}
        for j, f in ipairs(t.fields) do
            local record = { { tag = 0, data = f.name } }
            local extra = f.extra
            if f.decimal then extra = 10 ^ f.decimal end
            if f.type == "binary" then extra = 1 end
            if buildin[f.type] then
                record[#record + 1] = { tag = 1, int = buildin[f.type] }
            else
                extra = assert(index[f.type], "no type " .. tostring(f.type))
            end
            if extra then record[#record + 1] = { tag = 2, int = extra } end
            record[#record + 1] = { tag = 3, int = f.tag }
            if f.array then record[#record + 1] = { tag = 4, bool = true } end
            if f.key then
                local keyTag
                for _, sub in ipairs(byName[f.type].fields) do
                    if sub.name == f.key then keyTag = sub.tag end
                end
                record[#record + 1] = { tag = 5, int = assert(keyTag, "no key " .. f.key) }
                if f.map then record[#record + 1] = { tag = 6, bool = true } end
            end
            fields[j] = struct(record)
        end
        encodedTypes[i] = struct({ { tag = 0, data = t.name }, { tag = 1, data = array(fields) } })
    end
    local group = { { tag = 0, data = array(encodedTypes) } }
    if protocols and #protocols > 0 then
        local encoded = {}
        for i, p in ipairs(protocols) do
            local record = { { tag = 0, data = p.name }, { tag = 1, int = p.tag } }
            if p.request then record[#record + 1] = { tag = 2, int = assert(index[p.request]) } end
            if p.response then record[#record + 1] = { tag = 3, int = assert(index[p.response]) } end
            if p.confirm then record[#record + 1] = { tag = 4, bool = true } end
            encoded[i] = struct(record)
        end
        group[2] = { tag = 1, data = array(encoded) }
    end
    return struct(group)
end

function support.hex(s)
    local out = {}
    for i = 1, #s do out[i] = string.format("%02X", s:byte(i)) end
    return concat(out, " ")
end

function support.unhex(text)
    return (text:gsub("%s", ""):gsub("%x%x", function(h) return string.char(tonumber(h, 16)) end))
end

-- Whether two values are equal, tables compared by content; the path of the first difference when not.
function support.same(a, b, path)
    path = path or "value"
    if type(a) ~= "table" or type(b) ~= "table" then
        if a == b then return true end
        return false, path .. ": " .. tostring(a) .. " ~= " .. tostring(b)
    end
    for k, v in pairs(a) do
        local ok, where = support.same(v, b[k], path .. "." .. tostring(k))
        if not ok then return false, where end
    end
    for k in pairs(b) do
        if a[k] == nil then return false, path .. "." .. tostring(k) .. " is extra" end
    end
    return true
end

-- Random values from a seeded generator.
function support.randomInteger()
    local pick = math.random(4)
    if pick == 1 then return math.random(0, 0x7ffe) end
    if pick == 2 then return math.random(-0x7fffffff, 0x7fffffff) end
    if pick == 3 then
        local sign = math.random(2) * 2 - 3
        return (math.random(0, 2 ^ 21) * 2 ^ 32 + math.random(0, 2 ^ 32 - 1)) * sign
    end
    return ({ 0, -1, 0x7ffe, 0x7fff, 2 ^ 31 - 1, -2 ^ 31, 2 ^ 31, 2 ^ 53 })[math.random(8)]
end

function support.randomBytes(maxLength)
    local out = {}
    for i = 1, math.random(0, maxLength) do out[i] = string.char(math.random(0, 255)) end
    return concat(out)
end

return support
