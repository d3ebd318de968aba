-- Helpers of the protobuf.c tests: deep comparison of decoded tables and a seeded generator of
-- messages of thistle.test.Everything with every field kind, nested and repeated fields.
local protobuf = require("protobuf")

local S = {}

-- Whether two tables hold the same fields (raw fields only: defaults are not fields); nested
-- messages still waiting to be decoded are decoded first. Returns false and a path when not.
function S.same(a, b, path)
    path = path or "message"
    if type(a) == "table" and type(b) == "table" then
        protobuf.extract(a)
        protobuf.extract(b)
        for k, v in pairs(a) do
            local ok, where = S.same(v, rawget(b, k), path .. "." .. tostring(k))
            if not ok then
                return false, where
            end
        end
        for k in pairs(b) do
            if rawget(a, k) == nil then
                return false, path .. "." .. tostring(k) .. " (only in the second)"
            end
        end
        return true
    end
    if a ~= b then
        return false, path .. ": " .. tostring(a) .. " ~= " .. tostring(b)
    end
    return true
end

local suits = { "SPADES", "HEARTS", "DIAMONDS", "CLUBS" }

local function bytes(n, low, high)
    local out = {}
    for i = 1, n do
        out[i] = string.char(math.random(low, high))
    end
    return table.concat(out)
end

-- An 8-byte little-endian integer too large for a Lua number to hold exactly.
local function big64(negative)
    local top = negative and math.random(0x80, 0xfe) or math.random(0x01, 0x7f)
    return bytes(7, 0, 255) .. string.char(top)
end

local function list(n, make)
    local out = {}
    for i = 1, n do
        out[i] = make(i)
    end
    return out
end

local function maybe()
    return math.random() < 0.5
end

local function card()
    return { suit = suits[math.random(#suits)], rank = math.random(-5, 13) }
end

local function small(n)
    return math.random(-n, n)
end

function S.random_everything(seed)
    math.randomseed(seed)
    local m = {}
    if maybe() then m.i32 = math.random(-2147483648, 2147483647) end
    if maybe() then m.i64 = maybe() and small(2 ^ 40) or big64(maybe()) end
    if maybe() then m.u32 = math.random(0, 4294967295) end
    if maybe() then m.u64 = maybe() and math.random(0, 2 ^ 50) or big64(false) end
    if maybe() then m.s32 = small(2 ^ 31 - 1) end
    if maybe() then m.s64 = maybe() and small(2 ^ 50) or big64(true) end
    if maybe() then m.f32 = math.random(0, 4294967295) end
    if maybe() then m.f64 = math.random(0, 2 ^ 52) end
    if maybe() then m.sf32 = small(2 ^ 31 - 1) end
    if maybe() then m.sf64 = small(2 ^ 52) end
    if maybe() then m.flag = maybe() end
    if maybe() then m.ratio = small(4096) / 8 end
    if maybe() then m.precise = (math.random() - 0.5) * 10 ^ math.random(-20, 20) end
    if maybe() then m.name = bytes(math.random(0, 20), 32, 126) end
    if maybe() then m.blob = bytes(math.random(0, 40), 0, 255) end
    if maybe() then m.suit = suits[math.random(#suits)] end
    if maybe() then m.card = card() end
    if maybe() then m.numbers = list(math.random(1, 6), function() return math.random(-1000, 100000) end) end
    if maybe() then m.packed_numbers = list(math.random(1, 6), function() return small(2 ^ 45) end) end
    if maybe() then m.tags = list(math.random(1, 4), function() return bytes(math.random(0, 8), 97, 122) end) end
    if maybe() then m.suits = list(math.random(1, 5), function() return suits[math.random(#suits)] end) end
    if maybe() then
        m.hands = list(math.random(1, 3), function()
            local hand = { cards = list(math.random(1, 4), card) }
            if maybe() then hand.owner = bytes(math.random(1, 6), 65, 90) end
            return hand
        end)
    end
    if maybe() then m.reals = list(math.random(1, 4), function() return math.random() * 1000 end) end
    if maybe() then m.flags = list(math.random(1, 4), maybe) end
    if maybe() then m.header = { seq = math.random(0, 65535), session = bytes(4, 48, 57) } end
    return m
end

return S
