#include <gtest/gtest.h>
#include <lua.hpp>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Binder.h"
#include "runtime/CModules.h"
#include "runtime/Function.h"
#include "runtime/ScriptError.h"
#include "runtime/StackGuard.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

using lua::ScriptError;
using lua::Value;
using lua::testing::ErrorOf;
using lua::testing::Eval;
using lua::testing::LogRecorder;

namespace {

class StateTest : public ::testing::Test {
protected:
    LogRecorder log;
    lua::State state;
};

TEST_F(StateTest, DoStringReturnsEveryResultConverted) {
    auto results = state.DoString("return 1, 2.5, 'text', true, nil, {1, 2}, {x = 1}, {}");
    ASSERT_EQ(results.size(), 8u);
    EXPECT_EQ(results[0].AsInteger(), 1);
    EXPECT_EQ(results[0].type(), Value::Type::Number);  // scripts have one number type
    EXPECT_DOUBLE_EQ(results[1].AsNumber(), 2.5);
    EXPECT_EQ(results[2].AsString(), "text");
    EXPECT_TRUE(results[3].AsBool());
    EXPECT_TRUE(results[4].IsNil());
    EXPECT_EQ(results[5], Value(Value::Array{1, 2}));
    EXPECT_EQ(results[6], Value(Value::Table{{"x", 1}}));
    EXPECT_TRUE(results[7].IsArray());
    EXPECT_TRUE(results[7].AsTable().empty());
}

TEST_F(StateTest, CallFunctionResolvesDottedNamesAndReturnsAllResults) {
    state.DoString(R"(
        Game = { calls = 0 }
        function Game.OnInitOK() Game.calls = Game.calls + 1 end
        A = { B = { c = function(x, y, s) return x + y, s .. '!', nil end } })");
    auto none = state.CallFunction("Game.OnInitOK");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(Eval(state, "return Game.calls").AsInteger(), 1);

    auto results = state.CallFunction("A.B.c", {1, 2.5, "text"});
    ASSERT_TRUE(results);
    EXPECT_EQ(*results, (std::vector<Value>{3.5, "text!", Value()}));
}

TEST_F(StateTest, CallFunctionOfAMissingFunctionReturnsNoneAndLogsItsName) {
    state.DoString("Game = { value = 1, sub = {} } function Plain() end setmetatable(_G, nil)");
    for (const char* name : {"Game.OnMissing", "Nope.f", "Game", "Game.value", "Game.value.x", "Game..sub", "", "Plain."}) {
        SCOPED_TRACE(name);
        const auto before = log.Find(engine::LogType::Warning).size();
        EXPECT_FALSE(state.CallFunction(name, {1}));
        auto warnings = log.Find(engine::LogType::Warning);
        ASSERT_EQ(warnings.size(), before + 1);
        EXPECT_NE(warnings.back().condition.find(std::string("'") + name + "'"), std::string::npos);
    }
}

// The bridge keeps the names it has resolved, never the function: each step below changes what
// "M.f" is, and the very next call (by either name form) reaches the new one or reports it missing.
TEST_F(StateTest, CallMethodReachesWhateverTheScriptHasPutThereSince) {
    struct Step {
        const char* change;
        const char* expected;  // nullptr: no such function
    } steps[] = {
        {"M = { f = function() return 'first' end }", "first"},
        {"M.f = function() return 'replaced function' end", "replaced function"},
        {"M = { f = function() return 'replaced table' end }", "replaced table"},
        {"M.f = setmetatable({}, { __call = function() return 'callable' end })", "callable"},
        {"M = setmetatable({}, { __index = { f = function() return 'inherited' end } })", "inherited"},
        {"M = { f = function() return 'plain again' end }", "plain again"},
        {"M.f = nil", nullptr},
        {"M.f = 'not a function'", nullptr},
        {"M = nil", nullptr},
        {"M = 42", nullptr},
        {"M = { f = function() return 'back' end }", "back"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        state.DoString(step.change);
        for (int form = 0; form < 2; ++form) {
            const auto before = log.Find(engine::LogType::Warning, "'M.f' does not exist").size();
            auto results = form == 0 ? state.CallMethod("M", "f") : state.CallFunction("M.f");
            if (!step.expected) {
                EXPECT_FALSE(results) << form;
                EXPECT_EQ(log.Find(engine::LogType::Warning, "'M.f' does not exist").size(), before + 1) << form;
            } else {
                ASSERT_TRUE(results && !results->empty()) << form;
                EXPECT_EQ(results->front().AsString(), step.expected) << form;
            }
        }
    }
    // A function that replaces itself while it runs: the next call reaches its successor.
    state.DoString("function M.f() M.f = function() return 'successor' end return 'original' end");
    EXPECT_EQ(state.CallMethod("M", "f")->front().AsString(), "original");
    EXPECT_EQ(state.CallMethod("M", "f")->front().AsString(), "successor");
    EXPECT_EQ(lua_gettop(state.L()), 0);
}

// Names that are not one plain module and one plain function take the general lookup, exactly as the
// dotted name would; so does a name met after the state has kept as many as it keeps.
TEST_F(StateTest, CallMethodOfAnyNameAnswersAsCallFunctionOfTheDottedName) {
    state.DoString(R"(
        A = { B = { c = function() return 'nested' end } }
        M = { f = function() return 'plain' end, [''] = function() return 'empty key' end }
        M['with.dot'] = function() return 'dotted key' end
        for i = 1, 1500 do _G['N' .. i] = { f = function() return i end } end)");
    struct Case {
        std::string module;
        std::string function;
    } cases[] = {{"A.B", "c"}, {"A", "B.c"}, {"M", "f"}, {"M", ""}, {"", "f"}, {"M", "with.dot"},
                 {"M", "missing"}, {"Missing", "f"}, {"A.B", "missing"}, {"", ""}};
    for (const auto& c : cases) {
        const std::string dotted = c.module + "." + c.function;
        SCOPED_TRACE(dotted);
        auto expected = state.CallFunction(dotted);
        const auto warnings = log.Find(engine::LogType::Warning).size();
        for (int round = 0; round < 2; ++round) {  // the first call resolves the names, the second uses them
            auto results = state.CallMethod(c.module, c.function);
            EXPECT_EQ(results, expected) << round;
            EXPECT_EQ(log.Find(engine::LogType::Warning).size(), warnings + (expected ? 0 : round + 1)) << round;
        }
    }
    // More distinct names than the state keeps: every one still reaches its own function, kept or not.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 1; i <= 1500; ++i) {
            auto results = state.CallMethod("N" + std::to_string(i), "f");
            ASSERT_TRUE(results && !results->empty()) << i;
            ASSERT_EQ(results->front().AsInteger(), i);
        }
    EXPECT_EQ(lua_gettop(state.L()), 0);
}

TEST_F(StateTest, CallMethodAfterTheStateClosedReturnsNoneAndSaysSo) {
    state.DoString("M = { f = function() return 1 end }");
    ASSERT_TRUE(state.CallMethod("M", "f"));
    state.Close();
    EXPECT_FALSE(state.CallMethod("M", "f"));
    EXPECT_EQ(log.Find(engine::LogType::Warning, "lua function 'M.f' called after the state closed").size(), 1u);
    // A new state with the same names knows nothing of the old one's.
    lua::State next;
    next.DoString("M = { f = function() return 'next' end }");
    EXPECT_EQ(next.CallMethod("M", "f")->front().AsString(), "next");
}

TEST_F(StateTest, LookupGoesThroughIndexMetamethodsAndSurvivesFailingOnes) {
    state.DoString(R"(
        Base = { Hello = function() return 'hi' end }
        Game = setmetatable({}, { __index = Base })
        Strict = setmetatable({}, { __index = function(_, k) error('undefined ' .. k) end }))");
    auto results = state.CallFunction("Game.Hello");
    ASSERT_TRUE(results);
    EXPECT_EQ(results->at(0).AsString(), "hi");
    EXPECT_FALSE(state.CallFunction("Strict.Missing"));
    EXPECT_FALSE(log.Find(engine::LogType::Warning, "undefined Missing").empty());
}

TEST_F(StateTest, ScriptErrorCarriesTheMessageAndTraceback) {
    state.DoString(R"(
        local function inner() error('boom') end
        function Outer() inner() end)", "@Logic/Game.lua");
    try {
        state.CallFunction("Outer");
        FAIL() << "expected a ScriptError";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.kind(), ScriptError::Kind::Runtime);
        EXPECT_TRUE(e.IsScriptFailure());
        EXPECT_EQ(e.message(), "Logic/Game.lua:2: boom");
        EXPECT_STREQ(e.what(), "Logic/Game.lua:2: boom");
        EXPECT_NE(e.traceback().find("stack traceback:"), std::string::npos);
        EXPECT_NE(e.traceback().find("in function 'inner'"), std::string::npos);
        EXPECT_NE(e.traceback().find("Logic/Game.lua:3:"), std::string::npos) << e.traceback();
        EXPECT_EQ(e.StackTrace(), e.traceback());
    }
}

