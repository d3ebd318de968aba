#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"
#include "engine/testing/World.h"
#include "runtime/Binder.h"
#include "runtime/Resolve.h"
#include "runtime/State.h"
#include "engine/core/bind/EngineValueTypes.h"
#include "tests/runtime/LuaTestSupport.h"

using lua::Value;
using lua::testing::ErrorOf;
using lua::testing::Eval;

namespace {

// An engine component with a base class, for object-bridge tests.
class Switch : public engine::Behaviour {
public:
    std::string TypeName() const override { return "Switch"; }
    bool on = false;
    void Toggle() { on = !on; }
};

class Lamp : public Switch {
public:
    std::string TypeName() const override { return "Lamp"; }
    int brightness() const { return _brightness; }
    void SetBrightness(int value) {
        if (value < 0) throw std::invalid_argument("brightness must not be negative");
        _brightness = value;
    }
    std::string Describe() const { return name() + ":" + std::to_string(_brightness); }
    engine::GameObject& Owner() const { return gameObject(); }
    const engine::Vector3& spot() const { return _spot; }

private:
    int _brightness = 1;
    engine::Vector3 _spot;
};

// A plain host object, shared with scripts.
class Counter {
public:
    explicit Counter(int start = 0) : value(start) { ++alive; }
    Counter(const Counter&) = delete;
    ~Counter() { --alive; }
    void Add(int n) { value += n; }
    int value;
    static inline int alive = 0;
    static inline std::string motto = "count";
};

// Overloads chosen by count and type.
struct Picker {
    static std::string Int(int) { return "int"; }
    static std::string Text(const std::string&) { return "string"; }
    static std::string Two(int, int) { return "int,int"; }
    static std::string NumberText(double, const std::string&) { return "number,string"; }
    static std::string Lamps(Lamp*) { return "lamp"; }
    static std::string Any(lua::Value) { return "any"; }
};

// Overloads that differ by integer and floating parameters.
struct Numbers {
    static std::string Whole(std::int32_t) { return "integer"; }
    static std::string Real(double) { return "number"; }
    static std::string MaybeWhole(std::optional<int>) { return "optional integer"; }
    static std::string Text(const std::string&) { return "string"; }
};

// C++ overloads, bound one at a time through lua::Resolve.
struct Overloaded {
    static std::int32_t Int(double v) { return static_cast<std::int32_t>(v * 10); }
    static std::int32_t Int(const std::string& s) { return static_cast<std::int32_t>(s.size()); }
    int Get(int i) const { return i + 1; }
    int Get(int i) { return i + 2; }
    int Get(const std::string&) const { return -1; }
};

static_assert(lua::Resolve<std::int32_t(double)>(&Overloaded::Int) ==
              static_cast<std::int32_t (*)(double)>(&Overloaded::Int));
static_assert(lua::Resolve<int(int) const>(&Overloaded::Get) ==
              static_cast<int (Overloaded::*)(int) const>(&Overloaded::Get));
static_assert(lua::Resolve<int(int)>(&Overloaded::Get) == static_cast<int (Overloaded::*)(int)>(&Overloaded::Get));

struct Thrower {
    static void Std() { throw std::runtime_error("boom from C++"); }
    static void Int() { throw 42; }
};

class BinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        lua::Binder b(state);
        // Lamp is bound before its base on purpose: the binder links them in any order.
        b.Class<Lamp>("Home.Lamp")
            .Base<Switch>()
            .Property("brightness", &Lamp::brightness, &Lamp::SetBrightness)
            .Property("label", [](const Lamp& l) { return l.Describe(); })
            .Method("Describe", &Lamp::Describe)
            .Method("Owner", &Lamp::Owner)
            .Method("Spot", &Lamp::spot)
            .Function("Dim", [](Lamp& l, int by) { l.SetBrightness(l.brightness() - by); })
            .StaticMethod("Find", [this]() { return lamp; });
        b.Class<Switch>("Home.Switch").Method("Toggle", &Switch::Toggle).Field("on", &Switch::on);
        b.Class<engine::GameObject>("engine.GameObject")
            .Property("name", [](const engine::GameObject& g) { return g.name(); })
            .Method("SetActive", &engine::GameObject::SetActive, {"value"});
        b.Class<Counter>("Home.Counter")
            .Constructor<>()
            .Constructor<int>({"start"})
            .Method("Add", &Counter::Add, {"n"})
            .Field("value", &Counter::value)
            .StaticField("motto", &Counter::motto)
            .StaticProperty("alive", [] { return Counter::alive; })
            .StaticMethod("Shared", [this] { return shared; });
        b.Class<Picker>("Picker")
            .StaticMethod("Pick", &Picker::Int)
            .StaticMethod("Pick", &Picker::Text)
            .StaticMethod("Pick", &Picker::Two)
            .StaticMethod("Pick", &Picker::NumberText)
            .StaticMethod("Pick", &Picker::Lamps)
            .StaticMethod("Any", &Picker::Any);
        b.Class<Numbers>("Numbers")
            .StaticMethod("IntFirst", &Numbers::Whole)
            .StaticMethod("IntFirst", &Numbers::Real)
            .StaticMethod("RealFirst", &Numbers::Real)
            .StaticMethod("RealFirst", &Numbers::Whole)
            .StaticMethod("IntOrText", &Numbers::Whole)
            .StaticMethod("IntOrText", &Numbers::Text)
            .StaticMethod("OptionalFirst", &Numbers::MaybeWhole)
            .StaticMethod("OptionalFirst", &Numbers::Real);
        b.Class<Overloaded>("Overloaded")
            .Constructor<>()
            .StaticMethod("Int", lua::Resolve<std::int32_t(double)>(&Overloaded::Int))
            .Method("Get", lua::Resolve<int(int) const>(&Overloaded::Get))
            .Method("Mutable", lua::Resolve<int(int)>(&Overloaded::Get));
        b.Class<Thrower>("Thrower").StaticMethod("Std", &Thrower::Std).StaticMethod("Int", &Thrower::Int);
        lua::BindEngineValueTypes(b);
        b.Enum("engine.KeyCode", {{"Escape", 27}, {"Space", 32}});
    }

    engine::testing::World world;
    lua::State state;
    Lamp* lamp = &world.Host().AddComponent<Lamp>();
    std::shared_ptr<Counter> shared = std::make_shared<Counter>(5);
};

