#pragma once
// The Java side of the simulated phone as the engine's Java bridge sees it: the classes that class
// providers register (the app's plug-in registers its own; the engine registers java.lang.Object,
// android.app.Activity and its player class), the lookup of classes, methods and fields by name, and
// the calls. AndroidJavaClass and AndroidJavaObject are the callers' view of it.
//
// There is a Java side only when the simulated platform is Android: elsewhere every class lookup
// raises "java.lang.ClassNotFoundException", as a call would find nothing on a real desktop build.
//
// The Java side runs as one process per application run: it starts at the first call and again
// whenever the application's root folder or platform has changed since (another test's folder, say),
// or after Stop. Starting runs the start hooks that providers registered (the plug-in resets its
// statics and creates the launcher activity there). The current activity is the object the engine's
// player class hands out as its static field "currentActivity".
//
// Registration may run from static initialisers. Calls are for the main thread, as on a phone where
// the engine calls Java from its own thread; bodies run without any lock of the runtime held, so a
// body may call through the bridge again.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/java/AndroidJavaClassDefinition.h"
#include "engine/java/AndroidJavaValue.h"

namespace engine {

class AndroidJavaRuntime {
public:
    using StartHook = std::function<void()>;

    AndroidJavaRuntime() = delete;

    // Adds a class. A second class under the same name throws std::logic_error.
    static void Register(AndroidJavaClassDefinition definition);
    // Runs `hook` each time the Java side starts, in the order of registration.
    static void AddStartHook(StartHook hook);

    // Whether the simulated platform has a Java side.
    static bool Available();
    // Starts the Java side for the current application run if it has not started yet (see above).
    // Throws java.lang.ClassNotFoundException-style errors only through the lookups, never here.
    static void EnsureStarted();
    // Ends the current run of the Java side: the next call starts a new one (a process restart).
    static void Stop();

    // The activity the player class hands out; a null object when none. Set by the app's activity when
    // it is created.
    static std::shared_ptr<AndroidJavaInstance> CurrentActivity();
    static void SetCurrentActivity(std::shared_ptr<AndroidJavaInstance> activity);

    // Whether `className` is `baseName` or derives from it. Unknown classes are no base of anything.
    static bool IsA(const std::string& className, const std::string& baseName);
    // Throws java.lang.ClassNotFoundException when the class does not exist.
    static void FindClass(const std::string& className);

    // Calls the method `name` of `className` whose parameters accept `args` and whose result is
    // `returnType`; for an instance call, `self` must be an object of that class. Raises
    // java.lang.NoSuchMethodError when there is no such method, java.lang.NullPointerException for a
    // call on null, and whatever the body raises.
    static AndroidJavaValue CallStatic(const std::string& className, const std::string& name,
                                       const AndroidJavaType& returnType, const std::vector<AndroidJavaValue>& args);
    static AndroidJavaValue Call(const std::shared_ptr<AndroidJavaInstance>& self, const std::string& name,
                                 const AndroidJavaType& returnType, const std::vector<AndroidJavaValue>& args);
    // Reads the static field `name` of `className` (or of a base class) of type `type`. Raises
    // java.lang.NoSuchFieldError when there is none.
    static AndroidJavaValue GetStatic(const std::string& className, const std::string& name,
                                      const AndroidJavaType& type);
};

}  // namespace engine
