// sproto.core as scripts see it: a host state opens it, the tests build binary schemas with their own
// writer (data/sproto_support.lua) and check the module's bytes against the worked examples of sproto's
// documentation, its packing examples, round trips and hostile input.

#include <gtest/gtest.h>
#include <lua.hpp>

#include <fstream>
#include <sstream>
#include <string>

#include "runtime/ScriptError.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

using lua::Value;
using lua::testing::ErrorOf;
using lua::testing::Eval;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The documentation's Person and Data types, a type with a field of every kind, and protocols.
constexpr const char* kSchemas = R"lua(
core = require("sproto.core")
S = support
local everything = {
    { name = "i", tag = 0, type = "integer" },
    { name = "b", tag = 1, type = "boolean" },
    { name = "s", tag = 2, type = "string" },
    { name = "bin", tag = 3, type = "binary" },
    { name = "d", tag = 4, type = "double" },
    { name = "f", tag = 5, type = "integer", decimal = 2 },
    { name = "item", tag = 6, type = "Item" },
    { name = "is", tag = 7, type = "integer", array = true },
    { name = "bs", tag = 8, type = "boolean", array = true },
    { name = "ss", tag = 9, type = "string", array = true },
    { name = "bins", tag = 10, type = "binary", array = true },
    { name = "ds", tag = 11, type = "double", array = true },
    { name = "fs", tag = 12, type = "integer", decimal = 2, array = true },
    { name = "items", tag = 13, type = "Item", array = true },
    { name = "byId", tag = 14, type = "Item", array = true, key = "id" },
    { name = "byLabel", tag = 15, type = "Item", array = true, key = "label" },
    { name = "far", tag = 1000, type = "integer" },
    { name = "farthest", tag = 65535, type = "string" },
}
types = {
    { name = "Person", fields = {
        { name = "name", tag = 0, type = "string" },
        { name = "age", tag = 1, type = "integer" },
        { name = "marital", tag = 2, type = "boolean" },
        { name = "children", tag = 3, type = "Person", array = true },
    } },
    { name = "Data", fields = {
        { name = "numbers", tag = 0, type = "integer", array = true },
        { name = "bools", tag = 1, type = "boolean", array = true },
        { name = "number", tag = 2, type = "integer" },
        { name = "bignumber", tag = 3, type = "integer" },
        { name = "double", tag = 4, type = "double" },
        { name = "doubles", tag = 5, type = "double", array = true },
        { name = "fpn", tag = 6, type = "integer", decimal = 2 },
    } },
    { name = "Item", fields = {
        { name = "id", tag = 0, type = "integer" },
        { name = "label", tag = 1, type = "string" },
        { name = "weight", tag = 3, type = "integer", decimal = 3 },
    } },
    { name = "Everything", fields = everything },
    { name = "foobar.response", fields = { { name = "ok", tag = 0, type = "boolean" } } },
}
protocols = {
    { name = "foobar", tag = 1, request = "Person", response = "foobar.response" },
    { name = "ping", tag = 2, confirm = true },
    { name = "notify", tag = 40000, request = "Data" },
}
schemaBytes = S.schema(types, protocols)
sp = core.newproto(schemaBytes)
function T(name) return assert(core.querytype(sp, name), name) end

-- "" when `value` encodes to `hex` and decodes back to itself; what differs otherwise.
function CheckExample(typeName, value, hex)
    local bytes = core.encode(T(typeName), value)
    if S.hex(bytes) ~= hex then return "encoded " .. S.hex(bytes) end
    local decoded, used = core.decode(T(typeName), S.unhex(hex))
    if used ~= #bytes then return "decode took " .. used .. " of " .. #bytes .. " bytes" end
    local same, where = S.same(value, decoded)
    return same and "" or where
end

local function maybe(make)
    if math.random(2) == 1 then return make() end
end

local function list(make)
    local out = {}
    for i = 1, math.random(0, 6) do out[i] = make(i) end
    return out
end

local function randomDouble()
    return ({ 0, -0.5, 1 / 3, 1e300, -1e-300, math.huge, -math.huge, math.random() * 1e6 - 5e5 })[math.random(8)]
end

function RandomItem(id, label)
    return {
        id = id or maybe(S.randomInteger),
        label = label or maybe(function() return S.randomBytes(6) end),
        weight = maybe(function() return math.random(-1e6, 1e6) / 1000 end),
    }
end

