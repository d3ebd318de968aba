// protobuf.c driven from real Lua the way its Lua half drives it (data/protobuf_harness.lua), checked
// against Debian's protoc on the same schemas.

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/State.h"
#include "runtime/Value.h"
#include "tests/runtime/LuaTestSupport.h"

namespace fs = std::filesystem;
using lua::Value;
using lua::testing::ErrorOf;
using lua::testing::Eval;

namespace {

const fs::path kData = THISTLE_TEST_DATA;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A folder of its own for the compiled schemas and protoc's input and output.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "protobuf-c-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        _dir = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    const fs::path& dir() const { return _dir; }

private:
    fs::path _dir;
};

// Runs protoc on the test schemas with `input` on its standard input; fails the test when it fails.
std::string Protoc(const Scratch& scratch, const std::string& arguments, const std::string& input = {}) {
    const auto in = scratch.dir() / "protoc.in", out = scratch.dir() / "protoc.out", err = scratch.dir() / "protoc.err";
    WriteAll(in, input);
    const std::string command = "protoc -I '" + kData.string() + "' " + arguments + " < '" + in.string() + "' > '" +
                                out.string() + "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << command << "\n" << ReadAll(err);
    return ReadAll(out);
}

std::string Encode(const Scratch& s, const std::string& type, const std::string& text) {
    return Protoc(s, "--encode=" + type + " game.proto login.proto", text);
}

std::string DecodeText(const Scratch& s, const std::string& type, const std::string& bytes) {
    return Protoc(s, "--decode=" + type + " game.proto login.proto", bytes);
}

class ProtobufCModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.OpenLibs();
        Protoc(scratch, "--include_imports -o '" + SchemaPath() + "' game.proto login.proto");
        Protoc(scratch, "-o '" + (scratch.dir() / "game-only.pb").string() + "' game.proto");
        Preload("protobuf", "protobuf_harness.lua");
        Preload("test_support", "test_support.lua");
        state.DoString("protobuf = require('protobuf'); support = require('test_support'); c = require('protobuf.c')\n"
                       "protobuf_env = protobuf.env");
        state.DoString("protobuf.register_file('" + SchemaPath() + "')");
    }

    std::string SchemaPath() const { return (scratch.dir() / "schema.pb").string(); }

    // Makes require(name) run the data file `file`.
    void Preload(const std::string& name, const std::string& file) {
        lua_State* L = state.L();
        const std::string text = ReadAll(kData / file);
        ASSERT_EQ(luaL_loadbuffer(L, text.data(), text.size(), ("@" + file).c_str()), 0) << lua_tostring(L, -1);
        lua_getglobal(L, "package");
        lua_getfield(L, -1, "preload");
        lua_pushvalue(L, -3);
        lua_setfield(L, -2, name.c_str());
        lua_pop(L, 3);
    }

    // Sets the global `name` to a string of `bytes`.
    void SetBytes(const std::string& name, const std::string& bytes) {
        state.DoString("function set_global(name, value) _G[name] = value end");
        state.CallFunction("set_global", {name, lua::ByteString(bytes)});
    }

    // Encodes the Lua table literal `table` as `type` with the harness.
    std::string LuaEncode(const std::string& type, const std::string& table) {
        return Eval(state, "return protobuf.encode('" + type + "', " + table + ")").AsString();
    }

    Scratch scratch;
    lua::testing::LogRecorder log;
    lua::State state;
};

TEST_F(ProtobufCModuleTest, RequireGivesTheModuleInAHostStateWithoutAGlobal) {
    lua::State fresh;
    fresh.OpenLibs();
    EXPECT_EQ(Eval(fresh, "local c = require('protobuf.c'); return type(c._env_new) .. type(c._decode) .. "
                          "type(c._wmessage_int64) .. type(c._pattern_unpack)")
                  .AsString(),
              "functionfunctionfunctionfunction");
    EXPECT_TRUE(Eval(fresh, "return rawget(_G, 'protobuf') == nil").AsBool());
}