TEST_F(BinderTest, InstanceMembersPropertiesAndInheritedMembers) {
    const char* cases[] = {
        "local l = Home.Lamp.Find() l:Toggle() return l.on == true",  // a base method and field
        "local l = Home.Lamp.Find() l.on = false return l.on == false",
        "local l = Home.Lamp.Find() l.brightness = 7 return l.brightness == 7 and l:Describe() == 'Host:7'",
        "local l = Home.Lamp.Find() l.brightness = 7 l:Dim(2) return l.label == 'Host:5'",
        "return Home.Lamp.Find():Owner().name == 'Host'",
        // A const reference to a value type is a copy: writing to it leaves the lamp alone.
        "local s = Home.Lamp.Find():Spot() s.x = 9 return s.x == 9 and Home.Lamp.Find():Spot().x == 0",
        "return Home.Lamp.Describe(Home.Lamp.Find()) == Home.Lamp.Find():Describe()",
        "return Home.Lamp.Find() == Home.Lamp.Find() and rawequal(Home.Lamp.Find(), Home.Lamp.Find())",
        "return tostring(Home.Lamp.Find()) == 'Lamp: Host'",
        "return Home.Lamp.Find().missing == nil",
        "return engine.KeyCode.Escape == 27 and engine.KeyCode.Space == 32",
    };
    for (const char* code : cases) EXPECT_TRUE(Eval(state, code).AsBool()) << code;
    EXPECT_FALSE(lamp->on);
    EXPECT_EQ(lamp->brightness(), 5);
}

TEST_F(BinderTest, SettingUnknownOrReadOnlyMembersFails) {
    struct Case {
        const char* code;
        const char* message;
    } cases[] = {
        {"Home.Lamp.Find().label = 'x'", "property 'label' of Lamp is read-only"},
        {"Home.Lamp.Find().color = 1", "Lamp has no property 'color' to set"},
        {"Home.Lamp.Find().brightness = 'high'", "bad value for 'Lamp.brightness' (number expected, got string)"},
        {"Home.Counter.alive = 3", "property 'alive' of Home.Counter is read-only"},
        {"Home.Counter.Extra = 1", "cannot add 'Extra' to the class Home.Counter"},
        {"Home.Lamp.Find().Describe()", "calling 'Lamp.Describe' on bad self (Lamp expected, got no value"},
        {"Home.Lamp.Describe(Home.Counter.New())", "on bad self (Lamp expected, got Counter"},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorOf(state, c.code);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.code << " -> " << message;
    }
}