TEST_F(StateTest, ErrorKindsTellSyntaxFromRuntimeFromNonStringErrors) {
    struct Case {
        const char* code;
        ScriptError::Kind kind;
        const char* message;
    } cases[] = {
        {"return +", ScriptError::Kind::Syntax, "unexpected symbol"},
        {"error('plain', 0)", ScriptError::Kind::Runtime, "plain"},
        {"error({})", ScriptError::Kind::Runtime, "(error object is a table value)"},
        {"error(setmetatable({}, {__tostring = function() return 'custom' end}))", ScriptError::Kind::Runtime, "custom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        try {
            state.DoString(c.code);
            ADD_FAILURE() << "expected a ScriptError";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
        }
    }
}

TEST_F(StateTest, StackIsBalancedAfterEveryEntry) {
    lua_State* L = state.L();
    state.DoString("M = { f = function(a) return a, a end, bad = function() error('x') end }");
    ASSERT_EQ(lua_gettop(L), 0);
    lua::StackGuard guard(L);
    state.CallFunction("M.f", {1});
    state.CallFunction("M.missing", {1});
    EXPECT_THROW(state.CallFunction("M.bad", {1, 2, 3}), ScriptError);
    EXPECT_THROW(state.DoString("syntax error here"), ScriptError);
    state.GetFunction("M.f");
    state.GetFunction("M.none");
    state.GetFunction("M.f")->Call(1, 2);
    state.OpenModule("lpeg", lua::CModules::Find("lpeg"));
    EXPECT_TRUE(guard.Balanced());
}

