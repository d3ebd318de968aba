#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "runtime/Binder.h"
#include "runtime/ByteString.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

using lua::testing::ErrorOf;
using lua::testing::Eval;

namespace {

enum class Suit { Hearts = 1, Spades = 4 };

struct Echo {};

class ConvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        lua::Binder b(state);
        b.Enum<Suit>("Cards.Suit", {{"Hearts", Suit::Hearts}, {"Spades", Suit::Spades}});
        b.Class<Echo>("Echo")
            .StaticMethod("Bool", [](bool v) { return v; })
            .StaticMethod("Int", [](int v) { return v; })
            .StaticMethod("Byte", [](std::uint8_t v) { return v; })
            .StaticMethod("Int64", [](std::int64_t v) { return v; })
            .StaticMethod("Double", [](double v) { return v; })
            .StaticMethod("Float", [](float v) { return v; })
            .StaticMethod("String", [](const std::string& v) { return v; })
            .StaticMethod("View", [](std::string_view v) { return std::string(v); })
            .StaticMethod("CString", [](const char* v) { return v ? std::string(v) : std::string("null"); })
            .StaticMethod("Bytes", [](const lua::ByteString& v) { return lua::ByteString(v.bytes() + "!"); })
            .StaticMethod("Optional", [](std::optional<int> v) { return v ? *v : -1; })
            .StaticMethod("Vector", [](std::vector<int> v) { return v; })
            .StaticMethod("Map", [](std::map<std::string, int> v) { return v; })
            .StaticMethod("Value", [](lua::Value v) { return std::string(v.TypeName()) + ":" + v.ToString(); })
            .StaticMethod("Suit", [](Suit s) { return s; })
            .StaticMethod("Pair", [](int a) { return std::tuple<int, std::string>(a, "two"); })
            .StaticMethod("Apply", [](std::function<int(int)> f, int v) { return f ? f(v) : -1; })
            .StaticMethod("Call", [](lua::Function f) { return f.IsAlive() ? f.Call("hello").at(0) : lua::Value(); })
            .StaticMethod("Nested", [](std::vector<std::vector<std::string>> v) { return v.at(1).at(0); })
            .StaticMethod("Values", [](std::vector<lua::Value> v) { return lua::Value(v).ToString(); })
            .StaticMethod("MaybeValues",
                          [](std::optional<std::vector<lua::Value>> v) {
                              return v ? lua::Value(*v).ToString() : std::string("none");
                          })
            .StaticMethod("Forward", [this](const std::string& name, std::optional<std::vector<lua::Value>> args) {
                // What the host's own bridge does with the arguments a script hands it.
                auto results = state.CallFunction(name, args.value_or(std::vector<lua::Value>{}));
                return results && !results->empty() ? results->front() : lua::Value();
            });
    }

    lua::State state;
};

TEST_F(ConvertTest, ValuesRoundTripThroughBoundCalls) {
    const char* cases[] = {
        "Echo.Bool(true) == true and Echo.Bool(false) == false and Echo.Bool(nil) == false",
        "Echo.Int(42) == 42 and Echo.Int(-7) == -7",
        "Echo.Int(2.9) == 2 and Echo.Int(-2.9) == -2",  // truncated, as Lua 5.1 does
        "Echo.Byte(255) == 255",
        "Echo.Int64(2^53) == 2^53",
        "Echo.Double(2.5) == 2.5 and Echo.Float(0.5) == 0.5",
        "Echo.String('abc') == 'abc' and Echo.String(12) == '12'",
        "Echo.View('view') == 'view'",
        "Echo.CString('c') == 'c' and Echo.CString(nil) == 'null'",
        "Echo.Bytes('a\\0b') == 'a\\0b!'",
        "Echo.Optional() == -1 and Echo.Optional(nil) == -1 and Echo.Optional(3) == 3",
        "#Echo.Vector({}) == 0 and Echo.Vector({1, 2, 3})[3] == 3",
        "Echo.Map({a = 1, b = 2}).b == 2",
        "Echo.Value({1, 'x'}) == 'array:{1, \"x\"}' and Echo.Value({k = true}) == 'table:{k = true}'",
        "Echo.Value(nil) == 'nil:nil' and Echo.Value(1.5) == 'number:1.5'",
        "Echo.Suit(Cards.Suit.Spades) == 4 and Cards.Suit.Hearts == 1",
        "select('#', Echo.Pair(1)) == 2 and select(2, Echo.Pair(1)) == 'two'",
        "Echo.Apply(function(x) return x * 2 end, 21) == 42 and Echo.Apply(nil, 1) == -1",
        "Echo.Call(function(s) return s .. '!' end) == 'hello!'",
        "Echo.Nested({{'a'}, {'b', 'c'}}) == 'b'",
        // A callback made from inside a coroutine runs on that coroutine.
        "coroutine.wrap(function() return Echo.Apply(function() return coroutine.running() and 1 or 0 end, 0) end)() == 1",
    };
    for (const char* code : cases) EXPECT_TRUE(Eval(state, std::string("return ") + code).AsBool()) << code;
}