function RandomEverything()
    local byId, byLabel = {}, {}
    for _ = 1, math.random(0, 4) do
        local id = S.randomInteger()
        byId[id] = RandomItem(id)
        local label = S.randomBytes(5)
        byLabel[label] = RandomItem(nil, label)
    end
    return {
        i = maybe(S.randomInteger),
        b = maybe(function() return math.random(2) == 1 end),
        s = maybe(function() return S.randomBytes(40) end),
        bin = maybe(function() return S.randomBytes(300) end),
        d = maybe(randomDouble),
        f = maybe(function() return math.random(-1e7, 1e7) / 100 end),
        item = maybe(RandomItem),
        is = maybe(function() return list(S.randomInteger) end),
        bs = maybe(function() return list(function() return math.random(2) == 1 end) end),
        ss = maybe(function() return list(function() return S.randomBytes(10) end) end),
        bins = maybe(function() return list(function() return S.randomBytes(10) end) end),
        ds = maybe(function() return list(randomDouble) end),
        fs = maybe(function() return list(function() return math.random(-1e5, 1e5) / 100 end) end),
        items = maybe(function() return list(function() return RandomItem() end) end),
        byId = maybe(function() return byId end),
        byLabel = maybe(function() return byLabel end),
        far = maybe(S.randomInteger),
        farthest = maybe(function() return S.randomBytes(3) end),
    }
end
)lua";

class SprotoCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.OpenLibs();
        const std::string support = ReadText(std::string(THISTLE_TEST_DATA) + "/sproto_support.lua");
        ASSERT_FALSE(support.empty());
        state.DoString("support = (function(...) " + support + "\nend)()", "@sproto_support.lua");
        state.DoString(kSchemas, "=schemas");
    }

    std::string Run(const std::string& code) { return Eval(state, code).AsString(); }

    lua::testing::LogRecorder log;
    lua::State state;
};

TEST_F(SprotoCoreTest, RequireFindsTheModuleThatTheHostOpened) {
    EXPECT_EQ(Eval(state, "return require('sproto.core') == package.loaded['sproto.core']"), Value(true));
    EXPECT_EQ(Eval(state, "local n = 0 for _ in pairs(require('sproto.core')) do n = n + 1 end return n"), Value(12));
    EXPECT_EQ(Eval(state, "return type(require('sproto.core').encode)"), Value("function"));
}

