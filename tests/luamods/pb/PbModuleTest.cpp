// The pb module in a host state: known answers from protoc on the same schema and text, round trips of
// generated messages, defaults and enums, the type queries, the wire helpers, and hostile input.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <lua.hpp>

#include "luamods/pb/PbModule.h"
#include "PbModuleFixture.h"
#include "runtime/ScriptError.h"
#include "runtime/State.h"
#include "runtime/Value.h"

namespace {

using pbtest::Hex;
using pbtest::kSchemas;
using pbtest::PbModuleTest;
using pbtest::Protoc;

TEST_F(PbModuleTest, RequireFindsTheModuleOpenedByTheHost) {
    EXPECT_EQ(String("return type(require('pb').encode)"), "function");
    EXPECT_EQ(String("return type(require('pb.slice').new) .. type(require('pb.buffer').new) .. "
                     "type(require('pb.conv').encode_sint32) .. type(require('pb.io').read)"),
              "functionfunctionfunctionfunction");
}

// Each case is one message as protoc's text format and as the Lua table scripts write.
struct KnownAnswer {
    const char* type;
    const char* text;
    const char* table;
};

const KnownAnswer kKnownAnswers[] = {
    {"sample.AllTypes", "i32: -5 i64: -9000000000 u32: 4000000000 u64: 12345678901234 s32: -77 s64: -123456789012",
     "{i32 = -5, i64 = -9000000000, u32 = 4000000000, u64 = 12345678901234, s32 = -77, s64 = -123456789012}"},
    {"sample.AllTypes", "f32: 4294967295 f64: 1099511627776 sf32: -2 sf64: -1099511627776 fl: 1.5 db: -2.25",
     "{f32 = 4294967295, f64 = 1099511627776, sf32 = -2, sf64 = -1099511627776, fl = 1.5, db = -2.25}"},
    {"sample.AllTypes", "b: true str: \"h\\303\\251llo\" by: \"\\000\\001\\377\" color: BLUE",
     "{b = true, str = 'h\\195\\169llo', by = '\\0\\1\\255', color = 'BLUE'}"},
    {"sample.AllTypes", "item { id: 3 name: \"three\" counts: 1 counts: 2 } packed_ints: 1 packed_ints: -1 packed_ints: 300",
     "{item = {id = 3, name = 'three', counts = {1, 2}}, packed_ints = {1, -1, 300}}"},
    {"sample.AllTypes", "unpacked_ints: 5 unpacked_ints: 6 names: \"a\" names: \"\" items { id: 1 } items { name: \"x\" }",
     "{unpacked_ints = {5, 6}, names = {'a', ''}, items = {{id = 1}, {name = 'x'}}}"},
    {"sample.AllTypes", "scores { key: \"k\" value: 9 } by_id { key: 4 value { id: 4 } } text: \"chosen\"",
     "{scores = {k = 9}, by_id = {[4] = {id = 4}}, text = 'chosen'}"},
    {"sample.AllTypes", "number: 0 colors: RED colors: BLUE doubles: 0.1 zigzags: -1 zigzags: 1",
     "{number = 0, colors = {'RED', -3}, doubles = {0.1}, zigzags = {-1, 1}}"},
    {"sample.AllTypes", "i32: 0 str: \"\" b: false", "{i32 = 0, str = '', b = false}"},
    {"legacy.Settings", "level: 0 title: \"t\" mode: SLOW values: 1 values: 2 packed_values: 3 packed_values: 4",
     "{level = 0, title = 't', mode = 'SLOW', values = {1, 2}, packed_values = {3, 4}}"},
};

TEST_F(PbModuleTest, EncodeGivesProtocsBytesAndDecodeReadsThem) {
    for (const auto& c : kKnownAnswers) {
        const std::string file = std::string(c.type).starts_with("sample") ? "sample.proto" : "legacy.proto";
        const std::string expected = Protoc(std::string("--encode=") + c.type + " " + file, c.text);
        Run(std::string("encoded = pb.encode('") + c.type + "', " + c.table + ")");
        EXPECT_EQ(Hex(String("return encoded")), Hex(expected)) << c.text;
        // The same message back: what protoc's bytes decode to encodes to protoc's bytes again.
        Run("protocBytes = pb.fromhex('" + Hex(expected) + "')");
        EXPECT_EQ(Hex(String(std::string("return pb.encode('") + c.type + "', pb.decode('" + c.type + "', protocBytes))")),
                  Hex(expected))
            << c.text;
        EXPECT_EQ(Protoc(std::string("--decode=") + c.type + " " + file, String("return encoded")),
                  Protoc(std::string("--decode=") + c.type + " " + file, expected));
    }
}

TEST_F(PbModuleTest, DecodedValuesKeepTheirLuaTypes) {
    const std::string bytes = Protoc("--encode=sample.AllTypes sample.proto",
                                     "i64: -9000000000 color: RED b: true item { id: 1 } scores { key: \"a\" value: 1 }");
    Run("t = pb.decode('sample.AllTypes', pb.fromhex('" + Hex(bytes) + "'))");
    EXPECT_EQ(String("return tostring(t.i64) .. ' ' .. t.color .. ' ' .. tostring(t.b) .. ' ' .. t.item.id .. ' ' .. t.scores.a"),
              "-9000000000 RED true 1 1");
}

TEST_F(PbModuleTest, RandomMessagesOfEveryFieldTypeSurviveARoundTrip) {
    Run(R"(
        math.randomseed(20261224)
        local function int(lo, hi) return math.random(lo, hi) end
        local function bytes()
          local t = {}
          for i = 1, int(0, 12) do t[i] = string.char(int(0, 255)) end
          return table.concat(t)
        end
        local function str()  -- protoc wants UTF-8 in string fields
          local t = {}
          for i = 1, int(0, 12) do t[i] = string.char(int(32, 126)) end
          return table.concat(t)
        end
        local colors = {'COLOR_NONE', 'RED', 'GREEN', 'BLUE'}
        local function item()
          local counts = {}
          for i = 1, int(1, 4) do counts[i] = int(-1000, 1000) end
          return {id = int(-2147483647, 2147483647), name = str(), counts = counts}
        end
        local function list(n, f) local t = {} for i = 1, n do t[i] = f() end return t end
        function randomMessage()
          local m = {
            i32 = int(-2147483647, 2147483647), i64 = int(-2147483647, 2147483647) * 4096,
            u32 = int(0, 2147483647) * 2, u64 = int(0, 2147483647) * 65536,
            s32 = int(-2147483647, 2147483647), s64 = -int(0, 2147483647) * 1000,
            f32 = int(0, 2147483647), f64 = int(0, 2147483647) * 3, sf32 = int(-2147483647, 2147483647),
            sf64 = -int(0, 2147483647) * 7, fl = int(-1000, 1000) / 8, db = int(-1e9, 1e9) / 1024,
            b = int(0, 1) == 1, str = str(), by = bytes(), color = colors[int(1, 4)], item = item(),
            packed_ints = list(int(0, 5), function() return int(-2147483647, 2147483647) end),
            unpacked_ints = list(int(0, 5), function() return int(-5, 5) end),
            names = list(int(0, 3), str), items = list(int(0, 3), item),
            scores = {}, by_id = {}, colors = list(int(0, 4), function() return colors[int(1, 4)] end),
            doubles = list(int(0, 3), function() return int(-1e6, 1e6) / 3 end),
            zigzags = list(int(0, 3), function() return int(-2147483647, 2147483647) * 1024 end),
          }
          for _ = 1, int(0, 3) do m.scores[str()] = int(-100, 100) end
          for _ = 1, int(0, 3) do m.by_id[int(-50, 50)] = item() end
          if int(0, 1) == 1 then m.text = str() else m.number = int(1, 100) end
          return m
        end
        -- Zeros of proto3 scalars are not written: the decoded table has them from the defaults.
        function normalised(m) return dump(pb.decode('sample.AllTypes', pb.encode('sample.AllTypes', m))) end
    )");
    for (int i = 0; i < 200; ++i) {
        Run("m = randomMessage(); encoded = pb.encode('sample.AllTypes', m)");
        // The compiled Lua encoder and the C encoder (which a target buffer selects) write the same bytes.
        EXPECT_EQ(Hex(String("return encoded")),
                  Hex(String("return pb.encode('sample.AllTypes', m, require('pb.buffer').new()):result()")));
        const std::string once = String("return dump(pb.decode('sample.AllTypes', encoded))");
        EXPECT_EQ(String("return normalised(m)"), once);
        // Every non-zero value the script set is in the decoded table.
        EXPECT_EQ(String(R"(
            local d = pb.decode('sample.AllTypes', encoded)
            for k, v in pairs(m) do
              if type(v) ~= 'table' and dump(d[k]) ~= dump(v) then return k .. ': ' .. dump(v) .. ' ~= ' .. dump(d[k]) end
              if type(v) == 'table' and next(v) and dump(d[k]) ~= dump(v) then return k .. ': ' .. dump(v) .. ' ~= ' .. dump(d[k]) end
            end
            return 'same')"),
                  "same");
        if (i % 50 == 0) {  // protoc reads the same bytes
            EXPECT_FALSE(Protoc("--decode=sample.AllTypes sample.proto", String("return encoded")).empty());
        }
    }
}

TEST_F(PbModuleTest, DefaultsFollowTheSyntaxAndTheOptions) {
    EXPECT_EQ(String("return dump(pb.decode('sample.Item', ''))"), "{counts={},id=0,name=\"\"}");
    EXPECT_EQ(String("return dump(pb.decode('legacy.Settings', ''))"), "{}");
    EXPECT_EQ(String("return dump(pb.defaults('legacy.Settings'))"),
              "{enabled=true,level=7,mode=\"FAST\",ratio=0.5,title=\"untitled\"}");
    EXPECT_EQ(String("pb.option('use_default_values') local t = pb.decode('legacy.Settings', pb.encode('legacy.Settings', {level = 1}))"
                     " pb.option('auto_default_values') return dump(t)"),
              "{enabled=true,level=1,mode=\"FAST\",packed_values={},ratio=0.5,title=\"untitled\",values={}}");
    EXPECT_EQ(String("pb.option('use_default_metatable') local t = pb.decode('legacy.Settings', '')"
                     " pb.option('auto_default_values') return dump(t) .. t.title"),
              "{packed_values={},values={}}untitled");
    EXPECT_EQ(String("pb.option('no_default_values') local t = pb.decode('sample.Item', '')"
                     " pb.option('auto_default_values') return dump(t)"),
              "{}");
    EXPECT_EQ(String("pb.option('decode_default_array') local t = pb.decode('legacy.Settings', '')"
                     " pb.option('no_decode_default_array') return dump(t)"),
              "{packed_values={},values={}}");
    // proto3 zeros are left out unless asked for.
    EXPECT_EQ(String("return pb.tohex(pb.encode('sample.Item', {id = 0, name = ''}))"), "");
    EXPECT_EQ(String("pb.option('encode_default_values') local s = pb.tohex(pb.encode('sample.Item', {id = 0}))"
                     " pb.option('no_encode_default_values') return s"),
              "08 00");
}

TEST_F(PbModuleTest, EnumsGoByNameOrNumber) {
    EXPECT_EQ(String("return pb.tohex(pb.encode('sample.AllTypes', {color = 'GREEN'})) .. '|' .."
                     " pb.tohex(pb.encode('sample.AllTypes', {color = 2}))"),
              "80 01 02|80 01 02");
    EXPECT_EQ(String("return tostring(pb.decode('sample.AllTypes', pb.encode('sample.AllTypes', {color = 7})).color)"), "7");
    EXPECT_EQ(String("pb.option('enum_as_value') local c = pb.decode('sample.AllTypes', pb.encode('sample.AllTypes', {color = 'BLUE'})).color"
                     " pb.option('enum_as_name') return tostring(c)"),
              "-3");
    EXPECT_EQ(String("return pb.enum('sample.Color', 'GREEN') .. pb.enum('.sample.Color', -3)"), "2BLUE");
    EXPECT_NE(ErrorOf("pb.encode('sample.AllTypes', {color = 'PURPLE'})").find("PURPLE"), std::string::npos);
}

TEST_F(PbModuleTest, TypeAndFieldQueriesDescribeTheSchema) {
    EXPECT_EQ(String("return table.concat({pb.type('sample.Item')}, ' ')"), ".sample.Item Item message");
    EXPECT_EQ(String("return table.concat({pb.type('sample.Color')}, ' ')"), ".sample.Color Color enum");
    EXPECT_EQ(String("return select(3, pb.type('.sample.AllTypes.ScoresEntry'))"), "map");
    EXPECT_EQ(String("local n, num, t, d, l = pb.field('legacy.Settings', 'mode') return n .. num .. t .. d .. l"),
              "mode4.legacy.ModeFASToptional");
    EXPECT_EQ(String("local t = {} for n, num, ty, d, l in pb.fields('sample.Item') do t[#t + 1] = n .. ':' .. ty .. ':' .. l end"
                     " return table.concat(t, ' ')"),
              "id:int32:optional name:string:optional counts:int32:packed");
    EXPECT_EQ(String("local a, b, c, d, e, f, g = pb.field('sample.AllTypes', 25)"
                     " return table.concat({a, b, c, tostring(d), e, f, g}, ' ')"),
              "number 25 int32 nil optional choice 1");
    EXPECT_EQ(String("local n = 0 for name in pb.types() do n = n + 1 end return tostring(n)"), "8");
    EXPECT_EQ(String("return pb.typefmt('sint64') .. pb.typefmt('.sample.Color') .. pb.typefmt('sample.Item')"), "Jvs");
    EXPECT_EQ(String("pb.clear('sample.Item') local gone = pb.type('sample.Item') == nil"
                     " local ok = pcall(pb.encode, 'sample.AllTypes', {item = {}})"
                     " return tostring(gone) .. tostring(ok)"),
              "truefalse");
}

TEST_F(PbModuleTest, PackAndUnpackTakeTheFieldsInNumberOrder) {
    EXPECT_EQ(String("return pb.tohex(pb.pack('sample.Item', 5, 'x', {1, 2}))"), "08 05 12 01 78 1A 02 01 02");
    EXPECT_EQ(String("local id, name, counts = pb.unpack(pb.pack('sample.Item', 5, 'x', {1, 2}), 'sample.Item')"
                     " return id .. name .. table.concat(counts, ',')"),
              "5x1,2");
}

TEST_F(PbModuleTest, ValuesTheCompiledEncoderDoesNotTakeGoToTheCEncoder) {
    // Each is written by the C encoder, or refused with its message, exactly as without the fast path.
    const char* cases[] = {
        "{i64 = '#-9223372036854775808'}", "{u64 = 2^60}", "{b = 1}", "{str = 12}", "{color = '2'}",
        "{db = -0.0}", "{item = {id = '#5'}}", "{packed_ints = {1, '#2'}}", "{str = string.rep('x', 300000)}",
    };
    for (const char* table : cases) {
        EXPECT_EQ(String(std::string("local ok, a = pcall(pb.encode, 'sample.AllTypes', ") + table + ")"
                         " local ok2, b = pcall(pb.encode, 'sample.AllTypes', " + table + ", require('pb.buffer').new())"
                         " if ok2 then b = b:result() end return tostring(ok) .. tostring(ok2) .. tostring(a == b)"),
                  "truetruetrue")
            << table;
    }
    EXPECT_NE(ErrorOf("pb.encode('sample.AllTypes', {i32 = 'x'})").find("i32"), std::string::npos);
    EXPECT_NE(ErrorOf("pb.encode('sample.AllTypes', {items = {1}})").find("table expected"), std::string::npos);
}

// pb.decode of a string, slice or buffer, into a new table or a given one, goes through a Lua decoder
// compiled for the type; while hooks are on (none is set here), through the C decoder (cdecode). Both
// give the same table, or the same error, for every input.
class PbDecodePathsTest : public PbModuleTest {
protected:
    void SetUp() override {
        PbModuleTest::SetUp();
        Run("slice = require('pb.slice')\n"
            "function cdecode(...)\n"
            "  pb.option('enable_hooks')\n"
            "  local results = {pcall(pb.decode, ...)}\n"
            "  pb.option('disable_hooks')\n"
            "  return unpack(results, 1, 2)\n"
            "end\n"
            "function bothWays(name, data)\n"
            "  local ok1, a = pcall(pb.decode, name, data)\n"
            "  local ok3, a3 = pcall(pb.decode, name, data, {})\n"
            "  local ok2, b = cdecode(name, data, {})\n"
            "  local first, into = tostring(ok1) .. ' ' .. dump(a), tostring(ok3) .. ' ' .. dump(a3)\n"
            "  if into ~= first then first = first .. ' | into a table: ' .. into end\n"
            "  return first, tostring(ok2) .. ' ' .. dump(b)\n"
            "end\n");
    }
    // The two answers for `data` (a Lua expression), which the caller compares.
    std::pair<std::string, std::string> BothWays(const std::string& type, const std::string& data) {
        const auto results = Run("return bothWays('" + type + "', " + data + ")");
        return {results.at(0).AsString(), results.at(1).AsString()};
    }
};

TEST_F(PbDecodePathsTest, EveryValueOfEveryFieldTypeReadsTheSame) {
    const char* texts[] = {
        "i64: -1 i32: -1 s32: -1 s64: -1 sf32: -1 sf64: -1",
        "i64: -9223372036854775808 s64: -9223372036854775808 sf64: -9223372036854775808 i32: -2147483648",
        "i64: 9223372036854775807 s64: 9223372036854775807 u64: 18446744073709551615 f64: 18446744073709551615",
        "u64: 9007199254740993 i64: 72057594037927935 s32: 2147483647 u32: 4294967295", "s32: -2147483648",
        "f32: 4294967295 sf32: -2147483648 fl: -0 db: -0 b: true",
        "fl: inf db: -inf", "fl: nan db: nan", "fl: 1e-45 db: 4.9e-324", "fl: 3.4028235e38",
        "color: BLUE colors: 5 colors: -3 colors: COLOR_NONE colors: 2147483647 colors: -2147483648",
        "str: \"\" by: \"\\000\\377\" names: \"\" names: \"x\" item { } items { } items { counts: -1 }",
        "scores { } scores { key: \"k\" } scores { value: 4 } by_id { key: 1 } by_id { value { id: 2 } }",
        "packed_ints: -1 packed_ints: 2147483647 zigzags: -9223372036854775808 zigzags: 9223372036854775807",
        "doubles: 0.5 doubles: -1e300 unpacked_ints: 0 unpacked_ints: -1 text: \"t\"", "number: 3",
    };
    for (const char* text : texts) {
        const std::string bytes = Protoc("--encode=sample.AllTypes sample.proto", text);
        const auto [compiled, c] = BothWays("sample.AllTypes", "pb.fromhex('" + Hex(bytes) + "')");
        EXPECT_EQ(compiled, c) << text;
        EXPECT_EQ(compiled.rfind("true", 0), 0u) << text;
    }
    const std::string settings = Protoc("--encode=legacy.Settings legacy.proto", "level: -3 mode: SLOW values: 1 packed_values: 2");
    const auto [compiled, c] = BothWays("legacy.Settings", "pb.fromhex('" + Hex(settings) + "')");
    EXPECT_EQ(compiled, c);
}

TEST_F(PbDecodePathsTest, UnusualButValidWireFormsReadTheSame) {
    const struct {
        const char* type;
        const char* data;
    } cases[] = {
        {"sample.AllTypes", "'\\144\\1\\5\\144\\1\\6'"},                  // a packed field in unpacked form
        {"sample.AllTypes", "'\\152\\1\\7\\154\\1\\2\\1\\2'"},            // an unpacked field, both forms
        {"sample.AllTypes", "'\\8\\1\\8\\2\\104\\1\\104\\0'"},            // the last of repeated singular values
        {"sample.AllTypes", "'\\104\\1\\8\\5\\138\\1\\2\\8\\1\\8\\7'"},   // fields out of number order
        {"sample.AllTypes", "'\\152\\6\\1\\161\\6\\1\\2\\3\\4\\5\\6\\7\\8\\170\\6\\0\\173\\6\\1\\2\\3\\4\\8\\9'"},  // unknown
        {"sample.AllTypes", "'\\178\\1\\9\\16\\3\\24\\1\\10\\1\\107\\32\\0'"},  // a map entry value first, with unknowns
        {"sample.AllTypes", "'\\138\\1\\0\\138\\1\\2\\8\\9'"},             // a message field twice: the last one
        {"sample.AllTypes", "'\\128\\1\\255\\255\\255\\255\\255\\255\\255\\255\\255\\1'"},  // a ten-byte enum
        {"sample.AllTypes", "'\\104\\128\\128\\128\\128\\128\\128\\128\\128\\128\\1'"},  // true only in bit 63
        {"sample.AllTypes", "'\\8\\128\\128\\128\\128\\16'"},               // a 32-bit field with bits above 32
        {"sample.AllTypes", "''"},
        {"sample.Item", "'\\26\\0\\26\\1\\5'"},                            // an empty packed run, then one more
        {"legacy.Settings", "'\\48\\1\\58\\1\\2\\48\\3'"},
        // NaNs of every sign and payload, and the infinities next to them: a NaN is read as a number.
        {"sample.AllTypes", "'\\218\\1\\48' .. pb.fromhex('ff ff ff ff ff ff ff ff  ff ff ff ff ff ff fe ff  00 00 00 00 00 00 f5 ff"
                            "  01 00 00 00 00 00 f0 7f  00 00 00 00 00 00 f0 ff  00 00 00 00 00 00 f8 7f')"},
        {"sample.AllTypes", "'\\93' .. pb.fromhex('ff ff ff ff') .. '\\93' .. pb.fromhex('01 00 80 7f') .. '\\97'"
                            " .. pb.fromhex('00 00 00 00 00 00 f4 ff')"},
        {"sample.AllTypes", "'\\93' .. pb.fromhex('00 00 80 ff')"},
    };
    for (const auto& c : cases) {
        const auto [compiled, cDecoder] = BothWays(c.type, c.data);
        EXPECT_EQ(compiled, cDecoder) << c.data;
        EXPECT_EQ(compiled.rfind("true", 0), 0u) << c.data;
    }
    // Also once the decoder runs compiled, which takes a few hundred calls.
    EXPECT_EQ(String("local data = '\\218\\1\\24' .. pb.fromhex('ff ff ff ff ff ff fe ff  ff ff ff ff ff ff ff ff"
                     "  00 00 00 00 00 00 f5 ff')"
                     " for _ = 1, 2000 do local d = pb.decode('sample.AllTypes', data).doubles"
                     "   for i = 1, 3 do if type(d[i]) ~= 'number' or d[i] == d[i] then return tostring(d[i]) end end"
                     " end return 'nan'"),
              "nan");
}

TEST_F(PbDecodePathsTest, DamagedMessagesReadTheSameOrFailTheSame) {
    const std::string bytes = Protoc("--encode=sample.AllTypes sample.proto",
                                     "i32: 1 i64: -2 str: \"abc\" item { id: 2 counts: 1 counts: 300 } scores { key: \"k\" value: 3 }"
                                     " by_id { key: 5 value { name: \"n\" } } fl: 1 db: 2 packed_ints: 70000 colors: BLUE"
                                     " items { id: 1 } items { id: 2 } zigzags: -5 f64: 9 sf32: -4");
    Run("good = pb.fromhex('" + Hex(bytes) + "')");
    // Every cut, and random damage: each byte replaced, bytes inserted and dropped.
    EXPECT_EQ(String("local differ = {}\n"
                     "local function check(data)\n"
                     "  local a, b = bothWays('sample.AllTypes', data)\n"
                     "  if a ~= b then differ[#differ + 1] = pb.tohex(data) .. ': ' .. a .. ' ~= ' .. b end\n"
                     "end\n"
                     "for n = 0, #good do check(good:sub(1, n)) end\n"
                     "math.randomseed(11)\n"
                     "for _ = 1, 3000 do\n"
                     "  local at = math.random(1, #good)\n"
                     "  local byte = string.char(math.random(0, 255))\n"
                     "  local kind = math.random(1, 3)\n"
                     "  if kind == 1 then check(good:sub(1, at - 1) .. byte .. good:sub(at + 1))\n"
                     "  elseif kind == 2 then check(good:sub(1, at - 1) .. byte .. good:sub(at))\n"
                     "  else check(good:sub(1, at - 1) .. good:sub(at + 1)) end\n"
                     "end\n"
                     "return table.concat(differ, '\\n')"),
              "");
}

TEST_F(PbDecodePathsTest, RandomMessagesAndDeepNestingReadTheSame) {
    EXPECT_EQ(String(R"(
        math.randomseed(5)
        local function int(lo, hi) return math.random(lo, hi) end
        local function str() local t = {} for i = 1, int(0, 6) do t[i] = string.char(int(0, 255)) end return table.concat(t) end
        local function list(n, f) local t = {} for i = 1, n do t[i] = f() end return t end
        local colors = {'COLOR_NONE', 'RED', 'GREEN', 'BLUE', 9}
        local function item() return {id = int(-1e9, 1e9), name = str(), counts = list(int(0, 3), function() return int(-1e9, 1e9) end)} end
        local differ = {}
        for _ = 1, 300 do
          local m = {
            i32 = int(-1e9, 1e9), i64 = int(-1e9, 1e9) * 2^20, u32 = int(0, 4e9), u64 = int(0, 2^31) * 2^21,
            s32 = int(-1e9, 1e9), s64 = int(-1e9, 1e9) * 2^21, f32 = int(0, 4e9), f64 = int(0, 2^31) * 2^21,
            sf32 = int(-2e9, 2e9), sf64 = int(-1e9, 1e9) * 2^21, fl = int(-1e6, 1e6) / 64, db = int(-1e9, 1e9) / 3,
            b = int(0, 1) == 1, str = str(), by = str(), color = colors[int(1, 5)], item = int(0, 1) == 1 and item() or nil,
            packed_ints = list(int(0, 4), function() return int(-2e9, 2e9) end),
            unpacked_ints = list(int(0, 4), function() return int(-9, 9) end), names = list(int(0, 3), str),
            items = list(int(0, 3), item), colors = list(int(0, 3), function() return colors[int(1, 5)] end),
            doubles = list(int(0, 3), function() return int(-1e9, 1e9) / 7 end),
            zigzags = list(int(0, 3), function() return int(-1e9, 1e9) * 2^20 end), scores = {}, by_id = {},
          }
          for _ = 1, int(0, 3) do m.scores[str()] = int(-1e9, 1e9) end
          for _ = 1, int(0, 3) do m.by_id[int(-1e9, 1e9)] = item() end
          local data = pb.encode('sample.AllTypes', m)
          local a, b = bothWays('sample.AllTypes', data)
          if a ~= b then differ[#differ + 1] = a .. ' ~= ' .. b end
        end
        -- Nesting up to and past where the compiled decoder leaves the work to the C decoder.
        local buffer = require('pb.buffer')
        local s = buffer.new():pack('v', 16, 7):result()
        for depth = 1, 105 do
          s = buffer.new():pack('vsvv', 10, s, 16, depth):result()
          local a, b = bothWays('sample.Node', s)
          if a ~= b then differ[#differ + 1] = depth .. ': ' .. a .. ' ~= ' .. b end
        end
        return table.concat(differ, '\n'))"),
              "");
}

// The loops of a compiled decoder (packed elements, repeated fields, maps, fields out of order) are
// compiled on what they read first; messages read after that, longer, shorter, damaged or in another
// order, read as the C decoder reads them.
TEST_F(PbDecodePathsTest, ListsOfEveryLengthReadTheSameAfterTheFirstMessage) {
    EXPECT_EQ(String(R"(
        local function message(n)
          local m = {packed_ints = {}, names = {}, items = {}, scores = {}, by_id = {}, unpacked_ints = {}}
          for i = 1, n do
            m.packed_ints[i] = i * 1000 - 3 m.names[i] = 'n' .. i m.unpacked_ints[i] = -i
            m.items[i] = {id = i, name = 'item' .. i, counts = {i, i + 300}}
            m.scores['k' .. i] = i m.by_id[i] = {id = -i}
          end
          return pb.encode('sample.AllTypes', m)
        end
        local cases = {message(1)}
        for _, n in ipairs({0, 2, 3, 17, 1, 40}) do cases[#cases + 1] = message(n) end
        cases[#cases + 1] = message(5):sub(1, -4)                   -- cut short
        cases[#cases + 1] = message(2) .. '\8\7' .. message(3)      -- a field out of order between them
        local differ = {}
        for round = 1, 400 do
          for i, data in ipairs(cases) do
            if round > 1 or i == 1 then
              local a, b = bothWays('sample.AllTypes', data)
              if a ~= b then differ[#differ + 1] = round .. '/' .. i .. ': ' .. a .. ' ~= ' .. b end
            end
          end
          if #differ > 3 then break end
        end
        return table.concat(differ, '\n'))"),
              "");
}

// Slices, buffers and the decode options the compiled decoders follow give what the C decoder gives:
// each option (alone and with others) on proto3 and proto2 messages, 64-bit values on both sides of
// 32 bits, enums known and not, absent fields, maps and arrays.
TEST_F(PbDecodePathsTest, SlicesBuffersAndDecodeOptionsReadLikeTheCDecoder) {
    Run("buffer = require('pb.buffer')\n"
        "function everyWay(name, data)\n"
        "  local function show(ok, t)\n"
        "    if not ok or type(t) ~= 'table' then return tostring(ok) .. ' ' .. tostring(t) end\n"
        "    local mt = getmetatable(t)\n"
        "    return 'true ' .. dump(t) .. (mt and (' mt=' .. tostring(mt == pb.defaults(name))) or '')\n"
        "  end\n"
        "  local c = show(cdecode(name, data, {}))\n"
        "  local viewed = slice.new('\\255\\255' .. data .. '\\1', 3, #data + 2)\n"
        "  for _, d in ipairs({data, slice.new(data), buffer.new(data), viewed}) do\n"
        "    local got = show(pcall(pb.decode, name, d))\n"
        "    if got ~= c then return got .. ' | C decoder: ' .. c end\n"
        "    got = show(pcall(pb.decode, name, d, {}))\n"
        "    if got ~= c then return got .. ' (into a table) | C decoder: ' .. c end\n"
        "  end\n"
        "  return c\n"
        "end\n");
    const char* texts[] = {
        "i64: -1 u64: 18446744073709551615 s64: -9223372036854775808 sf64: 4294967296 f64: 4294967295",
        "i64: -2147483648 s64: -2147483649 u64: 4294967296 sf64: -1 f64: 9007199254740993 i32: 7",
        "color: BLUE colors: 5 colors: -3 colors: COLOR_NONE str: \"s\" scores { key: \"k\" value: 3 }",
        "by_id { key: 1 value { id: 2 } } items { } packed_ints: 1 zigzags: -5 zigzags: 9223372036854775807", "",
    };
    const char* optionSets[] = {
        "", "enum_as_value", "int64_as_string", "int64_as_hexstring", "no_default_values", "use_default_values",
        "use_default_metatable", "no_default_values decode_default_array", "enum_as_value int64_as_string use_default_metatable",
    };
    std::vector<std::string> messages;
    for (const char* text : texts) messages.push_back(Hex(Protoc("--encode=sample.AllTypes sample.proto", text)));
    const std::string legacy = Hex(Protoc("--encode=legacy.Settings legacy.proto", "level: -3 mode: SLOW values: 1 packed_values: 2"));
    for (const char* options : optionSets) {
        Run(std::string("for o in ('") + options + "'):gmatch('%S+') do pb.option(o) end");
        for (const auto& [type, hex] : [&] {
                 std::vector<std::pair<std::string, std::string>> all{{"legacy.Settings", legacy}, {"legacy.Settings", ""}};
                 for (const auto& m : messages) all.emplace_back("sample.AllTypes", m);
                 return all;
             }()) {
            const std::string got = String("return everyWay('" + type + "', pb.fromhex('" + hex + "'))");
            EXPECT_EQ(got.find('|'), std::string::npos) << options << " " << type << " " << hex << ": " << got;
            EXPECT_EQ(got.rfind("true", 0), 0u) << options << " " << type << ": " << got;
        }
        Run("for _, o in ipairs({'enum_as_name', 'int64_as_number', 'auto_default_values', 'no_decode_default_array'}) do pb.option(o) end");
    }
    // What the options give, read through the compiled decoder of a string.
    Run("pb.option('int64_as_string')");
    EXPECT_EQ(String("local t = pb.decode('sample.AllTypes', pb.fromhex('" + messages[0] + "')) return t.u64 .. ' ' .. t.s64 .. ' ' .. t.sf64"),
              "#18446744073709551615 #-9223372036854775808 #4294967296");
    Run("pb.option('int64_as_hexstring')");
    EXPECT_EQ(String("local t = pb.decode('sample.AllTypes', pb.fromhex('" + messages[1] + "')) return t.s64 .. ' ' .. t.i64 .. ' ' .. t.sf64"),
              "#0xFFFFFFFF7FFFFFFF -2147483648 -1");
    Run("pb.option('int64_as_number') pb.option('enum_as_value') pb.option('use_default_metatable')");
    EXPECT_EQ(String("local t = pb.decode('sample.AllTypes', pb.fromhex('" + messages[2] + "'))\n"
                     "return tostring(t.color) .. ' ' .. tostring(t.i32) .. ' ' .. tostring(rawget(t, 'i32')) .. ' ' .. #t.names"),
              "-3 0 nil 0");
}

TEST_F(PbDecodePathsTest, DecodedMapsAndArraysGetTheMetatablesSetForThem) {
    Run("data = pb.encode('sample.AllTypes', {packed_ints = {1, 2}, names = {'a'}, items = {{counts = {3}}},"
        " scores = {k = 1}, by_id = {[2] = {counts = {4}}}, item = {id = 1}})\n"
        "mapMeta = {__index = function() return 'map' end}\n"
        // A __newindex does not stand in the way of filling the array.
        "arrayMeta = {__newindex = function() error('written through the metatable') end}\n"
        "function marks(t)\n"
        "  local function m(x) return x == nil and '-' or x == mapMeta and 'M' or x == arrayMeta and 'A' or '?' end\n"
        "  return m(getmetatable(t)) .. m(getmetatable(t.packed_ints)) .. m(getmetatable(t.names))"
        "    .. m(getmetatable(t.items)) .. m(getmetatable(t.items[1].counts)) .. m(getmetatable(t.scores))"
        "    .. m(getmetatable(t.by_id)) .. m(getmetatable(t.by_id[2].counts)) .. m(getmetatable(t.item))"
        "    .. #t.packed_ints .. t.packed_ints[2] .. t.scores.k\n"
        "end\n"
        "function bothMarks() return marks(pb.decode('sample.AllTypes', data)) .. ' '"
        "  .. marks(pb.decode('sample.AllTypes', slice.new(data))) end\n");
    EXPECT_EQ(String("return bothMarks()"), "---------221 ---------221");
    EXPECT_EQ(String("local old = pb.defaults('*map', mapMeta) local again = pb.defaults('*array', arrayMeta)"
                     " return tostring(old) .. tostring(again) .. tostring(pb.defaults('*map') == mapMeta)"),
              "nilniltrue");
    EXPECT_EQ(String("return bothMarks()"), "-AAAAMMA-221 -AAAAMMA-221");
    // The metatables do not depend on the default-value option, and reach the empty arrays it makes.
    EXPECT_EQ(String("pb.option('use_default_metatable') local s = bothMarks() pb.option('auto_default_values') return s"),
              "?AAAAMMA?221 ?AAAAMMA?221");
    EXPECT_EQ(String("pb.option('decode_default_array') local t = pb.decode('legacy.Settings', '')"
                     " pb.option('no_decode_default_array') return tostring(getmetatable(t.values) == arrayMeta)"),
              "true");
    // Another state has its own; nil takes one away.
    EXPECT_EQ(String("local old = pb.state(nil) local none = pb.defaults('*map') pb.state(old)"
                     " pb.defaults('*map', nil) local s = bothMarks() pb.defaults('*array', nil)"
                     " return tostring(none) .. ' ' .. s .. ' ' .. bothMarks()"),
              "nil -AAAA--A-221 -AAAA--A-221 ---------221 ---------221");
    EXPECT_NE(ErrorOf("pb.defaults('*array', 5)"), "");
    EXPECT_NE(ErrorOf("pb.defaults('*other')").find("does not exist"), std::string::npos);
}

TEST_F(PbDecodePathsTest, DecodingIntoATableWithFieldsInItReadsLikeTheCDecoder) {
    // Each prefilled table is made anew for each decoder; what a decoder leaves in it (also on an error,
    // when the C decoder has filled part of it), its metatable and whether it is what came back.
    Run("prefills = {\n"
        "  function() return {i32 = 9, str = 'old', extra = 'kept', item = {id = 5}} end,\n"
        "  function() return {packed_ints = {7, 8}, names = {'z'}, items = {{id = 9}}, scores = {old = 1, k = 5},"
        "    by_id = {[9] = {}}, colors = {}, zigzags = {1}} end,\n"
        "  function() return {packed_ints = 5, scores = 'x', items = false, names = {n = 1}} end,\n"
        "  function() return {text = 'old', number = 4, choice = 'number', level = 2, title = 'mine'} end,\n"
        "  function() return setmetatable({}, {__newindex = function() error('through the metatable') end}) end,\n"
        "}\n"
        "function intoBoth(name, data)\n"
        "  local out = {}\n"
        "  for k, make in ipairs(prefills) do\n"
        "    local function show(decode)\n"
        "      local into = make()\n"
        "      local mt0 = getmetatable(into)\n"
        "      local ok, t = decode(name, data, into)\n"
        "      local mt = getmetatable(into)\n"
        "      return tostring(ok) .. ' ' .. tostring(ok and rawequal(t, into) or t) .. ' ' .. dump(into)"
        "        .. (mt == nil and '' or mt == mt0 and ' own mt' or mt == pb.defaults(name) and ' defaults mt' or ' other mt')"
        "        .. (type(into.packed_ints) == 'table' and getmetatable(into.packed_ints) and ' array mt' or '')\n"
        "    end\n"
        "    local a, c = show(function(...) return pcall(pb.decode, ...) end), show(cdecode)\n"
        "    if a ~= c then out[#out + 1] = k .. ': ' .. a .. ' | C decoder: ' .. c end\n"
        "  end\n"
        "  return table.concat(out, '\\n')\n"
        "end\n");
    const std::string full = Hex(Protoc("--encode=sample.AllTypes sample.proto",
        "i32: 3 str: \"s\" color: BLUE item { id: 1 } packed_ints: 1 packed_ints: 2 unpacked_ints: 4 names: \"a\" names: \"b\""
        " items { id: 1 } items { counts: 2 } scores { key: \"k\" value: 3 } scores { key: \"j\" }"
        " by_id { key: 1 value { id: 2 } } text: \"t\" colors: RED zigzags: -5 i64: -1"));
    const std::string legacy = Hex(Protoc("--encode=legacy.Settings legacy.proto", "level: -3 values: 1 packed_values: 2"));
    const std::pair<const char*, std::string> inputs[] = {
        {"sample.AllTypes", full},
        {"sample.AllTypes", ""},
        {"sample.AllTypes", Hex(Protoc("--encode=sample.AllTypes sample.proto", "number: 3 zigzags: -5 items { }"))},
        {"sample.AllTypes", "10 01 92 01 02 01 02 08 05 92 01 01 03 08 07"},  // out of order, a packed run split in two
        {"sample.AllTypes", full.substr(0, full.size() - 6)},   // cut short: an error
        {"legacy.Settings", legacy},
        {"legacy.Settings", ""},
    };
    const char* optionSets[] = {
        "", "use_default_values", "use_default_metatable", "no_default_values", "no_default_values decode_default_array",
        "enum_as_value int64_as_string",
    };
    Run("pb.defaults('*array', {})");
    for (const char* options : optionSets) {
        Run(std::string("for o in ('") + options + "'):gmatch('%S+') do pb.option(o) end");
        for (const auto& [type, hex] : inputs)
            EXPECT_EQ(String(std::string("return intoBoth('") + type + "', pb.fromhex('" + hex + "'))"), "") << options << " " << type << " " << hex;
        Run("for _, o in ipairs({'enum_as_name', 'int64_as_number', 'auto_default_values', 'no_decode_default_array'}) do pb.option(o) end");
    }
    // What it gives: fields set over, arrays and maps added to, the defaults of the fields not read.
    EXPECT_EQ(String("local t = {i32 = 9, u32 = 4, packed_ints = {7}, scores = {old = 1}, extra = 'kept'}"
                     " local r = pb.decode('sample.AllTypes', pb.encode('sample.AllTypes', {i32 = 3, packed_ints = {1, 2},"
                     " scores = {k = 2}}), t)"
                     " return tostring(r == t) .. ' ' .. t.i32 .. t.u32 .. table.concat(t.packed_ints, ',') .. t.scores.old"
                     " .. t.scores.k .. t.extra"),
              "true 307,1,212kept");
}

TEST_F(PbDecodePathsTest, Proto2GroupsDecodeAsTablesAndUnknownGroupsAreSkipped) {
    Run("assert(pb.loadfile('" + kSchemas + "/groups.pb'))");
    const struct {
        const char* text;
        const char* order;
        const char* skipper;
    } cases[] = {
        {"id: 1 Shipping { city: \"Oslo\" zip: 150 } Line { sku: \"a\" count: 2 Note { text: \"n\" } } Line { sku: \"b\" } tail: \"t\"",
         "{id=1,line={1={count=2,note={text=\"n\"},sku=\"a\"},2={sku=\"b\"}},shipping={city=\"Oslo\",zip=150},tail=\"t\"}",
         "{id=1,tail=\"t\"}"},
        {"Shipping { } Line { Note { } } Line { }", "{line={1={note={}},2={}},shipping={}}", "{}"},
        {"tail: \"x\" Line { count: 1 } id: 2 Line { count: 3 }", "{id=2,line={1={count=1},2={count=3}},tail=\"x\"}", "{id=2,tail=\"x\"}"},
    };
    for (const auto& c : cases) {
        const std::string data = "pb.fromhex('" + Hex(Protoc("--encode=groups.Order groups.proto", c.text)) + "')";
        for (const auto& [type, expected] : {std::pair{"groups.Order", c.order}, std::pair{"groups.Skipper", c.skipper}}) {
            const auto [compiled, cDecoder] = BothWays(type, data);
            EXPECT_EQ(compiled, std::string("true ") + expected) << type << ": " << c.text;
            EXPECT_EQ(cDecoder, compiled) << type << ": " << c.text;
        }
    }
    // Groups nested deep, known or not, within the limit.
    EXPECT_EQ(BothWays("groups.Skipper", "string.rep('\\43', 90) .. string.rep('\\44', 90) .. '\\8\\3'").first, "true {id=3}");
    EXPECT_EQ(BothWays("groups.Order", "'\\43\\67' .. string.rep('\\43', 90) .. string.rep('\\44', 90) .. '\\68\\44'").first,
              "true {line={1={note={}}}}");
    // A group without its end, ended by another group's end, an end alone, or nested past the limit.
    const char* bad[] = {
        "'\\19\\26\\1\\120'", "'\\19\\26\\1\\120\\44'", "'\\20'", "'\\8\\1\\44'", "string.rep('\\43', 150)",
        "string.rep('\\43', 150) .. string.rep('\\44', 150)", "'\\43\\67' .. string.rep('\\68\\44', 2)",
    };
    for (const char* data : bad)
        for (const char* type : {"groups.Order", "groups.Skipper"}) {
            const auto [compiled, cDecoder] = BothWays(type, data);
            EXPECT_EQ(compiled.rfind("false", 0), 0u) << type << ": " << data << " " << compiled;
            EXPECT_EQ(cDecoder, compiled) << type << ": " << data;
        }
    EXPECT_NE(ErrorOf("pb.decode('groups.Order', '\\19\\26\\1\\120')").find("end"), std::string::npos);
    // Writing one is refused by name; the rest of the schema encodes as before.
    EXPECT_NE(ErrorOf("pb.encode('groups.Order', {shipping = {city = 'x'}})").find("'shipping'"), std::string::npos);
    EXPECT_EQ(String("return pb.tohex(pb.encode('groups.Order', {id = 1, tail = 't'}))"), "08 01 52 01 74");
}

TEST(PbModuleOpen, OpeningTheModuleTwiceInOneLuaStateWorks) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    for (int i = 0; i < 2; ++i) {
        lua_pushcfunction(L, luaopen_pb);
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0) << lua_tostring(L, -1);
        lua_setglobal(L, "pb");
    }
    const std::string code = "pb.loadfile('" + kSchemas + "/sample.pb') return pb.tohex(pb.encode('sample.Item', {id = 1}))";
    ASSERT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
    EXPECT_STREQ(lua_tostring(L, -1), "08 01");
    lua_close(L);
}

TEST_F(PbModuleTest, StatesKeepSeparateTypes) {
    EXPECT_EQ(String("local old = pb.state(nil) local none = pb.type('sample.Item') == nil"
                     " pb.state(old) return tostring(none) .. tostring(pb.type('sample.Item') ~= nil)"),
              "truetrue");
}

TEST_F(PbModuleTest, HooksSeeEveryDecodedAndEncodedMessage) {
    EXPECT_EQ(String("pb.option('enable_hooks') pb.hook('sample.Item', function(t) t.seen = true return t end)"
                     " local t = pb.decode('sample.AllTypes', pb.encode('sample.AllTypes', {items = {{id = 1}}}))"
                     " pb.hook('sample.Item', nil) pb.option('disable_hooks') return tostring(t.items[1].seen)"),
              "true");
    EXPECT_EQ(String("pb.option('enable_enchooks') pb.encode_hook('sample.Item', function(t) return {id = t.id + 1} end)"
                     " local s = pb.tohex(pb.encode('sample.Item', {id = 1}))"
                     " pb.encode_hook('sample.Item', nil) pb.option('disable_enchooks') return s"),
              "08 02");
}

TEST_F(PbModuleTest, Int64OptionsAndHashStrings) {
    EXPECT_EQ(String("pb.option('int64_as_string') local t = pb.decode('sample.AllTypes', pb.encode('sample.AllTypes',"
                     " {i64 = '#-9223372036854775808', u64 = '#18446744073709551615', s64 = 5}))"
                     " pb.option('int64_as_number') return t.i64 .. ' ' .. t.u64 .. ' ' .. t.s64"),
              "#-9223372036854775808 #18446744073709551615 5");
    EXPECT_NE(ErrorOf("pb.encode('sample.Item', {id = 1.5})").find("integer"), std::string::npos);
    EXPECT_NE(ErrorOf("pb.encode('sample.Item', {id = 2^40})").find("range"), std::string::npos);
    EXPECT_NE(ErrorOf("pb.encode('sample.Item', {name = {}})").find("name"), std::string::npos);
}

TEST_F(PbModuleTest, HostileInputEndsInALuaError) {
    const std::string good = Protoc("--encode=sample.AllTypes sample.proto",
                                    "i32: 1 str: \"abc\" item { id: 2 counts: 1 } scores { key: \"k\" value: 3 } fl: 1");
    Run("good = pb.fromhex('" + Hex(good) + "')");
    // Every truncation either decodes what it holds or fails with a message; none crashes.
    EXPECT_EQ(String("local failed = 0 for n = 1, #good - 1 do"
                     " local ok, err = pcall(pb.decode, 'sample.AllTypes', good:sub(1, n))"
                     " if not ok then assert(type(err) == 'string') failed = failed + 1 end end"
                     " return tostring(failed > 0)"),
              "true");
    const char* hostile[] = {
        "'\\10\\255\\255\\255\\255\\15'",           // a length past the end
        "'\\10\\128\\128\\128\\128\\128\\128\\128\\128\\128\\128\\1'",  // a varint of eleven bytes
        "'\\0'",                                     // field number 0
        "'\\13\\1\\2'",                               // fixed32 cut short
        "'\\11'",                                     // a group start
        "'\\8'",                                      // a tag without its value
        "'\\138\\1\\5\\8\\1\\8'",                    // a nested message cut inside
    };
    for (const char* data : hostile)
        EXPECT_NE(ErrorOf(std::string("pb.decode('sample.AllTypes', ") + data + ")"), "") << data;
    // Garbage: random bytes never crash the decoder.
    EXPECT_EQ(String("math.randomseed(7) for _ = 1, 2000 do local t = {}"
                     " for i = 1, math.random(1, 40) do t[i] = string.char(math.random(0, 255)) end"
                     " pcall(pb.decode, 'sample.AllTypes', table.concat(t)) end return 'done'"),
              "done");
    // Messages nested deeper than the limit, written or read.
    EXPECT_NE(ErrorOf("local n = {value = 1} n.child = n pb.encode('sample.Node', n)").find("deeper"), std::string::npos);
    EXPECT_NE(ErrorOf("local buffer = require('pb.buffer') local s = ''"
                      " for _ = 1, 150 do s = buffer.new():pack('vs', 10, s):result() end pb.decode('sample.Node', s)")
                  .find("deeper"),
              std::string::npos);
    EXPECT_NE(ErrorOf("pb.decode('no.Such', '')").find("does not exist"), std::string::npos);
    EXPECT_EQ(String("local ok, pos = pb.load('\\10\\5\\1') return tostring(ok) .. ' ' .. type(pos)"), "false number");
}

TEST_F(PbModuleTest, SlicesAndBuffersWorkTheWireDirectly) {
    EXPECT_EQ(String("local buffer = require('pb.buffer') local b = buffer.new()"
                     " b:pack('v(vs)jdF', 150, 1, 'hi', -2, 7, 0.5) return b:tohex()"),
              "96 01 04 01 02 68 69 03 07 00 00 00 00 00 00 00 00 00 E0 3F");
    EXPECT_EQ(String("local slice = require('pb.slice') local buffer = require('pb.buffer')"
                     " local s = slice.new(buffer.new():pack('v(vs)jdF', 150, 1, 'hi', -2, 7, 0.5):result())"
                     " local a = s:unpack('v') s:enter() local b, c = s:unpack('vs') local rest = #s s:leave()"
                     " local d, e, f = s:unpack('jdF')"
                     " return table.concat({a, b, c, rest, d, e, f, s:unpack('@')}, ' ')"),
              "150 1 hi 0 -2 7 0.5 21");
    EXPECT_EQ(String("local conv = require('pb.conv') return table.concat({conv.encode_sint32(-1), conv.decode_sint32(3),"
                     " conv.encode_int32(-1), conv.decode_int32(4294967295), conv.decode_float(conv.encode_float(0.25))}, ' ')"),
              "1 -2 4294967295 -1 0.25");
    EXPECT_EQ(String("local b = require('pb.buffer').new() pb.encode('sample.Item', {id = 1}, b) return pb.tohex(b)"), "08 01");
    EXPECT_NE(ErrorOf("require('pb.slice').new('\\255'):unpack('v')"), "");
}

}  // namespace