TEST_F(BinderTest, OverloadsAreChosenByCountAndTypeFirstMatchWins) {
    struct Case {
        const char* call;
        const char* chosen;
    } cases[] = {
        {"Picker.Pick(1)", "int"},
        {"Picker.Pick(1.5)", "int"},  // no overload takes a fraction as it is: the int one truncates it
        {"Picker.Pick('a')", "string"},
        {"Picker.Pick(1, 2)", "int,int"},
        {"Picker.Pick(1, 'a')", "number,string"},
        {"Picker.Pick(Home.Lamp.Find())", "lamp"},
        {"Picker.Pick(nil)", "lamp"},  // only the pointer overload takes nil
        {"Picker.Any()", "any"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(state, std::string("return ") + c.call), Value(c.chosen)) << c.call;

    const std::string message = ErrorOf(state, "Picker.Pick(true)");
    EXPECT_NE(message.find("no overload of 'Picker.Pick' takes (boolean)"), std::string::npos) << message;
    EXPECT_NE(message.find("Pick(arg1: integer): string"), std::string::npos) << message;
    EXPECT_NE(message.find("Pick(arg1: number, arg2: string): string"), std::string::npos) << message;
    EXPECT_NE(message.find("Pick(arg1: Home.Lamp): string"), std::string::npos) << message;
    EXPECT_NE(ErrorOf(state, "Picker.Pick(1, 2, 3)").find("takes (number, number, number)"), std::string::npos);
}

TEST_F(BinderTest, AFractionNeverPicksAnIntegerOverloadWhenAnotherTakesItAsItIs) {
    struct Case {
        const char* call;
        const char* chosen;
    } cases[] = {
        {"Numbers.IntFirst(2)", "integer"},
        {"Numbers.IntFirst(2.5)", "number"},
        {"Numbers.IntFirst(-0.5)", "number"},
        {"Numbers.IntFirst(2^31)", "number"},  // whole, but out of the int32 range
        {"Numbers.IntFirst(0/0)", "number"},
        {"Numbers.RealFirst(2)", "number"},  // a whole number fits both: first match wins
        {"Numbers.RealFirst(2.5)", "number"},
        {"Numbers.IntOrText(2.5)", "integer"},  // nothing else takes a number: truncated
        {"Numbers.IntOrText('2.5')", "string"},
        {"Numbers.OptionalFirst(2.5)", "number"},
        {"Numbers.OptionalFirst(2)", "optional integer"},
        {"Numbers.OptionalFirst()", "optional integer"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(state, std::string("return ") + c.call), Value(c.chosen)) << c.call;
}

TEST_F(BinderTest, ResolvePicksOneCppOverloadBySignature) {
    EXPECT_EQ(Eval(state, "return Overloaded.Int(1.5)").AsInteger(), 15);
    EXPECT_EQ(Eval(state, "return Overloaded():Get(1)").AsInteger(), 2);      // the const one
    EXPECT_EQ(Eval(state, "return Overloaded():Mutable(1)").AsInteger(), 3);  // the non-const one
    const auto* entry = state.Record().GetType("Overloaded");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Find("Int")->Signature(), "Int(arg1: number): integer");
    EXPECT_EQ(entry->Find("Get")->Signature(), "Get(arg1: integer): integer");
}

TEST_F(BinderTest, UsingADestroyedObjectIsAScriptErrorNamingObjectAndMember) {
    state.DoString("held = Home.Lamp.Find() host = held:Owner()");
    world.engine().Destroy(world.Host());
    world.RunFrame();
    struct Case {
        const char* code;
        const char* message;
    } cases[] = {
        {"held:Toggle()", "the Lamp 'Host' has been destroyed (Toggle)"},
        {"return held.brightness", "the Lamp 'Host' has been destroyed (brightness)"},
        {"held.on = true", "the Lamp 'Host' has been destroyed (on)"},
        {"host:SetActive(false)", "the GameObject 'Host' has been destroyed (SetActive)"},
        {"Picker.Pick(held)", "bad argument #1 to 'Picker.Pick' (the Lamp 'Host' has been destroyed)"},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorOf(state, c.code);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.code << " -> " << message;
    }
    EXPECT_EQ(Eval(state, "return tostring(held)"), Value("Lamp: Host (destroyed)"));
}

TEST_F(BinderTest, AccessorAndMethodErrorsNameTheScriptLine) {
    state.DoString(R"(
        function ReadGone() return held.brightness end
        function WriteGone() held.brightness = 3 end
        function CallBad() local r = Picker.Pick(true) return r end)", "@Logic/Use.lua");
    state.DoString("held = Home.Lamp.Find()");
    world.engine().Destroy(world.Host());
    world.RunFrame();
    struct Case {
        const char* function;
        const char* message;
    } cases[] = {
        {"ReadGone", "Logic/Use.lua:2: the Lamp 'Host' has been destroyed (brightness)"},
        {"WriteGone", "Logic/Use.lua:3: the Lamp 'Host' has been destroyed (brightness)"},
        {"CallBad", "Logic/Use.lua:4: no overload of 'Picker.Pick' takes (boolean)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        try {
            state.CallFunction(c.function);
            ADD_FAILURE() << "no error";
        } catch (const lua::ScriptError& e) {
            EXPECT_EQ(e.message().rfind(c.message, 0), 0u) << e.message();
        }
    }
}

TEST_F(BinderTest, ForeignUserdataIsNeverTakenForAHostObject) {
    // A plain userdata as large as a box, zero-filled, from another module's point of view.
    std::memset(lua_newuserdata(state.L(), 256), 0, 256);
    lua_setglobal(state.L(), "foreign");
    const char* cases[] = {"Home.Lamp.Describe(foreign)", "Home.Lamp.Describe(io.stdout)",
                           "Home.Lamp.Describe(newproxy(true))"};
    for (const char* code : cases) {
        const std::string message = ErrorOf(state, code);
        EXPECT_NE(message.find("on bad self (Lamp expected, got userdata"), std::string::npos) << code << " -> " << message;
    }
    EXPECT_EQ(Eval(state, "return Picker.Any(foreign)"), Value("any"));
    EXPECT_TRUE(Eval(state, "return foreign ~= Home.Lamp.Find()").AsBool());
}

TEST_F(BinderTest, CppExceptionsBecomeLuaErrorsThatScriptsCanCatch) {
    struct Case {
        const char* code;
        const char* message;
    } cases[] = {
        {"Thrower.Std()", "boom from C++"},
        {"Thrower.Int()", "unknown C++ exception in 'Thrower.Int'"},
        {"Home.Lamp.Find().brightness = -1", "brightness must not be negative"},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorOf(state, c.code);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.code << " -> " << message;
    }
    // Unprotected, the same error reaches the host as a ScriptError, and the state goes on working.
    EXPECT_THROW(state.DoString("Thrower.Std()"), lua::ScriptError);
    EXPECT_EQ(lua_gettop(state.L()), 0);
    EXPECT_EQ(Eval(state, "return Picker.Pick(1)"), Value("int"));
}

TEST_F(BinderTest, PlainHostObjectsAreSharedWithScripts) {
    const int before = Counter::alive;
    EXPECT_EQ(Eval(state, "local c = Home.Counter(2) c:Add(3) return c.value").AsInteger(), 5);
    EXPECT_EQ(Eval(state, "return Home.Counter.New().value").AsInteger(), 0);
    EXPECT_EQ(Eval(state, "return Home.Counter.alive").AsInteger(), before + 2);
    state.Collect();
    EXPECT_EQ(Counter::alive, before);

    state.DoString("kept = Home.Counter.Shared() kept:Add(1)");
    EXPECT_EQ(shared->value, 6);
    EXPECT_EQ(shared.use_count(), 2);  // the script's userdata owns a share
    EXPECT_TRUE(Eval(state, "return kept == Home.Counter.Shared()").AsBool());
    state.DoString("Home.Counter.motto = 'tally'");
    EXPECT_EQ(Counter::motto, "tally");
    state.DoString("kept = nil");
    state.Collect();
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(BinderTest, ValueTypesAreCopiedWithWritableFields) {
    const char* cases[] = {
        "local v = engine.Vector3(1, 2, 3) v.x = 5 return v.x == 5 and v.y == 2 and v.z == 3",
        "return engine.Vector3.New(1, 2).z == 0 and engine.Vector3().x == 0",
        "local a = engine.Vector3(1, 2, 3) return a:Add(engine.Vector3.one) == engine.Vector3(2, 3, 4)",
        "local a = engine.Vector3(1, 2, 3) local b = a:Add(engine.Vector3.zero) b.x = 9 return a.x == 1",
        "return engine.Vector3.Distance(engine.Vector3(0, 0, 0), engine.Vector3(3, 4, 0)) == 5",
        "return engine.Vector2(3, 4).magnitude == 5 and engine.Vector2(1, 1) ~= engine.Vector2(1, 2)",
        "local c = engine.Color(1, 0.5, 0) c.a = 0.25 return c.g == 0.5 and c.a == 0.25 and engine.Color.white.r == 1",
        "return tostring(engine.Vector3(1, 2, 3)) == 'engine.Vector3(1, 2, 3)'",
    };
    for (const char* code : cases) EXPECT_TRUE(Eval(state, code).AsBool()) << code;

    auto results = state.DoString("return engine.Vector3(1, 2, 3)");
    ASSERT_NE(results.at(0).AsObject<engine::Vector3>(), nullptr);
    EXPECT_EQ(*results.at(0).AsObject<engine::Vector3>(), engine::Vector3(1, 2, 3));
    state.DoString("function Y(v) return v.y end");
    EXPECT_EQ(state.CallFunction("Y", {lua::ObjectRef::Copy(engine::Vector3(0, 8, 0))})->at(0).AsInteger(), 8);
}

TEST_F(BinderTest, HostObjectsGoBackToTheHostAsValues) {
    auto results = state.DoString("return Home.Lamp.Find(), Home.Counter.Shared()");
    EXPECT_EQ(results.at(0).AsObject<Lamp>(), lamp);
    EXPECT_EQ(results.at(0).AsObject<Switch>(), lamp);
    EXPECT_EQ(results.at(1).AsObject<Counter>(), shared.get());
    state.DoString("function Same(a, b) return a == b end");
    EXPECT_TRUE(state.CallFunction("Same", {lamp, results.at(0)})->at(0).AsBool());
}

TEST_F(BinderTest, TheRecordHoldsEveryClassWithItsSignatures) {
    const auto& record = state.Record();
    const auto* lampEntry = record.GetType("Home.Lamp");
    ASSERT_NE(lampEntry, nullptr);
    EXPECT_EQ(lampEntry->base, "Home.Switch");  // linked although the base was bound later
    EXPECT_EQ(lampEntry->kind, lua::BindRecord::ClassKind::Object);
    EXPECT_EQ(record.GetType("Nope"), nullptr);
    EXPECT_EQ(record.GetType("Home"), nullptr);

    EXPECT_EQ(lampEntry->Find("brightness")->Signature(), "brightness: integer");
    EXPECT_TRUE(lampEntry->Find("brightness")->writable);
    EXPECT_FALSE(lampEntry->Find("label")->writable);
    EXPECT_EQ(lampEntry->Find("Owner")->Signature(), "Owner(): engine.GameObject");
    EXPECT_EQ(lampEntry->Find("Dim")->Signature(), "Dim(arg1: integer)");
    const auto* pick = record.GetType("Picker")->Find("Pick");
    ASSERT_EQ(pick->overloads.size(), 5u);
    EXPECT_EQ(pick->Signature(3), "Pick(arg1: number, arg2: string): string");
    const auto* counter = record.GetType("Home.Counter");
    EXPECT_EQ(counter->Find("New")->Signature(1), "New(start: integer): Home.Counter");
    EXPECT_EQ(counter->Find("motto")->kind, lua::BindRecord::MemberKind::StaticField);
    EXPECT_EQ(record.GetType("engine.Vector3")->kind, lua::BindRecord::ClassKind::Value);
    ASSERT_NE(record.GetEnum("engine.KeyCode"), nullptr);
    EXPECT_EQ(record.GetEnum("engine.KeyCode")->values.at(1).second, 32);
}

TEST_F(BinderTest, BindingTheSameNameTwiceIsRefused) {
    struct Fresh {};
    lua::Binder b(state);
    EXPECT_THROW(b.Class<Picker>("Other.Picker"), std::logic_error);
    EXPECT_THROW(b.Class<Fresh>("Picker"), std::logic_error);
    EXPECT_THROW(b.Class<Fresh>("Picker.Pick.Deeper"), std::logic_error);
    EXPECT_EQ(lua_gettop(state.L()), 0);
}

// A class that names its type is bound under that name (after the scripts' namespace) or not at all.
struct NamedPart : engine::Behaviour {
    ENGINE_TYPE_NAME("NamedPart")
};

TEST_F(BinderTest, AClassThatNamesItsTypeIsBoundUnderThatName) {
    lua::Binder b(state);
    EXPECT_THROW(b.Class<NamedPart>("engine.OtherPart"), std::logic_error);
    EXPECT_THROW(b.Class<NamedPart>("engine.XNamedPart"), std::logic_error);
    EXPECT_NO_THROW(b.Class<NamedPart>("engine.NamedPart"));
}

}  // namespace