TEST_F(SprotoCoreTest, DocumentedExamplesEncodeToTheirBytesAndBack) {
    struct Case {
        const char* name;
        const char* type;
        const char* value;
        const char* hex;
    } cases[] = {
        {"example 1", "Person", "{ name = 'Alice', age = 13, marital = false }",
         "03 00 00 00 1C 00 02 00 05 00 00 00 41 6C 69 63 65"},
        {"example 2", "Person",
         "{ name = 'Bob', age = 40, children = { { name = 'Alice', age = 13 }, { name = 'Carol', age = 5 } } }",
         "04 00 00 00 52 00 01 00 00 00 03 00 00 00 42 6F 62 26 00 00 00 0F 00 00 00 02 00 00 00 1C 00 05 00 00 00 "
         "41 6C 69 63 65 0F 00 00 00 02 00 00 00 0C 00 05 00 00 00 43 61 72 6F 6C"},
        {"example 3", "Data", "{ numbers = { 1, 2, 3, 4, 5 } }",
         "01 00 00 00 15 00 00 00 04 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00"},
        {"example 4", "Data", "{ numbers = { 2^32 + 1, 2^32 + 2, 2^32 + 3 } }",
         "01 00 00 00 19 00 00 00 08 01 00 00 00 01 00 00 00 02 00 00 00 01 00 00 00 03 00 00 00 01 00 00 00"},
        {"example 5", "Data", "{ bools = { false, true, false } }", "02 00 01 00 00 00 03 00 00 00 00 01 00"},
        {"example 6", "Data", "{ number = 100000, bignumber = -10000000000 }",
         "03 00 03 00 00 00 00 00 04 00 00 00 A0 86 01 00 08 00 00 00 00 1C F4 AB FD FF FF FF"},
        // Worked by hand from the same rules: doubles are 8-byte IEEE values, a double array has a size
        // byte of 8 like a 64-bit integer array, and a fixed-point integer is its value times the scale.
        {"doubles", "Data", "{ double = 0.01171875, doubles = { 0.01171875, 23, 4 } }",
         "03 00 07 00 00 00 00 00 08 00 00 00 00 00 00 00 00 00 88 3F 19 00 00 00 08 00 00 00 00 00 00 88 3F "
         "00 00 00 00 00 00 37 40 00 00 00 00 00 00 10 40"},
        {"fixed point", "Data", "{ fpn = 1.82 }", "02 00 0B 00 6E 01"},
        {"negative fixed point", "Data", "{ fpn = -0.5 }", "02 00 0B 00 00 00 04 00 00 00 CE FF FF FF"},
        {"empty struct", "Person", "{}", "00 00"},
        {"empty arrays", "Data", "{ numbers = {}, bools = {}, doubles = {} }",
         "04 00 00 00 00 00 05 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"largest inline integer", "Person", "{ age = 32766 }", "02 00 01 00 FE FF"},
        {"smallest data integer", "Person", "{ age = 32767 }", "02 00 01 00 00 00 04 00 00 00 FF 7F 00 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(std::string("return CheckExample('") + c.type + "', " + c.value + ", '" + c.hex + "')"), "");
    }
}

TEST_F(SprotoCoreTest, PackingMatchesTheDocumentedExamples) {
    std::string run30 = "FF 03";
    for (int i = 0; i < 30; ++i) run30 += " 8A";
    run30 += " 00 00";
    struct Case {
        const char* unpacked;
        std::string packed;
    } cases[] = {
        {"S.unhex('08 00 00 00 03 00 02 00 19 00 00 00 aa 01 00 00')", "51 08 03 02 31 19 AA 01"},
        {"string.rep('\\138', 30)", run30},
        {"''", ""},
        {"string.rep('\\0', 16)", "00 00"},
        {"'\\1'", "01 01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unpacked);
        EXPECT_EQ(Run(std::string("return S.hex(core.pack(") + c.unpacked + "))"), c.packed);
        // Unpacking gives the message back, padded with zeros to whole words.
        EXPECT_EQ(Eval(state, std::string("local m = ") + c.unpacked +
                                  " local u = core.unpack(core.pack(m)) "
                                  "return u == m .. string.rep('\\0', (8 - #m % 8) % 8)"),
                  Value(true));
    }
}

TEST_F(SprotoCoreTest, PackingRoundTripsRandomBytesOfEveryDensity) {
    EXPECT_EQ(Run(R"lua(
        math.randomseed(7)
        for n = 1, 400 do
            local zeros = math.random()
            local bytes = {}
            for i = 1, math.random(0, 3000) do
                bytes[i] = math.random() < zeros and 0 or math.random(1, 255)
            end
            local m = string.char(unpack(bytes))
            local packed = core.pack(m)
            local words = math.ceil(#m / 8)
            if #packed > words * 8 + 2 * math.ceil(words / 256) + 2 then return "packing grew message " .. n end
            if core.unpack(packed) ~= m .. string.rep("\0", words * 8 - #m) then return "message " .. n end
        end
        return ""
    )lua"),
              "");
}

TEST_F(SprotoCoreTest, RandomMessagesOfEveryFieldTypeRoundTrip) {
    EXPECT_EQ(Run(R"lua(
        math.randomseed(42)
        local st = T("Everything")
        for n = 1, 500 do
            local message = RandomEverything()
            local bytes = core.encode(st, message)
            local decoded, used = core.decode(st, bytes)
            local same, where = S.same(message, decoded)
            if not same then return "message " .. n .. ": " .. where end
            if used ~= #bytes then return "message " .. n .. " used " .. used .. " of " .. #bytes end
            local unpacked = core.unpack(core.pack(bytes))
            same, where = S.same(message, (core.decode(st, unpacked)))
            if not same then return "packed message " .. n .. ": " .. where end
        end
        return ""
    )lua"),
              "");
}

TEST_F(SprotoCoreTest, DecodeFillsAGivenTableAndReportsTheBytesItTook) {
    EXPECT_EQ(Run(R"lua(
        local st = T("Person")
        local bytes = core.encode(st, { name = "Alice", age = 13 })
        local into = { kept = 1 }
        local result, used = core.decode(st, bytes .. "\0\0\0trailing", into)
        if result ~= into or into.kept ~= 1 or into.name ~= "Alice" then return "not filled" end
        return used == #bytes and "" or ("used " .. used)
    )lua"),
              "");
}

TEST_F(SprotoCoreTest, DecodeAndUnpackTakeAPointerAndASize) {
    const std::string bytes = Eval(state, "return core.pack(core.encode(T('Person'), { name = 'Bob', age = 40 }))").AsString();
    lua_State* L = state.L();
    lua_pushlightuserdata(L, const_cast<char*>(bytes.data()));
    lua_setglobal(L, "packedPointer");
    lua_pushnumber(L, static_cast<lua_Number>(bytes.size()));
    lua_setglobal(L, "packedSize");
    EXPECT_EQ(Run("local m = core.unpack(packedPointer, packedSize) local t = core.decode(T('Person'), m) "
                  "return t.name .. t.age"),
              "Bob40");
    EXPECT_NE(ErrorOf(state, "core.decode(T('Person'), packedPointer, 0)").find("truncated"), std::string::npos);
    EXPECT_NE(ErrorOf(state, "core.unpack(packedPointer, -1)").find("invalid size"), std::string::npos);
}

TEST_F(SprotoCoreTest, FieldsTheSchemaDoesNotKnowAreSkipped) {
    // A newer sender's Person with fields at tags 4 (inline) and 5 (data) that this schema lacks.
    EXPECT_EQ(Run(R"lua(
        local newer = core.newproto(S.schema({ { name = "Person", fields = {
            { name = "name", tag = 0, type = "string" },
            { name = "level", tag = 4, type = "integer" },
            { name = "title", tag = 5, type = "string" },
            { name = "extra", tag = 9, type = "Person", array = true } } } }))
        local bytes = core.encode(core.querytype(newer, "Person"),
            { name = "Zed", level = 7, title = "Sir", extra = { { name = "x" } } })
        core.deleteproto(newer)
        local t = core.decode(T("Person"), bytes)
        local same, where = S.same({ name = "Zed" }, t)
        return same and "" or where
    )lua"),
              "");
}

TEST_F(SprotoCoreTest, DefaultsGiveEveryFieldItsZeroValue) {
    EXPECT_EQ(Run(R"lua(
        local d = core.default(T("Everything"))
        local expected = { i = 0, b = false, s = "", bin = "", d = 0, f = 0, item = { __type = "Item" },
            is = {}, bs = {}, ss = {}, bins = {}, ds = {}, fs = {}, items = {}, byId = {}, byLabel = {},
            far = 0, farthest = "" }
        local same, where = S.same(expected, d)
        return same and "" or where
    )lua"),
              "");
    EXPECT_EQ(Eval(state, "return core.default(T('foobar.response')).ok"), Value(false));
}

TEST_F(SprotoCoreTest, TypesAndProtocolsAreFoundByNameAndTag) {
    EXPECT_EQ(Eval(state, "return core.querytype(sp, 'Nobody') == nil"), Value(true));
    EXPECT_EQ(Eval(state, "return type(core.querytype(sp, 'Person'))"), Value("userdata"));
    EXPECT_EQ(Eval(state, "return core.querytype(sp, 'Person') == core.querytype(sp, 'Person')"), Value(true));
    EXPECT_EQ(Run(R"lua(
        local tag, request, response = core.protocol(sp, "foobar")
        if tag ~= 1 or request ~= T("Person") or response ~= T("foobar.response") then return "by name" end
        local name, request2 = core.protocol(sp, 1)
        if name ~= "foobar" or request2 ~= request then return "by tag" end
        local big = core.protocol(sp, "notify")
        if big ~= 40000 or core.protocol(sp, 40000) ~= "notify" then return "large tag" end
        if core.protocol(sp, "missing") ~= nil or core.protocol(sp, 3) ~= nil then return "missing" end
        -- "response nil": a null pointer that encodes to nothing; no request type at all.
        local _, pingRequest, pingResponse = core.protocol(sp, "ping")
        if pingRequest ~= nil or type(pingResponse) ~= "userdata" then return "confirm" end
        if core.encode(pingResponse, {}) ~= "" or core.decode(pingResponse, "") ~= nil then return "empty" end
        local _, _, none = core.protocol(sp, "notify")
        return none == nil and "" or "notify has a response"
    )lua"),
              "");
}

TEST_F(SprotoCoreTest, FixedPointScaleReadsAsPlacesOrAsScale) {
    // The field's number may give the decimal places (2) or the scale (100); both mean hundredths.
    for (const char* extra : {"2", "100"}) {
        SCOPED_TRACE(extra);
        EXPECT_EQ(Run(std::string("local s = core.newproto(S.schema({ { name = 'M', fields = { { name = 'x', tag "
                                  "= 0, type = 'integer', extra = ") +
                      extra +
                      " } } } })) local st = core.querytype(s, 'M') local b = core.encode(st, { x = 1.82 }) "
                      "local v = core.decode(st, b).x core.deleteproto(s) return S.hex(b) .. ' ' .. v"),
                  "01 00 6E 01 1.82");
    }
}

TEST_F(SprotoCoreTest, EncodeRefusesValuesThatDoNotFitTheirField) {
    struct Case {
        const char* code;
        const char* message;
    } cases[] = {
        {"core.encode(T('Person'), { age = 'old' })", "Person.age needs a number"},
        {"core.encode(T('Person'), { age = true })", "Person.age needs a number"},
        {"core.encode(T('Person'), { age = 2^63 })", "Person.age is out of the 64-bit range"},
        {"core.encode(T('Person'), { age = 0/0 })", "Person.age is out of the 64-bit range"},
        {"core.encode(T('Person'), { marital = 1 })", "Person.marital needs a boolean"},
        {"core.encode(T('Person'), { name = {} })", "Person.name needs a string"},
        {"core.encode(T('Person'), { children = 3 })", "Person.children needs a table"},
        {"core.encode(T('Person'), { children = { 'x' } })", "Person.children needs a table"},
        {"core.encode(T('Data'), { numbers = { 1, 'x' } })", "Data.numbers needs a number"},
        {"core.encode(T('Data'), { double = '1' })", "Data.double needs a number"},
        {"core.encode(T('Everything'), { byId = { [1] = { label = 'no id' } } })", "without its key field 'id'"},
        {"core.encode(T('Everything'), { byId = { 5 } })", "needs tables as the values of its map"},
        {"local p = {} p.children = { p } core.encode(T('Person'), p)", "nests deeper than 128"},
        {"core.encode(T('Person'), 'x')", "table expected"},
        {"core.encode(sp, {})", "not a live sproto type"},
        {"core.encode(nil, {})", "not a sproto type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_NE(ErrorOf(state, c.code).find(c.message), std::string::npos) << ErrorOf(state, c.code);
    }
}

TEST_F(SprotoCoreTest, EveryTruncationOfAMessageIsAnError) {
    EXPECT_EQ(Run(R"lua(
        math.randomseed(3)
        local st = T("Everything")
        for n = 1, 60 do
            local bytes = core.encode(st, RandomEverything())
            for cut = 0, #bytes - 1 do
                local ok, message = pcall(core.decode, st, bytes:sub(1, cut))
                if ok then return "message " .. n .. " decoded from " .. cut .. " of " .. #bytes .. " bytes" end
                if not tostring(message):find("sproto: cannot decode", 1, true) then return tostring(message) end
            end
            local packed = core.pack(bytes)
            for cut = 1, #packed - 1 do
                local ok, unpacked = pcall(core.unpack, packed:sub(1, cut))
                -- A cut between two words unpacks to a strict prefix of the message, which must not decode.
                if ok and pcall(core.decode, st, unpacked) then
                    return "packed message " .. n .. " cut at " .. cut
                end
            end
        end
        return ""
    )lua"),
              "");
}

TEST_F(SprotoCoreTest, OversizedAndMalformedMessagesAreErrors) {
    struct Case {
        const char* name;
        const char* code;
        const char* message;
    } cases[] = {
        {"field count past the end", "core.decode(T('Person'), S.unhex('FF FF 00 00'))", "truncated"},
        {"data length past the end", "core.decode(T('Person'), S.unhex('01 00 00 00 FF FF FF FF 41'))", "truncated"},
        {"integer of 5 bytes", "core.decode(T('Person'), S.unhex('02 00 01 00 00 00 05 00 00 00 01 02 03 04 05'))",
         "neither 4 nor 8 bytes"},
        {"boolean as data", "core.decode(T('Person'), S.unhex('02 00 03 00 00 00 01 00 00 00 01'))",
         "boolean given as a data item"},
        {"string inline", "core.decode(T('Person'), S.unhex('01 00 04 00'))", "inline"},
        {"array inline", "core.decode(T('Data'), S.unhex('01 00 04 00'))", "inline"},
        {"integer array of width 3", "core.decode(T('Data'), S.unhex('01 00 00 00 04 00 00 00 03 01 02 03'))",
         "unknown width"},
        {"integer array cut short", "core.decode(T('Data'), S.unhex('01 00 00 00 04 00 00 00 04 01 02 03'))",
         "cut short"},
        {"double of 4 bytes", "core.decode(T('Data'), S.unhex('02 00 07 00 00 00 04 00 00 00 01 02 03 04'))",
         "not 8 bytes"},
        {"array element past the array",
         "core.decode(T('Person'), S.unhex('02 00 05 00 00 00 08 00 00 00 09 00 00 00 00 00 00 00'))",
         "longer than the array"},
        {"map entry without key",
         "core.decode(T('Everything'), S.unhex('02 00 1B 00 00 00 06 00 00 00 02 00 00 00 00 00'))",
         "without its key field"},
        {"deep nesting",
         "local function u32(n) return string.char(n % 256, math.floor(n / 256) % 256, math.floor(n / 65536), 0) end "
         "local m = core.encode(T('Person'), {}) "
         "for _ = 1, 200 do m = S.unhex('02 00 05 00 00 00') .. u32(#m + 4) .. u32(#m) .. m end "
         "core.decode(T('Person'), m)",
         "nests too deep"},
        {"packed run past the end", "core.unpack(S.unhex('FF 05 01 02 03'))", "truncated"},
        {"packed run without count", "core.unpack(S.unhex('FF'))", "truncated"},
        {"packed word cut short", "core.unpack(S.unhex('07 01 02'))", "truncated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ErrorOf(state, c.code);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(SprotoCoreTest, GarbageNeverCrashesTheDecoderOrTheUnpacker) {
    EXPECT_EQ(Run(R"lua(
        math.randomseed(11)
        -- Random bytes, and valid messages and schemas with a few bytes changed.
        local decoded, failed = 0, 0
        local function mutate(bytes)
            local out = { bytes:byte(1, -1) }
            for _ = 1, math.random(3) do
                if #out > 0 then out[math.random(#out)] = math.random(0, 255) end
            end
            return string.char(unpack(out))
        end
        for _ = 1, 3000 do
            local inputs = { S.randomBytes(64), mutate(core.encode(T("Everything"), RandomEverything())) }
            for _, garbage in ipairs(inputs) do
                for _, name in ipairs({ "Person", "Data", "Everything" }) do
                    if pcall(core.decode, T(name), garbage) then decoded = decoded + 1 else failed = failed + 1 end
                end
                local ok, unpacked = pcall(core.unpack, garbage)
                if ok and #unpacked % 8 ~= 0 then return "unpacked to a partial word" end
            end
            local ok, schema = pcall(core.newproto, mutate(schemaBytes))
            if ok then core.deleteproto(schema) end
        end
        return (decoded > 0 and failed > 0) and "" or ("decoded " .. decoded .. ", failed " .. failed)
    )lua"),
              "");
}

TEST_F(SprotoCoreTest, MalformedSchemasAreRefused) {
    EXPECT_EQ(Run(R"lua(
        for cut = 0, #schemaBytes - 1 do
            if pcall(core.newproto, schemaBytes:sub(1, cut)) then return "schema cut at " .. cut end
        end
        return ""
    )lua"),
              "");
    struct Case {
        const char* name;
        const char* types;
        const char* message;
    } cases[] = {
        {"tag twice", "{ { name = 'A', fields = { { name = 'x', tag = 1, type = 'integer' }, { name = 'y', tag = 1, "
                      "type = 'integer' } } } }",
         "uses tag 1 twice"},
        {"name twice", "{ { name = 'A', fields = { { name = 'x', tag = 1, type = 'integer' }, { name = 'x', tag = 2, "
                       "type = 'integer' } } } }",
         "declares 'x' twice"},
        {"tag too large", "{ { name = 'A', fields = { { name = 'x', tag = 70000, type = 'integer' } } } }",
         "no valid tag"},
        {"bad precision", "{ { name = 'A', fields = { { name = 'x', tag = 0, type = 'integer', extra = 30 } } } }",
         "fixed-point precision"},
        {"key on a scalar", "{ { name = 'A', fields = { { name = 'x', tag = 0, type = 'B', key = 'y' } } }, "
                            "{ name = 'B', fields = { { name = 'y', tag = 0, type = 'integer' } } } }",
         "no array of structs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ErrorOf(state, std::string("core.newproto(S.schema(") + c.types + "))");
        if (*c.message) EXPECT_NE(error.find(c.message), std::string::npos) << error;
        else EXPECT_EQ(error, "");
    }
    EXPECT_NE(ErrorOf(state, "core.newproto(S.unhex('01 00 00 00 06 00 00 00 02 00 00 00 00 00'))")
                  .find("has no name"),
              std::string::npos);
    EXPECT_NE(ErrorOf(state, "core.newproto({})").find("string expected"), std::string::npos);
}

TEST_F(SprotoCoreTest, DeletedSchemasAndTheirTypesAreRefused) {
    EXPECT_EQ(Run(R"lua(
        local other = core.newproto(schemaBytes)
        local person = core.querytype(other, "Person")
        core.encode(person, { name = "ok" })
        core.deleteproto(other)
        local ok, message = pcall(core.encode, person, {})
        if ok or not message:find("was its schema deleted", 1, true) then return "type: " .. tostring(message) end
        ok, message = pcall(core.querytype, other, "Person")
        if ok or not message:find("not a live sproto schema", 1, true) then return "schema: " .. tostring(message) end
        ok = pcall(core.deleteproto, other)
        return ok and "deleted twice" or ""
    )lua"),
              "");
}

TEST_F(SprotoCoreTest, SavedSchemasAreSharedWithOtherStates) {
    state.DoString("core.saveproto(sp, 3)");
    lua::State other;
    other.OpenLibs();
    EXPECT_EQ(Eval(other, "local core = require('sproto.core') local sp = core.loadproto(3) "
                          "local st = core.querytype(sp, 'Person') "
                          "return core.decode(st, core.encode(st, { name = 'shared' })).name"),
              Value("shared"));
    EXPECT_NE(ErrorOf(state, "core.saveproto(sp, 16)").find("slot out of range"), std::string::npos);
    EXPECT_NE(ErrorOf(other, "require('sproto.core').loadproto(4)").find("no schema saved in slot 4"),
              std::string::npos);
    state.DoString("core.deleteproto(sp)");
    EXPECT_NE(ErrorOf(other, "require('sproto.core').loadproto(3)").find("no schema saved in slot 3"),
              std::string::npos);
}

TEST_F(SprotoCoreTest, DumpListsTypesAndProtocols) {
    ::testing::internal::CaptureStdout();
    state.DoString("core.dumpproto(sp)");
    const std::string dump = ::testing::internal::GetCapturedStdout();
    for (const char* expected : {"Person\n", "\tchildren (3) *Person\n", "\tbyId (14) *Item(id)\n",
                                 "\tfoobar (1) request:Person response:foobar.response\n", "\tping (2) response nil\n"})
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << " in\n" << dump;
}


// The conventions of the Lua halves that halls ship on sproto.core: maps of two-field structs, the empty
// response of a "response nil" protocol, and the loose typing of values.
constexpr const char* kMapSchema = R"lua(
mapSchema = core.newproto(S.schema({
    { name = "Pair", fields = { { name = "k", tag = 0, type = "integer" }, { name = "v", tag = 1, type = "string" } } },
    { name = "Named", fields = { { name = "name", tag = 0, type = "string" }, { name = "item", tag = 2, type = "Item" } } },
    { name = "Item", fields = { { name = "id", tag = 0, type = "integer" }, { name = "label", tag = 1, type = "string" } } },
    { name = "Maps", fields = {
        { name = "m", tag = 0, type = "Pair", array = true, key = "k", map = true },
        { name = "items", tag = 1, type = "Named", array = true, key = "name", map = true },
    } },
    -- The same wire with whole structs as the values, keyed by their first field.
    { name = "Structs", fields = {
        { name = "m", tag = 0, type = "Pair", array = true, key = "k" },
        { name = "items", tag = 1, type = "Named", array = true, key = "name" },
    } },
}))
function M(name) return assert(core.querytype(mapSchema, name), name) end
)lua";

TEST_F(SprotoCoreTest, TwoFieldStructMapsHoldTheSecondFieldUnderTheFirst) {
    state.DoString(kMapSchema, "=maps");
    // Encoded as the structs {k = key, v = value}: the bytes of the keyed array of whole structs.
    EXPECT_EQ(Run("return S.hex(core.encode(M('Maps'), { m = { [2] = '3' } }))"),
              Run("return S.hex(core.encode(M('Structs'), { m = { [2] = { k = 2, v = '3' } } }))"));
    EXPECT_EQ(Run("return S.hex(core.encode(M('Maps'), { m = { [2] = '3' } }))"),
              "01 00 00 00 0F 00 00 00 0B 00 00 00 02 00 06 00 00 00 01 00 00 00 33");
    EXPECT_EQ(Run("local t = core.decode(M('Maps'), S.unhex('01 00 00 00 0F 00 00 00 0B 00 00 00 02 00 06 00 00 00 01 00 00 00 33'))"
                  " return type(t.m[2]) .. ' ' .. t.m[2]"),
              "string 3");
    // Many entries, and struct values keyed by a string, round trip; the keyed-struct form reads the same
    // bytes as whole structs.
    EXPECT_EQ(Run("local v = { m = {}, items = {} }"
                  " for i = -5, 40 do v.m[i * 1000] = 'v' .. i end"
                  " for i = 1, 6 do v.items['n' .. i] = { id = i, label = tostring(i) } end"
                  " local bytes = core.encode(M('Maps'), v)"
                  " local same, where = S.same(v, core.decode(M('Maps'), bytes)) if not same then return where end"
                  " local whole = core.decode(M('Structs'), bytes)"
                  " return whole.m[2000].v .. whole.m[-5000].k .. whole.items.n3.name .. whole.items.n3.item.label"),
              "v2-5000n33");
    // An entry that lacks its key or its value is refused, as is a map whose type has other than two fields.
    state.DoString("function OneEntry(pair) return '\\1\\0\\0\\0' .. string.char(#pair + 4, 0, 0, 0, #pair, 0, 0, 0) .. pair end");
    EXPECT_EQ(Run("return core.decode(M('Maps'), OneEntry(core.encode(M('Pair'), { k = 7, v = 'x' }))).m[7]"), "x");
    EXPECT_NE(ErrorOf(state, "core.decode(M('Maps'), OneEntry(core.encode(M('Pair'), { v = 'no key' })))")
                  .find("a map entry without its key field"),
              std::string::npos);
    EXPECT_NE(ErrorOf(state, "core.decode(M('Maps'), OneEntry(core.encode(M('Pair'), { k = 1 })))")
                  .find("a map entry without its value field"),
              std::string::npos);
    EXPECT_NE(ErrorOf(state, "core.encode(M('Maps'), { m = { x = '1' } })").find("Pair.k needs a number"), std::string::npos);
    EXPECT_NE(ErrorOf(state, "core.newproto(S.schema({ { name = 'Three', fields = { { name = 'a', tag = 0, type = 'integer' },"
                             " { name = 'b', tag = 1, type = 'integer' }, { name = 'c', tag = 2, type = 'integer' } } },"
                             " { name = 'Bad', fields = { { name = 'm', tag = 0, type = 'Three', array = true, key = 'a', map = true } } } }))")
                  .find("is a map of key and value, but its type has 3 fields"),
              std::string::npos);
    EXPECT_EQ(Run("local d = core.default(M('Maps')) return type(d.m) .. type(d.items)"), "tabletable");
}

TEST_F(SprotoCoreTest, AResponseNilProtocolEncodesItsResponseAsNothing) {
    // A responder of such a protocol encodes whatever it is given (usually nothing) with the null type
    // that core.protocol gives as the response.
    EXPECT_EQ(Run("local tag, request, response = core.protocol(sp, 'ping')"
                  " local nothing = core.encode(response, nil)"
                  " local fromTable = core.encode(response, { ignored = true })"
                  " local decoded, used = core.decode(response, '')"
                  " return tag .. ' ' .. tostring(request) .. ' ' .. type(response) .. ' [' .. nothing .. fromTable .. '] '"
                  "   .. tostring(decoded) .. ' ' .. used"),
              "2 nil userdata [] nil 0");
    // A type that is there still wants a table.
    EXPECT_NE(ErrorOf(state, "core.encode(T('Person'), nil)").find("table expected"), std::string::npos);
}

TEST_F(SprotoCoreTest, StringsTakeValuesWithToStringAndIntegersTakeTheNearestWholeNumber) {
    EXPECT_EQ(Run("local named = setmetatable({}, { __tostring = function() return 'hello' end })"
                  " local t = core.decode(T('Person'), core.encode(T('Person'), { name = named, children = { { name = 42 } } }))"
                  " return t.name .. ' ' .. t.children[1].name"),
              "hello 42");
    EXPECT_EQ(Run("local t = core.decode(T('Everything'), core.encode(T('Everything'), { ss = { setmetatable({}, { __tostring ="
                  " function() return 'x' end }) } })) return t.ss[1]"),
              "x");
    // A fraction goes to the nearest integer, halves away from zero; fixed-point values keep their scale.
    EXPECT_EQ(Run("local out = {}"
                  " for _, v in ipairs({ 100.1, 99.9, 2.5, -2.5, -0.4, 2^40 + 0.75 }) do"
                  "   out[#out + 1] = string.format('%.0f', core.decode(T('Person'), core.encode(T('Person'), { age = v })).age) end"
                  " local d = core.decode(T('Data'), core.encode(T('Data'), { numbers = { 1.4, 1.6 }, fpn = 1.234 }))"
                  " return table.concat(out, ' ') .. ' ' .. d.numbers[1] .. ' ' .. d.numbers[2] .. ' ' .. d.fpn"),
              "100 100 3 -3 0 1099511627777 1 2 1.23");
    // Anything else is still refused.
    EXPECT_NE(ErrorOf(state, "core.encode(T('Person'), { name = setmetatable({}, {}) })").find("Person.name needs a string"),
              std::string::npos);
    EXPECT_NE(ErrorOf(state, "core.encode(T('Person'), { name = setmetatable({}, { __tostring = function() return {} end }) })")
                  .find("Person.name has a __tostring that gives no string"),
              std::string::npos);
}

// sproto's schema parser looks for a map's key as the smallest tag below math.maxinteger, which the host
// gives LuaJIT (docs/luajit.md).
TEST_F(SprotoCoreTest, TheHostGivesTheIntegerLimitsASchemaParserStartsFrom) {
    EXPECT_EQ(Run("local smallest = math.maxinteger"
                  " for _, tag in pairs({ v = 7, k = 3 }) do if tag < smallest then smallest = tag end end"
                  " return smallest .. ' ' .. string.format('%.0f %.0f', math.maxinteger, math.mininteger)"),
              "3 9007199254740991 -9007199254740991");
    EXPECT_EQ(Eval(state, "return math.maxinteger + 1 > math.maxinteger and -math.maxinteger == math.mininteger"), Value(true));
}

}  // namespace
