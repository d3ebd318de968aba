// References to script values keep their identity: the table a script gave the host goes back as that
// very table, through a call's arguments, lua::Value and bound functions alike, until it is released or
// its state closes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Binder.h"
#include "runtime/ScriptError.h"
#include "runtime/ScriptRef.h"
#include "runtime/State.h"
#include "runtime/Value.h"
#include "tests/runtime/LuaTestSupport.h"

namespace {

using lua::ScriptRef;
using lua::Value;

struct Keeper {
    static inline ScriptRef kept;
};

class ScriptRefTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.OpenLibs();
        lua::Binder b(state);
        b.Class<Keeper>("Keeper")
            .StaticMethod("Keep", [](ScriptRef value) { Keeper::kept = std::move(value); }, {"value"})
            .StaticMethod("Kept", [] { return Keeper::kept; });
        state.Start();
        // A constructor that makes a table with a metatable, and functions that look at what they get.
        state.DoString(R"(
            Cell = {}
            Cell.__index = Cell
            function Cell:Describe() return "cell " .. self.n end
            function New(n) return setmetatable({n = n}, Cell), "second" end
            function Touch(self) self.n = self.n + 1; return self:Describe() end
            function Same(a, b) return rawequal(a, b) end
        )");
    }
    void TearDown() override { Keeper::kept.Release(); }

    lua::testing::LogRecorder log;
    lua::State state;
};

TEST_F(ScriptRefTest, ACallsResultGoesBackAsTheSameTable) {
    const auto made = state.GetFunction("New")->CallForReferences(7);
    ASSERT_EQ(made.size(), 2u);
    const ScriptRef& self = made[0];
    EXPECT_TRUE(self.IsAlive());
    EXPECT_EQ(self.TypeName(), "table");
    EXPECT_EQ(made[1].TypeName(), "string");

    // The same table each time: its method (from the metatable) sees the changes of the last call.
    const lua::Function touch = *state.GetFunction("Touch");
    EXPECT_EQ(touch.Call(self).at(0).AsString(), "cell 8");
    EXPECT_EQ(touch.Call(self).at(0).AsString(), "cell 9");
    EXPECT_EQ(self.ToValue().AsTable().at("n").AsNumber(), 9) << "ToValue is a copy to look inside";
    EXPECT_TRUE(state.GetFunction("Same")->Call(self, Value(self)).at(0).AsBool());

    // lua::Value read from the script copies the table: another table, without the metatable.
    const Value copied = state.GetFunction("New")->Call(1).at(0);
    EXPECT_THROW(touch.Call(copied), lua::ScriptError);
    EXPECT_FALSE(state.GetFunction("Same")->Call(self, copied).at(0).AsBool());
}

TEST_F(ScriptRefTest, BoundFunctionsTakeAndGiveTheVeryValue) {
    EXPECT_TRUE(lua::testing::Eval(state, R"(
        local t = New(1)
        Keeper.Keep(t)
        t.n = 5
        return rawequal(Keeper.Kept(), t) and Keeper.Kept():Describe() == "cell 5")")
                    .AsBool());
    ASSERT_TRUE(Keeper::kept.IsAlive());
    EXPECT_TRUE(lua::testing::Eval(state, "Keeper.Keep(nil) return Keeper.Kept() == nil").AsBool());
    EXPECT_FALSE(Keeper::kept.IsAlive()) << "nil is no value to keep";
    EXPECT_EQ(Keeper::kept.TypeName(), "nil");
}

TEST_F(ScriptRefTest, CopiesShareTheValueUntilTheLastGoesOrTheStateCloses) {
    ScriptRef first = state.GetFunction("New")->CallForReferences(2).at(0);
    ScriptRef second = first;
    EXPECT_TRUE(first.SameAs(second));
    const ScriptRef other = state.GetFunction("New")->CallForReferences(2).at(0);
    EXPECT_FALSE(first.SameAs(other)) << "two tables alike are two values";
    EXPECT_EQ(Value(first), Value(second));
    EXPECT_NE(Value(first), Value(other));

    // The table lives as long as one copy holds it, even when no script does.
    state.DoString("collectgarbage('collect')");
    first.Release();
    EXPECT_FALSE(first.IsAlive());
    state.DoString("collectgarbage('collect')");
    EXPECT_EQ(state.GetFunction("Touch")->Call(second).at(0).AsString(), "cell 3");

    state.Close();
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(second.TypeName(), "nil");
    EXPECT_TRUE(second.ToValue().IsNil());
}

TEST_F(ScriptRefTest, AValueOfAnotherStateIsRefused) {
    lua::State otherState;
    otherState.OpenLibs();
    otherState.Start();
    otherState.DoString("function Same(a) return a end");
    const ScriptRef mine = state.GetFunction("New")->CallForReferences(1).at(0);
    try {
        otherState.GetFunction("Same")->Call(mine);
        FAIL() << "a value crossed states";
    } catch (const lua::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("another Lua state"), std::string::npos) << e.what();
    }
}

}  // namespace