TEST_F(ConvertTest, ArraysKeepTheirItemsInPlaceAcrossGaps) {
    state.DoString(R"(
        function Shape(...)
            local t = {}
            for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end
            return select('#', ...) .. ':' .. table.concat(t, ',')
        end)");
    struct Case {
        const char* call;
        const char* seen;
    } cases[] = {
        {"Echo.Values({1, nil, 3})", "{1, nil, 3}"},
        {"Echo.Values({nil, nil, 'c'})", "{nil, nil, \"c\"}"},
        {"Echo.Values({[3] = 'c', [1] = 'a'})", "{\"a\", nil, \"c\"}"},
        {"Echo.Values({1, 2, n = 2})", "{1, 2}"},  // keys that are not indices are not items
        {"Echo.Values({})", "{}"},
        {"Echo.MaybeValues({1, nil, 3})", "{1, nil, 3}"},
        {"Echo.MaybeValues(nil)", "none"},
        {"Echo.Forward('Shape', {1, nil, 3})", "3:1,nil,3"},
        {"Echo.Forward('Shape', {nil, 'b'})", "2:nil,b"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(state, std::string("return ") + c.call), lua::Value(c.seen)) << c.call;

    const auto results = state.DoString("return {1, nil, 3}, {[2] = 'b'}, {[1e9] = 1}, {1, nil, x = 3}");
    EXPECT_EQ(results.at(0), lua::Value(lua::Value::Array{1, lua::Value(), 3}));
    EXPECT_EQ(results.at(1), lua::Value(lua::Value::Array{lua::Value(), "b"}));
    EXPECT_EQ(results.at(2), lua::Value(lua::Value::Table{{"1000000000", 1}}));  // too sparse: a table
    EXPECT_EQ(results.at(3), lua::Value(lua::Value::Table{{"1", 1}, {"x", 3}}));
}

TEST_F(ConvertTest, ArgumentErrorsNameTheMemberAndTheArgument) {
    struct Case {
        const char* code;
        const char* message;
    } cases[] = {
        {"Echo.Int('x')", "bad argument #1 to 'Echo.Int' (number expected, got string)"},
        {"Echo.Int()", "bad argument #1 to 'Echo.Int' (number expected, got no value)"},
        {"Echo.Byte(256)", "bad argument #1 to 'Echo.Byte' (number 256 out of the integer's range)"},
        {"Echo.Int(0/0)", "out of the integer's range"},
        {"Echo.Bool(0)", "(boolean expected, got number)"},
        {"Echo.Bytes(5)", "(string expected, got number)"},
        {"Echo.Vector({1, 'a'})", "bad argument #1 to 'Echo.Vector' (item 2: number expected, got string)"},
        {"Echo.Vector(3)", "(table expected, got number)"},
        {"Echo.Vector({1, nil, 3})", "(item 2: number expected, got nil)"},
        {"Echo.Values({[1e9] = 1})",
         "bad argument #1 to 'Echo.Values' (a table with highest index 1000000000 and 1 item is too sparse for an array)"},
        {"Echo.Vector({[100] = 1, [200] = 2})", "(a table with highest index 200 and 2 items is too sparse"},
        {"Echo.Map({1})", "(table with string keys expected)"},
        {"Echo.Map({a = 'x'})", "(field 'a': number expected, got string)"},
        {"Echo.Apply(1, 1)", "bad argument #1 to 'Echo.Apply' (function expected, got number)"},
        {"Echo.Apply(function() error('inner failure') end, 1)", "inner failure"},
        {"Echo.Apply(function() return 'nope' end, 1)", "bad result from a script callback (number expected, got string)"},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorOf(state, c.code);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.code << " -> " << message;
    }
}

TEST_F(ConvertTest, ErrorsCarryTheScriptPosition) {
    state.DoString("function Bad() local r = Echo.Int('x') return r end", "@Logic/Bad.lua");
    try {
        state.CallFunction("Bad");
        FAIL();
    } catch (const lua::ScriptError& e) {
        EXPECT_EQ(e.message(), "Logic/Bad.lua:1: bad argument #1 to 'Echo.Int' (number expected, got string)");
    }
}

TEST_F(ConvertTest, EnumsAreReadOnly) {
    EXPECT_NE(ErrorOf(state, "Cards.Suit.Clubs = 2").find("enums are read-only"), std::string::npos);
}

}  // namespace