TEST_F(ProtobufCModuleTest, EncodingMatchesProtocAndProtocBytesDecodeToTheTable) {
    struct Case {
        const char* type;
        const char* text;
        const char* table;
    };
    const Case cases[] = {
        {"thistle.test.Everything",
         R"(i32: -5 i64: -1234567890123 u32: 4000000000 u64: 12345678901234 s32: -77 s64: -9000000000
            f32: 123456 f64: 99 sf32: -3 sf64: -4 flag: true ratio: 0.25 precise: 3.14159 name: "alpha"
            blob: "\001\002\000\377" suit: CLUBS)",
         R"({i32 = -5, i64 = -1234567890123, u32 = 4000000000, u64 = 12345678901234, s32 = -77, s64 = -9000000000,
            f32 = 123456, f64 = 99, sf32 = -3, sf64 = -4, flag = true, ratio = 0.25, precise = 3.14159,
            name = "alpha", blob = "\1\2\0\255", suit = "CLUBS"})"},
        {"thistle.test.Everything",
         R"(card { suit: HEARTS rank: 12 } numbers: 1 numbers: -2 numbers: 300 packed_numbers: -1
            packed_numbers: 0 packed_numbers: 70000000000 tags: "a" tags: "" tags: "ccc" suits: SPADES
            suits: CLUBS hands { cards { suit: DIAMONDS rank: 1 } cards { suit: SPADES rank: 2 } owner: "Ann" }
            hands { } reals: 0.5 reals: -1e+100 flags: true flags: false header { seq: 9 session: "s" })",
         R"({card = {suit = "HEARTS", rank = 12}, numbers = {1, -2, 300}, packed_numbers = {-1, 0, 70000000000},
            tags = {"a", "", "ccc"}, suits = {"SPADES", "CLUBS"},
            hands = {{cards = {{suit = "DIAMONDS", rank = 1}, {suit = "SPADES", rank = 2}}, owner = "Ann"}, {}},
            reals = {0.5, -1e100}, flags = {true, false}, header = {seq = 9, session = "s"}})"},
        {"thistle.test.Everything",
         R"(i64: -9223372036854775808 u64: 18446744073709551615 s64: 9223372036854775807 f64: 9007199254740993)",
         R"({i64 = "\0\0\0\0\0\0\0\128", u64 = "\255\255\255\255\255\255\255\255",
            s64 = "\255\255\255\255\255\255\255\127", f64 = "\1\0\0\0\0\0\32\0"})"},
        {"thistle.test.Defaults", "", "{}"},
        {"thistle.test.Defaults", "level: 7 title: \"guest\" none: 4", "{level = 7, title = 'guest', none = {4}}"},
        {"thistle.login.LoginRequest", R"(account: "who" user_id: 42 games: 3 games: 7 platform: IOS token: "\000")",
         R"({account = "who", user_id = 42, games = {3, 7}, platform = "IOS", token = "\0"})"},
        {"thistle.test.Node", "value: 1 next { value: 2 next { next { value: 4 } } }",
         "{value = 1, next = {value = 2, next = {next = {value = 4}}}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.table);
        const std::string expected = Encode(scratch, c.type, c.text);
        EXPECT_EQ(LuaEncode(c.type, c.table), expected);
        state.DoString("expected_table = " + std::string(c.table));
        SetBytes("bytes", expected);
        const auto verdict =
            state.DoString("return support.same(expected_table, assert(protobuf.decode('" + std::string(c.type) + "', bytes)))");
        EXPECT_TRUE(verdict.at(0).AsBool()) << (verdict.size() > 1 ? verdict[1].ToString() : "");
    }
}

TEST_F(ProtobufCModuleTest, RandomMessagesRoundTripAndProtocReencodesTheSameBytes) {
    for (int seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const auto results = state.DoString(
            "local m = support.random_everything(" + std::to_string(seed) + ")\n"
            "local bytes = protobuf.encode('thistle.test.Everything', m)\n"
            "local back = assert(protobuf.decode('thistle.test.Everything', bytes))\n"
            "local same, where = support.same(m, back)\n"
            "return bytes, same, where, protobuf.encode('thistle.test.Everything', back)");
        const std::string bytes = results.at(0).AsString();
        EXPECT_TRUE(results.at(1).AsBool()) << results.at(2).ToString();
        EXPECT_EQ(results.at(3).AsString(), bytes) << "encoding the decoded table gives other bytes";
        const std::string text = DecodeText(scratch, "thistle.test.Everything", bytes);
        EXPECT_EQ(Encode(scratch, "thistle.test.Everything", text), bytes) << text;
    }
}

