/*
 * Registers a few Java classes written in C++ during static initialisation, then calls them
 * through AndroidJavaClass and AndroidJavaObject. A call is matched by method name, argument types
 * and requested result type. Its arguments travel as AndroidJavaValue to a lambda, and the result
 * or exception travels back to the caller. The Raised helper turns an expected exception into a
 * value that the tests can compare. Class lookup depends on the platform of the World, so the
 * tests build a World before they open a class.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaObject.h"
#include "engine/java/AndroidJavaPlayer.h"
#include "engine/java/AndroidJavaRuntime.h"
#include "engine/testing/World.h"

using engine::AndroidJavaClass;
using engine::AndroidJavaException;
using engine::AndroidJavaObject;
using engine::AndroidJavaRuntime;
using engine::AndroidJavaType;
using engine::AndroidJavaValue;
using engine::RuntimePlatform;
using engine::testing::World;
using Args = std::span<const AndroidJavaValue>;

namespace {

// A Java object with a count, for instance calls.
struct Counter : engine::AndroidJavaInstance {
    Counter() : engine::AndroidJavaInstance("test.bridge.Counter") {}
    // Lives in the instance, so copies of a handle to one Counter see a single running count.
    int count = 0;
};

// Registered below with android.app.Activity as its base class. The number tells a test which of
// several activities reached a method.
struct Activity : engine::AndroidJavaInstance {
    explicit Activity(int n) : engine::AndroidJavaInstance("test.bridge.TestActivity"), number(n) {}
    int number;
};

// Grows by one at each start of the Java side and is not reset between tests, so a test compares
// it with a value read at its own beginning.
int gStarts = 0;

// The lambda runs once, while the program's statics are initialised. The start hook is therefore
// added a single time, and one start of the Java side adds exactly one to gStarts.
const bool registered = [] {
    using T = AndroidJavaType;
    engine::AndroidJavaClassDefinition calc("test.bridge.Calculator");
    // Two overloads share the name add and differ in their types: a call with two 32-bit integers
    // takes the first, one with two std::int64_t values the second.
    calc.StaticMethod("add", {T::Int(), T::Int()}, T::Int(),
                      [](auto*, Args a) { return AndroidJavaValue(a[0].AsInt() + a[1].AsInt()); })
        .StaticMethod("add", {T::Long(), T::Long()}, T::Long(),
                      [](auto*, Args a) { return AndroidJavaValue(a[0].AsLong() + a[1].AsLong()); })
        .StaticMethod("concat", {T::String(), T::String()}, T::String(),
                      [](auto*, Args a) {
                          // The null check comes before AsString, and a null first argument is
                          // written out as a word, so null and "x" give "nullx".
                          return AndroidJavaValue((a[0].IsNull() ? "null" : a[0].AsString()) + a[1].AsString());
                      })
        .StaticMethod("not", {T::Boolean()}, T::Boolean(), [](auto*, Args a) { return AndroidJavaValue(!a[0].AsBool()); })
        .StaticMethod("length", {T::ByteArray()}, T::Int(),
                      [](auto*, Args a) { return AndroidJavaValue(static_cast<std::int32_t>(a[0].AsBytes().size())); })
        .StaticMethod("half", {T::Double()}, T::Double(), [](auto*, Args a) { return AndroidJavaValue(a[0].AsDouble() / 2); })
        .StaticMethod("third", {T::Float()}, T::Float(), [](auto*, Args a) { return AndroidJavaValue(a[0].AsFloat() / 3); })
        .StaticMethod("nothing", {}, T::String(), [](auto*, Args) { return AndroidJavaValue(); })
        .StaticMethod("bytes", {}, T::ByteArray(),
                      [](auto*, Args) { return AndroidJavaValue(AndroidJavaValue::Bytes{1, 2, 3}); })
        .StaticMethod("refuse", {}, T::Void(),
                      [](auto*, Args) -> AndroidJavaValue {
                          // Names its own Java class and message, and both reach the caller
                          // unchanged. The crash method below throws a plain C++ exception
                          // instead, which has no Java class to name.
                          throw AndroidJavaException("java.lang.IllegalStateException", "not now");
                      })
        .StaticMethod("crash", {}, T::Void(),
                      [](auto*, Args) -> AndroidJavaValue { throw std::runtime_error("native failure"); })
        .StaticMethod("makeCounter", {}, T::Object("test.bridge.Counter"),
                      [](auto*, Args) { return AndroidJavaValue(std::make_shared<Counter>()); })
        .StaticMethod("activityNumber", {T::Object("android.app.Activity")}, T::Int(), [](auto*, Args a) {
            // The parameter is declared as the base android.app.Activity while the number sits in
            // the derived C++ struct, hence the cast. Being a cast to a reference, it throws
            // std::bad_cast for an instance of another C++ type.
            return AndroidJavaValue(dynamic_cast<Activity&>(*a[0].AsObject()).number);
        });
    AndroidJavaRuntime::Register(std::move(calc));
    engine::AndroidJavaClassDefinition counter("test.bridge.Counter");
    // The static_cast relies on an instance with the Java class name test.bridge.Counter being a
    // Counter struct. The count is raised before it is returned, so the first call gives 1.
    counter.Method("increment", {}, T::Int(),
                   [](engine::AndroidJavaInstance* self, Args) { return AndroidJavaValue(++static_cast<Counter*>(self)->count); });
    AndroidJavaRuntime::Register(std::move(counter));
    // The second argument names the base class. It is what lets a TestActivity be passed where
    // activityNumber declares android.app.Activity.
    AndroidJavaRuntime::Register(engine::AndroidJavaClassDefinition("test.bridge.TestActivity", "android.app.Activity"));
    AndroidJavaRuntime::AddStartHook([] { ++gStarts; });
    return true;
}();

// Runs the call and returns a copy of the Java exception it raised. Exceptions of other types are
// not caught here and end the test as a failure.
AndroidJavaException Raised(const std::function<void()>& call) {
    try {
        call();
    } catch (const AndroidJavaException& e) {
        return e;
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so a blank exception
    // is returned and the caller's comparisons can still run.
    ADD_FAILURE() << "no Java exception was raised";
    return AndroidJavaException("", "");
}

class AndroidJavaBridge : public ::testing::Test {
protected:
    // Declared before calc because members are built in declaration order: the Android world has
    // to be there when calc looks up its class.
    World world{RuntimePlatform::Android};
    AndroidJavaClass calc{"test.bridge.Calculator"};
};

}  // namespace

// The template argument of CallStatic is the result type asked for and takes part in the match, so
// it has to agree with the registered method as the arguments do.
TEST_F(AndroidJavaBridge, StaticCallsByNameConvertArgumentsAndResults) {
    EXPECT_EQ(calc.CallStatic<int>("add", 2, 40), 42);
    // 2 to the power 40 does not fit in 32 bits, so a correct sum shows that the long overload
    // ran.
    EXPECT_EQ(calc.CallStatic<std::int64_t>("add", std::int64_t{1} << 40, std::int64_t{1}), (std::int64_t{1} << 40) + 1);
    EXPECT_EQ(calc.CallStatic<std::optional<std::string>>("concat", "ab", std::string("cd")), "abcd");
    EXPECT_EQ(calc.CallStatic<std::optional<std::string>>("concat", nullptr, "x"), "nullx");
    // An empty optional string arrives as a Java null, just as nullptr does in the line above.
    EXPECT_EQ(calc.CallStatic<std::optional<std::string>>("concat", std::optional<std::string>(), "y"), "nully");
    EXPECT_FALSE(calc.CallStatic<bool>("not", true));
    EXPECT_EQ(calc.CallStatic<int>("length", std::vector<std::uint8_t>{1, 2, 3, 4}), 4);
    EXPECT_DOUBLE_EQ(calc.CallStatic<double>("half", 3.0), 1.5);
    EXPECT_FLOAT_EQ(calc.CallStatic<float>("third", 3.0f), 1.0f);
    // A method declared to return a String may return null, which comes back as an empty optional.
    EXPECT_EQ(calc.CallStatic<std::optional<std::string>>("nothing"), std::nullopt);
    EXPECT_EQ(calc.CallStatic<std::optional<std::vector<std::uint8_t>>>("bytes"), (std::vector<std::uint8_t>{1, 2, 3}));
}

// The constructor itself raises the exception, before a method is called. The what() text joins
// the Java class name and the message with a colon.
TEST_F(AndroidJavaBridge, MissingClassRaisesClassNotFound) {
    auto e = Raised([] { AndroidJavaClass("test.bridge.NoSuchClass"); });
    EXPECT_EQ(e.JavaClassName(), "java.lang.ClassNotFoundException");
    EXPECT_STREQ(e.what(), "java.lang.ClassNotFoundException: test.bridge.NoSuchClass");
}

TEST_F(AndroidJavaBridge, MethodThatDoesNotMatchRaisesNoSuchMethodWithTheSignature) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {"unknown name", [&] { calc.CallStatic("subtract", 1, 2); },
         "no static method \"test.bridge.Calculator.subtract(II)V\""},
        {"argument types", [&] { calc.CallStatic<int>("add", "1", 2); },
         "no static method \"test.bridge.Calculator.add(Ljava/lang/String;I)I\""},
        {"argument count", [&] { calc.CallStatic<int>("add", 1); }, "no static method \"test.bridge.Calculator.add(I)I\""},
        {"result type", [&] { calc.CallStatic<bool>("add", 1, 2); },
         "no static method \"test.bridge.Calculator.add(II)Z\""},
        {"void asked of a method with a result", [&] { calc.CallStatic("add", 1, 2); },
         "no static method \"test.bridge.Calculator.add(II)V\""},
        {"null for a primitive", [&] { calc.CallStatic<bool>("not", nullptr); },
         "no static method \"test.bridge.Calculator.not(Ljava/lang/Object;)Z\""},
        {"instance method called statically", [] { AndroidJavaClass("test.bridge.Counter").CallStatic<int>("increment"); },
         "no static method \"test.bridge.Counter.increment()I\""},
    };
    for (const auto& c : cases) {
        auto e = Raised(c.call);
        EXPECT_EQ(e.JavaClassName(), "java.lang.NoSuchMethodError") << c.name;
        EXPECT_EQ(e.JavaMessage(), c.message) << c.name;
    }
}

TEST_F(AndroidJavaBridge, JavaExceptionOfTheMethodReachesTheCaller) {
    auto e = Raised([&] { calc.CallStatic("refuse"); });
    EXPECT_EQ(e.JavaClassName(), "java.lang.IllegalStateException");
    EXPECT_EQ(e.JavaMessage(), "not now");
    // A C++ exception thrown inside a method is turned into a java.lang.RuntimeException that
    // keeps the what() text as its message.
    auto crash = Raised([&] { calc.CallStatic("crash"); });
    EXPECT_EQ(crash.JavaClassName(), "java.lang.RuntimeException");
    EXPECT_EQ(crash.JavaMessage(), "native failure");
}

TEST_F(AndroidJavaBridge, InstanceCallsReachTheSameObject) {
    auto counter = calc.CallStatic<AndroidJavaObject>("makeCounter");
    ASSERT_FALSE(counter.IsNull());
    EXPECT_EQ(counter.GetClassName(), "test.bridge.Counter");
    EXPECT_EQ(counter.Call<int>("increment"), 1);
    // Copying the handle does not copy the Java object, so the count goes on from 1 to 2 through
    // the copy.
    AndroidJavaObject same = counter;
    EXPECT_EQ(same.Call<int>("increment"), 2);
    // Without a template argument the call asks for void, and increment returns an int, so no
    // method matches.
    EXPECT_EQ(Raised([&] { counter.Call("increment"); }).JavaClassName(), "java.lang.NoSuchMethodError");
}

// A default-constructed AndroidJavaObject holds null. The check on the message looks for the
// quoted method name and leaves the rest of the wording free.
TEST_F(AndroidJavaBridge, CallOnNullRaisesNullPointer) {
    auto e = Raised([] { AndroidJavaObject().Call<int>("increment"); });
    EXPECT_EQ(e.JavaClassName(), "java.lang.NullPointerException");
    EXPECT_NE(e.JavaMessage().find("'increment'"), std::string::npos);
}

// An object argument is matched by the class of the instance it holds, walking up to base classes.
// In the message that class appears with slashes, as Ltest/bridge/Counter;.
TEST_F(AndroidJavaBridge, ObjectArgumentMatchesItsClassOrABaseClassOnly) {
    AndroidJavaObject activity(std::make_shared<Activity>(7));
    EXPECT_EQ(calc.CallStatic<int>("activityNumber", activity), 7);
    auto counter = calc.CallStatic<AndroidJavaObject>("makeCounter");
    EXPECT_EQ(Raised([&] { calc.CallStatic<int>("activityNumber", counter); }).JavaMessage(),
              "no static method \"test.bridge.Calculator.activityNumber(Ltest/bridge/Counter;)I\"");
}

// Reading a value as another type does not try to convert it, and the message quotes the text that
// was held.
TEST_F(AndroidJavaBridge, WrongKindOfValueIsAClassCast) {
    auto e = Raised([] { AndroidJavaValue("text").AsInt(); });
    EXPECT_EQ(e.JavaClassName(), "java.lang.ClassCastException");
    EXPECT_EQ(e.JavaMessage(), "\"text\" cannot be cast to int");
}

// The activity is null until one is set. After the second SetCurrentActivity a new read gives
// number 2, so the player does not hold on to the first activity.
TEST_F(AndroidJavaBridge, PlayerHandsOutTheCurrentActivityAtEveryRead) {
    EXPECT_TRUE(engine::AndroidJavaPlayer::CurrentActivity().IsNull());
    auto first = std::make_shared<Activity>(1);
    AndroidJavaRuntime::SetCurrentActivity(first);
    EXPECT_EQ(engine::AndroidJavaPlayer::CurrentActivity().instance(), first);
    auto second = std::make_shared<Activity>(2);
    AndroidJavaRuntime::SetCurrentActivity(second);
    EXPECT_EQ(calc.CallStatic<int>("activityNumber", engine::AndroidJavaPlayer::CurrentActivity()), 2);
    EXPECT_EQ(Raised([] {
                  AndroidJavaClass(engine::AndroidJavaPlayer::ClassName).GetStatic<AndroidJavaObject>("lastActivity");
              }).JavaClassName(),
              "java.lang.NoSuchFieldError");
}

// Uses no fixture because it builds its worlds itself and counts the starts in each. Two calls in
// one run add one start, a lookup after Stop adds a second, and another world adds a third.
TEST(AndroidJavaBridgeRuns, JavaSideStartsOncePerApplicationRunAndAfterStop) {
    const int before = gStarts;
    {
        World world{RuntimePlatform::Android};
        AndroidJavaClass("test.bridge.Calculator").CallStatic<int>("add", 1, 1);
        AndroidJavaClass("test.bridge.Calculator").CallStatic<int>("add", 1, 1);
        EXPECT_EQ(gStarts, before + 1);
        AndroidJavaRuntime::SetCurrentActivity(std::make_shared<Activity>(3));
        AndroidJavaRuntime::Stop();
        // Stop also drops the current activity, so the next start does not inherit it.
        EXPECT_TRUE(AndroidJavaRuntime::CurrentActivity() == nullptr);
        AndroidJavaClass("test.bridge.Calculator");
        EXPECT_EQ(gStarts, before + 2);
    }
    World next{RuntimePlatform::Android};  // another root folder: another run
    EXPECT_TRUE(engine::AndroidJavaPlayer::CurrentActivity().IsNull());
    EXPECT_EQ(gStarts, before + 3);
}

// The classes stay registered for the whole program, yet lookup fails on these platforms, and the
// message adds the platform's name. Reading the player's current activity fails in the same way.
TEST(AndroidJavaBridgeRuns, NoClassIsFoundWhereThePlatformHasNoJavaSide) {
    for (auto platform : {RuntimePlatform::LinuxPlayer, RuntimePlatform::IPhonePlayer, RuntimePlatform::WindowsEditor}) {
        World world{platform};
        auto e = Raised([] { AndroidJavaClass("test.bridge.Calculator"); });
        EXPECT_EQ(e.JavaClassName(), "java.lang.ClassNotFoundException");
        EXPECT_EQ(e.JavaMessage(), "test.bridge.Calculator (there is no Java side on " +
                                       engine::PlatformName(platform) + ")");
        EXPECT_EQ(Raised([] { engine::AndroidJavaPlayer::CurrentActivity(); }).JavaClassName(),
                  "java.lang.ClassNotFoundException");
    }
}