TEST_F(StateTest, RequireFindsTheCModules) {
    state.OpenLibs();
    struct Case {
        const char* code;
        Value expected;
    } cases[] = {
        {"return require('cjson').encode({1, 2, 'x'})", "[1,2,\"x\"]"},
        {"return require('cjson').decode('{\"a\":[3]}').a[1]", 3},
        {"return require('cjson.safe').decode('{broken') == nil", true},
        {"return type(require('socket.core').gettime())", "number"},
        {"return (require('mime.core').b64('hi'))", "aGk="},
        {"local lpeg = require('lpeg') return lpeg.match(lpeg.C(lpeg.R('az')^1), 'abc1')", "abc"},
        {"return bit.band(0xF0, 0x3C) + require('bit').lshift(1, 4)", 0x30 + 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Eval(state, c.code), c.expected);
    }
    EXPECT_EQ(lua_gettop(state.L()), 0);
}

TEST_F(StateTest, StoreLoadedMakesRequireFindTheModule) {
    state.StoreLoaded("json.alias", lua::CModules::Find("cjson"));
    EXPECT_EQ(Eval(state, "return require('json.alias').encode({})"), Value("{}"));
    EXPECT_NE(ErrorOf(state, "require('never.opened')").find("module 'never.opened' not found"), std::string::npos);
}

TEST_F(StateTest, FunctionsStayAliveUntilReleasedOrTheStateCloses) {
    state.DoString("function Twice(x) return x * 2 end");
    auto f = state.GetFunction("Twice");
    ASSERT_TRUE(f);
    EXPECT_FALSE(state.GetFunction("Missing"));
    lua::Function copy = *f;
    EXPECT_TRUE(copy.SameAs(*f));
    EXPECT_EQ(copy.Call(21).at(0).AsInteger(), 42);

    f->Release();
    EXPECT_FALSE(f->IsAlive());
    EXPECT_TRUE(copy.IsAlive());  // a copy keeps its own share
    try {
        f->Call(1);
        ADD_FAILURE();
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.kind(), ScriptError::Kind::Host);
    }

    state.Close();
    EXPECT_FALSE(copy.IsAlive());
    EXPECT_THROW(copy.Call(1), ScriptError);
    EXPECT_FALSE(state.CallFunction("Twice", {1}));
    EXPECT_FALSE(state.GetFunction("Twice"));
}

TEST_F(StateTest, ValuesGoToScriptsByTheBindersRules) {
    state.DoString(R"(
        function Types(...)
            local t = {}
            for i = 1, select('#', ...) do t[i] = type((select(i, ...))) end
            return table.concat(t, ',')
        end
        function Echo(...) return ... end)");
    auto callback = state.GetFunction("Echo");
    const std::vector<Value> args{Value(),        true,          7,
                                  1.5,            "text",        lua::ByteString(std::string("a\0b", 3)),
                                  Value::Array{1, "x"},          Value::Table{{"k", false}},
                                  *callback};
    EXPECT_EQ(state.CallFunction("Types", args)->at(0).AsString(),
              "nil,boolean,number,number,string,string,table,table,function");
    auto back = *state.CallFunction("Echo", args);
    ASSERT_EQ(back.size(), args.size());
    for (std::size_t i = 0; i + 1 < args.size(); ++i) EXPECT_EQ(back[i], args[i]) << i;
    EXPECT_EQ(back[5].AsBytes().size(), 3u);
    EXPECT_TRUE(back[8].AsFunction().SameAs(*callback));
}