TEST_F(ProtobufCModuleTest, AbsentFieldsReadAsTheirDefaults) {
    const auto results = state.DoString(R"(
        local d = assert(protobuf.decode('thistle.test.Defaults', ''))
        local e = assert(protobuf.decode('thistle.test.Everything', ''))
        local given = protobuf.default('thistle.test.Defaults', { level = 3, hand = { cards = {} } })
        return d.level, d.title, d.trump, d.first, d.rate, d.ready, d.big, d.hand.owner, #d.hand.cards, #d.none,
               e.i32, e.name, e.flag, e.suit, e.ratio, e.card.rank, given.level, given.title, given.hand.owner,
               rawget(d, 'level'))");
    const std::vector<Value> expected{7, "guest", "HEARTS", "SPADES", 1.5, true, -5, "nobody", 0, 0,
                                      0, "", false, "SPADES", 0, 0, 3, "guest", "nobody", Value()};
    ASSERT_EQ(results.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(results[i], expected[i]) << "value " << i + 1;
}

TEST_F(ProtobufCModuleTest, EnumsTravelByNameAndResolveToTheirIds) {
    EXPECT_EQ(Eval(state, "return protobuf.enum_id('thistle.test.Suit', 'CLUBS')"), Value(4));
    EXPECT_EQ(Eval(state, "return protobuf.enum_id('.thistle.login.Platform', 'IOS')"), Value(2));
    EXPECT_TRUE(Eval(state, "return protobuf.enum_id('thistle.test.Suit', 'JOKER')").IsNil());
    EXPECT_TRUE(Eval(state, "return protobuf.enum_id('no.Such', 'CLUBS')").IsNil());
    // By number too, and an open (proto3) enum keeps a number it does not know.
    EXPECT_EQ(LuaEncode("thistle.test.Everything", "{suit = 'HEARTS'}"), Encode(scratch, "thistle.test.Everything", "suit: 2"));
    EXPECT_EQ(LuaEncode("thistle.test.Everything", "{suits = {4, 'SPADES'}}"),
              Encode(scratch, "thistle.test.Everything", "suits: CLUBS suits: SPADES"));
    EXPECT_EQ(Eval(state, "return protobuf.decode('thistle.login.LoginRequest', '\\32\\9').platform"), Value(9));
    EXPECT_EQ(Eval(state, "return protobuf.decode('thistle.test.Everything', '\\128\\1\\3').suit"), Value("DIAMONDS"));
}

TEST_F(ProtobufCModuleTest, SixtyFourBitIntegersTravelAsNumbersOrEightByteStrings) {
    struct Case {
        const char* table;
        const char* text;
    };
    const Case cases[] = {
        {"{i64 = 2^53, u64 = 2^53}", "i64: 9007199254740992 u64: 9007199254740992"},
        {"{i64 = -2^53, sf64 = -1}", "i64: -9007199254740992 sf64: -1"},
        {"{i64 = '-9007199254740993', u64 = '18446744073709551615'}", "i64: -9007199254740993 u64: 18446744073709551615"},
        {"{s64 = '\\1\\0\\0\\0\\0\\0\\32\\0'}", "s64: 9007199254740993"},
    };
    for (const auto& c : cases) EXPECT_EQ(LuaEncode("thistle.test.Everything", c.table), Encode(scratch, "thistle.test.Everything", c.text)) << c.table;
    // Decoded: a number while a Lua number holds it exactly, the 8 bytes beyond.
    const auto results = state.DoString(R"(
        local m = protobuf.decode('thistle.test.Everything',
            protobuf.encode('thistle.test.Everything', {i64 = 2^53, u64 = '18446744073709551615', s64 = -2^53 - 2}))
        return type(m.i64), m.i64 == 2^53, m.u64 == string.rep('\255', 8), #m.s64)");
    EXPECT_EQ(results, (std::vector<Value>{"number", true, true, 8}));
    EXPECT_EQ(Eval(state, "local w = c._wmessage_new(protobuf_env, 'thistle.test.Everything')\n"
                          "c._wmessage_integer(w, 'i64', 0, -1) c._wmessage_integer(w, 'u64', 4294967295, 1)\n"
                          "c._wmessage_integer(w, 'i32', -2, -1)\n"
                          "return c._wmessage_buffer_string(w)")
                  .AsString(),
              Encode(scratch, "thistle.test.Everything", "i64: -4294967296 u64: 8589934591 i32: -2"))
        << "a 64-bit integer in two 32-bit words";
}

TEST_F(ProtobufCModuleTest, TypeQueriesGiveTheFieldCodesTheLuaHalfDispatchesOn) {
    struct Case {
        const char* field;
        int code;
        const char* subtype;
    };
    const Case cases[] = {
        {"i32", 1, ""},        {"i64", 10, ""},      {"u32", 11, ""},           {"u64", 11, ""},
        {"s32", 1, ""},        {"s64", 10, ""},      {"f32", 8, ""},            {"f64", 7, ""},
        {"sf32", 8, ""},       {"sf64", 7, ""},      {"flag", 3, ""},           {"ratio", 2, ""},
        {"precise", 2, ""},    {"name", 5, ""},      {"blob", 9, ""},           {"suit", 4, "thistle.test.Suit"},
        {"card", 6, "thistle.test.Card"}, {"numbers", 129, ""}, {"suits", 132, "thistle.test.Suit"},
        {"hands", 134, "thistle.test.Hand"}, {"header", 6, "common.Header"}, {"missing", 0, ""},
    };
    for (const auto& c : cases) {
        const auto results =
            state.DoString("local code, sub = c._env_type(protobuf_env, 'thistle.test.Everything', '" +
                           std::string(c.field) + "') return code, sub or ''");
        EXPECT_EQ(results.at(0), Value(c.code)) << c.field;
        EXPECT_EQ(results.at(1), Value(c.subtype)) << c.field;
    }
    EXPECT_EQ(Eval(state, "return protobuf.check('thistle.test.Hand')"), Value(true));
    EXPECT_EQ(Eval(state, "return protobuf.check('thistle.test.Nope')"), Value(false));
    EXPECT_EQ(Eval(state, "return protobuf.check('thistle.test.Hand', 'owner')"), Value(true));
    EXPECT_EQ(Eval(state, "return protobuf.check('thistle.test.Hand', 'nope')"), Value(false));
}

TEST_F(ProtobufCModuleTest, BadWritesAreLuaErrorsNamingTheField) {
    struct Case {
        const char* code;
        const char* error;
    };
    const Case cases[] = {
        {"protobuf.encode('thistle.test.Everything', {nope = 1})", "has no field nope"},
        {"protobuf.encode('thistle.test.Everything', {i32 = 2^31})", "thistle.test.Everything.i32 (int32) cannot hold"},
        {"protobuf.encode('thistle.test.Everything', {u32 = -1})", "thistle.test.Everything.u32 (uint32) cannot hold"},
        {"protobuf.encode('thistle.test.Everything', {i32 = 1.5})", "cannot hold 1.5"},
        {"protobuf.encode('thistle.test.Everything', {i32 = 'seven'})", "not 'seven'"},
        {"protobuf.encode('thistle.test.Everything', {i32 = {}})", "takes an integer, not a table"},
        {"protobuf.encode('thistle.test.Everything', {ratio = 'x'})", "takes a number, not a string"},
        {"protobuf.encode('thistle.test.Everything', {suit = 'JOKER'})", "has no value named 'JOKER'"},
        {"protobuf.encode('thistle.test.Everything', {suits = {'HEARTS', 9}})", "has no value 9"},
        {"protobuf.encode('thistle.test.Everything', {name = {}})", "string expected, got table"},
        {"protobuf.encode('thistle.test.Nope', {})", "thistle.test.Nope"},
        {"c._wmessage_integer(c._wmessage_new(protobuf_env, 'thistle.test.Everything'), 'name', 1)",
         "thistle.test.Everything.name (string) is not an integer field"},
        {"c._wmessage_message(c._wmessage_new(protobuf_env, 'thistle.test.Everything'), 'i32')", "is not a message field"},
        {"c._wmessage_integer({}, 'i32', 1)", "protobuf.c writer expected, got table"},
        {"local w = c._wmessage_new(protobuf_env, 'thistle.test.Hand'); local n = c._wmessage_message(w, 'cards');"
         "c._wmessage_delete(w); c._wmessage_integer(n, 'rank', 1)", "the message being encoded was deleted"},
        {"local r = c._rmessage_new(protobuf_env, 'thistle.test.Hand', ''); c._rmessage_delete(r);"
         "c._rmessage_string(r, 'owner', 0)", "the decoded message was deleted"},
        {"local n = {} local top = n for _ = 1, 101 do n.next = {} n = n.next end protobuf.encode('thistle.test.Node', top)",
         "messages nest deeper than 100"},
    };
    for (const auto& c : cases) EXPECT_NE(ErrorOf(state, c.code).find(c.error), std::string::npos) << c.code << "\n" << ErrorOf(state, c.code);
}

// Hostile input: each ends in a Lua error from `assert(protobuf.decode(...))` with the module's reason, and
// the direct reader gives nil.
TEST_F(ProtobufCModuleTest, TruncatedOversizedAndGarbageInputEndInALuaError) {
    struct Case {
        const char* name;
        const char* bytes;  // a Lua expression
        const char* error;
    };
    state.DoString(R"(
        function nested(depth)  -- `depth` Node messages, each the `next` of the one before
            local bytes = ''
            for _ = 1, depth do
                local n = #bytes
                local length = n < 128 and string.char(n) or string.char(n % 128 + 128, math.floor(n / 128))
                bytes = '\18' .. length .. bytes
            end
            return bytes
        end)");
    // The deepest nesting that decodes also encodes again.
    EXPECT_EQ(ErrorOf(state, "local m = protobuf.extract(assert(protobuf.decode('thistle.test.Node', nested(100))))\n"
                             "assert(protobuf.encode('thistle.test.Node', m) == nested(100))"),
              "");
    const Case cases[] = {
        {"truncated varint", "'\\8\\255'", "not a valid thistle.test.Everything"},
        {"truncated string", "'\\114\\5ab'", "not a valid"},
        {"length past the end", "'\\114\\255\\255\\255\\255\\15'", "not a valid"},
        {"length over 2 GiB", "'\\114\\255\\255\\255\\255\\255\\255\\255\\255\\255\\1'", "not a valid"},
        {"unknown wire type", "'\\15'", "not a valid"},
        {"field number zero", "'\\0\\1'", "not a valid"},
        {"end of a group never opened", "'\\12'", "not a valid"},
        {"truncated nested message", "'\\138\\1\\10\\10\\4\\8\\2'", "not a valid"},
        {"nested field running past its message", "'\\138\\1\\2\\9\\1'", "not a valid"},
        {"longer than the limit", "string.rep('\\0', 65 * 2^20)", "is longer than the limit of 67108864 bytes"},
        {"nesting past the limit", "nested(101)", "nested deeper than 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string type = std::string(c.name).find("nesting") == 0 ? "thistle.test.Node" : "thistle.test.Everything";
        const std::string code = "local bytes = " + std::string(c.bytes) +
                                 "\nprotobuf.extract(assert(protobuf.decode('" + type + "', bytes)))";
        const std::string error = ErrorOf(state, code);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(Eval(state, "return c._rmessage_new(protobuf_env, '" + type + "', " + c.bytes + ") == nil").AsBool());
    }
    // A length argument longer than the string, and a buffer pointer longer than the module takes.
    EXPECT_NE(ErrorOf(state, "protobuf.decode('thistle.test.Everything', 'abc', 4)").find("length 4 is longer than the buffer of 3"),
              std::string::npos);
    EXPECT_NE(ErrorOf(state, "local p = c._wmessage_buffer(c._wmessage_new(protobuf_env, 'thistle.test.Hand'))"
                             "protobuf.decode('thistle.test.Everything', p, 2^40)")
                  .find("longer than the limit"),
              std::string::npos);
}

TEST_F(ProtobufCModuleTest, RandomGarbageAndEveryTruncationNeverCrash) {
    const auto results = state.DoString(R"(
        math.randomseed(7)
        local failures, successes = 0, 0
        local function try(bytes)
            local ok = pcall(function() protobuf.extract(assert(protobuf.decode('thistle.test.Everything', bytes))) end)
            if ok then successes = successes + 1 else failures = failures + 1 end
        end
        local valid = protobuf.encode('thistle.test.Everything', support.random_everything(3))
        for n = 0, #valid - 1 do try(valid:sub(1, n)) end
        for _ = 1, 2000 do
            local i = math.random(1, #valid)
            try(valid:sub(1, i - 1) .. string.char(math.random(0, 255)) .. valid:sub(i + 1))
        end
        for _ = 1, 2000 do
            local out = {}
            for i = 1, math.random(0, 64) do out[i] = string.char(math.random(0, 255)) end
            try(table.concat(out))
        end
        return failures, successes, #valid)");
    EXPECT_GT(results.at(0).AsInteger(), results.at(2).AsInteger() - 1) << "every truncation fails";
    EXPECT_GT(results.at(1).AsInteger(), 0);
}

TEST_F(ProtobufCModuleTest, PatternsPackAndUnpackFieldsInOrder) {
    const std::string packed = Eval(state, "return protobuf.pack('thistle.test.Everything i32 name numbers card', "
                                           "-3, 'x', {1, 2}, protobuf.encode('thistle.test.Card', {suit = 'CLUBS', rank = 5}))")
                                   .AsString();
    EXPECT_EQ(packed, Encode(scratch, "thistle.test.Everything",
                             "i32: -3 name: \"x\" numbers: 1 numbers: 2 card { suit: CLUBS rank: 5 }"));
    SetBytes("packed", packed);
    const auto results = state.DoString(R"(
        local i32, name, numbers, card, suit, flag = protobuf.unpack('thistle.test.Everything i32 name numbers card suit flag', packed)
        local rank = protobuf.decode('thistle.test.Card', card).rank
        return i32, name, #numbers, numbers[2], rank, suit, flag)");
    EXPECT_EQ(results, (std::vector<Value>{-3, "x", 2, 2, 5, "SPADES", false}));
    EXPECT_NE(ErrorOf(state, "protobuf.unpack('thistle.test.Everything i32', '\\8')").find("not a valid"), std::string::npos);
}

TEST_F(ProtobufCModuleTest, EncodingIntoABufferHandsPointerAndLengthToTheCallback) {
    const auto results = state.DoString(R"(
        return protobuf.encode('thistle.test.Hand', {owner = 'Bo', cards = {{suit = 'SPADES', rank = 1}}},
            function(buffer, length, extra)
                local hand = assert(protobuf.decode('thistle.test.Hand', buffer, length))
                return type(buffer) .. ' ' .. length .. ' ' .. hand.owner .. ' ' .. hand.cards[1].suit .. ' ' .. extra
            end, 'extra'))");
    EXPECT_EQ(results.at(0), Value("userdata 10 Bo SPADES extra"));
}

TEST_F(ProtobufCModuleTest, RegistrationFailuresSayWhyAndKeepWhatWasRegistered) {
    state.DoString("env2 = c._env_new()");
    struct Case {
        const char* code;
        const char* error;
    };
    const std::string gameOnly = (scratch.dir() / "game-only.pb").string();
    const Case cases[] = {
        {"c._env_register(env2, 'garbage')", "register fail: the schema is not a compiled FileDescriptorSet"},
        {"local f = io.open(GAME_ONLY, 'rb') local b = f:read('*a') f:close() c._env_register(env2, b)",
         "'game.proto' imports 'common.proto', which is neither in the set nor registered before"},
        {"c._env_register(env2)", "bad argument #2"},
        {"c._env_register({}, '')", "protobuf.c environment expected"},
    };
    state.DoString("GAME_ONLY = '" + gameOnly + "'");
    for (const auto& c : cases) {
        const std::string error = ErrorOf(state, c.code);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.code << "\n" << error;
    }
    EXPECT_NE(Eval(state, "return c._last_error(env2)").AsString().find("common.proto"), std::string::npos);
    EXPECT_FALSE(Eval(state, "return c._env_type(env2, 'thistle.test.Hand')").AsBool()) << "a failed set adds nothing";
    // The same set again is accepted and changes nothing.
    state.DoString("protobuf.register_file('" + SchemaPath() + "')");
    EXPECT_EQ(LuaEncode("thistle.test.Card", "{suit = 'CLUBS', rank = 1}"), Encode(scratch, "thistle.test.Card", "suit: CLUBS rank: 1"));
}

// The descriptor types are there from the start: a Lua schema parser encodes its files as a
// google.protobuf.FileDescriptorSet and registers that, and protoc's sets read as messages.
TEST_F(ProtobufCModuleTest, DescriptorTypesAreBuiltInSoThatASetWrittenInLuaRegisters) {
    EXPECT_EQ(Eval(state, "local fresh = c._env_new() return c._env_type(fresh, 'google.protobuf.FileDescriptorSet', 'file')"),
              Value(6 + 128));
    // A protoc set read as the message it is.
    EXPECT_EQ(Eval(state, "local f = io.open('" + SchemaPath() + "', 'rb') local bytes = f:read('*a') f:close()"
                          " local set = protobuf.decode('google.protobuf.FileDescriptorSet', bytes)"
                          " local names = {} for i, file in ipairs(set.file) do names[i] = file.name end"
                          " table.sort(names) return table.concat(names, ' ')"),
              Value("common.proto game.proto login.proto"));
    // Files the way a Lua parser describes them: enum names for labels and types, full type names, field
    // options as a table, and "extensions 100 to max" ending at -1.
    state.DoString(R"(
        local files = {
          {
            name = "lua/shop.proto", package = "shop",
            message_type = {
              {
                name = "Offer",
                field = {
                  { name = "id", number = 1, label = "LABEL_REQUIRED", type = "TYPE_INT32" },
                  { name = "price", number = 2, label = "LABEL_OPTIONAL", type = "TYPE_DOUBLE", default_value = "1.5" },
                  { name = "tags", number = 3, label = "LABEL_REPEATED", type = "TYPE_INT32", options = { packed = true } },
                  { name = "kind", number = 4, label = "LABEL_OPTIONAL", type = "TYPE_ENUM", type_name = ".shop.Kind" },
                  { name = "seller", number = 5, label = "LABEL_OPTIONAL", type = "TYPE_MESSAGE",
                    type_name = ".thistle.test.Card" },
                },
                extension_range = { { start = 100, ["end"] = -1 } },
              },
            },
            enum_type = { { name = "Kind", value = { { name = "NEW", number = 1 }, { name = "USED", number = 2 } } } },
            dependency = { "game.proto" },
            extension = {
              { name = "note", number = 100, label = "LABEL_OPTIONAL", type = "TYPE_STRING", extendee = ".shop.Offer" },
              { name = "far", number = 536870911, label = "LABEL_OPTIONAL", type = "TYPE_INT32", extendee = ".shop.Offer" },
            },
          },
        }
        protobuf.register(protobuf.encode("google.protobuf.FileDescriptorSet", { file = files }))
    )");
    const std::string bytes = LuaEncode("shop.Offer", "{id = 3, tags = {1, 2}, kind = 'USED', seller = {suit = 'HEARTS', rank = 9}}");
    EXPECT_EQ(bytes, std::string("\x08\x03\x1a\x02\x01\x02\x20\x02\x2a\x04\x08\x02\x10\x09"));
    SetBytes("offer", bytes);
    EXPECT_EQ(Eval(state, "local o = protobuf.decode('shop.Offer', offer)"
                          " return o.id .. ' ' .. o.price .. ' ' .. o.tags[2] .. ' ' .. o.kind .. ' ' .. o.seller.suit"),
              Value("3 1.5 2 USED HEARTS"));
    // A set that brings descriptor.proto along (for a custom option) registers, the built-in copy staying.
    const std::string labels = (scratch.dir() / "labels.pb").string();
    Protoc(scratch, "--include_imports -o '" + labels + "' labels.proto");
    state.DoString("protobuf.register_file('" + labels + "')");
    EXPECT_EQ(LuaEncode("thistle.labels.Labelled", "{score = 4}"), std::string("\x08\x04"));
}

// Pattern unpack gives each element of a repeated message field as {buffer, length}, which unpack
// takes back.
TEST_F(ProtobufCModuleTest, PatternUnpackGivesRepeatedMessagesAsBufferAndLength) {
    SetBytes("hand", Encode(scratch, "thistle.test.Hand",
                            "owner: \"Al\" cards { suit: CLUBS rank: 5 } cards { suit: HEARTS rank: 12 }"));
    EXPECT_EQ(Eval(state, R"(
        local owner, cards = protobuf.unpack('thistle.test.Hand owner cards', hand)
        local out = { owner, #cards }
        for _, card in ipairs(cards) do
          out[#out + 1] = type(card[1]) .. ':' .. card[2]
          out[#out + 1] = table.concat({ protobuf.unpack('thistle.test.Card suit rank', unpack(card)) }, '/')
        end
        return table.concat(out, ' '))"),
              Value("Al 2 string:4 CLUBS/5 string:4 HEARTS/12"));
    // A single nested message stays its encoding.
    EXPECT_EQ(Eval(state, "local card = protobuf.unpack('thistle.test.Everything card', protobuf.encode('thistle.test.Everything',"
                          " {card = {suit = 'SPADES', rank = 2}})) return type(card) .. #card"),
              Value("string4"));
}

}  // namespace