TEST_F(StateTest, ClosingFromInsideAScriptCallIsRefused) {
    struct Host {};
    lua::Binder(state).Class<Host>("Host").StaticMethod("Close", [this] { state.Close(); });
    EXPECT_NE(ErrorOf(state, "Host.Close()").find("cannot be closed from inside a script call"), std::string::npos);
    EXPECT_TRUE(state.IsOpen());
}

TEST_F(StateTest, CyclicTablesDoNotHangTheConversion) {
    state.DoString("function Cycle() local t = {} t.self = t return t end");
    EXPECT_THROW(state.CallFunction("Cycle"), std::runtime_error);
    EXPECT_EQ(lua_gettop(state.L()), 0);
}

TEST_F(StateTest, CollectFreesGarbage) {
    state.DoString("garbage = {} for i = 1, 10000 do garbage[i] = {i} end garbage = nil");
    const int before = lua_gc(state.L(), LUA_GCCOUNT, 0);
    state.Collect();
    EXPECT_LT(lua_gc(state.L(), LUA_GCCOUNT, 0), before);
}

#ifndef NDEBUG
// Debug builds stop when a state or one of its functions is used off the thread that made the state.
TEST(StateDeathTest, UseFromAnotherThreadStopsADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    lua::State state;
    state.DoString("function F() return 1 end");
    auto f = state.GetFunction("F");
    ASSERT_TRUE(f);
    struct Case {
        const char* what;
        std::function<void()> use;
    } cases[] = {
        {"DoString", [&] { state.DoString("return 1"); }},
        {"CallFunction", [&] { state.CallFunction("F"); }},
        {"GetFunction", [&] { state.GetFunction("F"); }},
        {"Collect", [&] { state.Collect(); }},
        {"Function::Call", [&] { f->Call(); }},
        {"Function::IsAlive", [&] { (void)f->IsAlive(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DEATH(std::thread(c.use).join(), "only on the thread that made the state");
    }
    EXPECT_EQ(f->Call().at(0).AsInteger(), 1);  // the owning thread still may
}
#endif

// A script that calls the host, which calls the script again, without end: the nesting is refused
// with a script error far above the C stack's end, the scripts can catch it, and the state goes on.
TEST_F(StateTest, CallsBackIntoTheScriptsWithoutEndAreRefusedAtTheirDepth) {
    struct Reenter {};
    lua::Binder(state).Class<Reenter>("Reenter").StaticMethod("Call", [this](int depth) {
        state.CallFunction("Again", {Value(depth + 1)});
    });
    state.DoString(R"(
        deepest = 0
        function Again(depth)
            deepest = depth
            Reenter.Call(depth)
        end
    )");
    try {
        state.CallFunction("Again", {Value(1)});
        FAIL() << "the endless nesting was not refused";
    } catch (const ScriptError& e) {
        EXPECT_NE(e.message().find("more than 200 deep"), std::string::npos) << e.message();
    }
    EXPECT_EQ(Eval(state, "return deepest").AsNumber(), 200);
    // Caught by the script itself, the refusal is an ordinary error, and the state still works.
    EXPECT_EQ(Eval(state, "local ok, e = pcall(Again, 1); return tostring(ok) .. ' ' .. tostring(deepest)").AsString(),
              "false 200");
    EXPECT_EQ(Eval(state, "return 1 + 1").AsNumber(), 2);
}

// A call that makes the scripts hold more than their memory budget is interrupted and named; what it
// kept can be let go, and the state goes on.
TEST_F(StateTest, ACallPastTheMemoryBudgetIsInterruptedAndNamed) {
    state.SetMemoryBudget(std::size_t{64} << 20);
    state.DoString(R"(
        function Hoard()
            hoard = {}
            local block = string.rep("x", 1024 * 1024)
            for i = 1, 100000 do hoard[i] = block .. i end
        end
    )");
    try {
        state.CallFunction("Hoard");
        FAIL() << "the call was not interrupted";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.kind(), ScriptError::Kind::Interrupted);
        EXPECT_NE(e.message().find("'Hoard'"), std::string::npos) << e.message();
        EXPECT_NE(e.message().find("memory budget of 64 MiB"), std::string::npos) << e.message();
    }
    EXPECT_LT(Eval(state, "return #hoard").AsNumber(), 100000);
    state.DoString("hoard = nil collectgarbage()");
    EXPECT_EQ(Eval(state, "return 1 + 1").AsNumber(), 2);
}

}  // namespace
