#include "engine/java/AndroidJavaRuntime.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaPlayer.h"
#include "engine/core/Application.h"

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AndroidJavaClassDefinition>, std::less<>> classes;
    std::vector<AndroidJavaRuntime::StartHook> startHooks;
    // The application run the Java side has started for ("" when stopped), and its current activity.
    std::string runKey;
    std::shared_ptr<AndroidJavaInstance> currentActivity;

    Registry() {
        Add(AndroidJavaClassDefinition("java.lang.Object", ""));
        Add(AndroidJavaClassDefinition(AndroidJavaPlayer::ActivityClassName));
        Add(std::move(AndroidJavaClassDefinition(AndroidJavaPlayer::ClassName)
                          .StaticField(AndroidJavaPlayer::CurrentActivityField,
                                       AndroidJavaType::Object(AndroidJavaPlayer::ActivityClassName),
                                       [] { return AndroidJavaValue(AndroidJavaRuntime::CurrentActivity()); })));
    }
    void Add(AndroidJavaClassDefinition definition) {
        auto name = definition.name();
        if (!classes.emplace(name, std::make_shared<const AndroidJavaClassDefinition>(std::move(definition))).second)
            throw std::logic_error("the Java class '" + name + "' is registered twice");
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

std::string RunKey() { return PlatformName(Application::platform()) + "|" + Application::rootFolder(); }

std::shared_ptr<const AndroidJavaClassDefinition> Lookup(const std::string& className) {
    AndroidJavaRuntime::EnsureStarted();
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(className);
    if (it == r.classes.end()) return nullptr;
    return it->second;
}

std::shared_ptr<const AndroidJavaClassDefinition> Require(const std::string& className) {
    if (!AndroidJavaRuntime::Available())
        throw AndroidJavaException("java.lang.ClassNotFoundException",
                                   className + " (there is no Java side on " +
                                       PlatformName(Application::platform()) + ")");
    auto found = Lookup(className);
    if (!found) throw AndroidJavaException("java.lang.ClassNotFoundException", className);
    return found;
}

// A declared result or field type satisfies the type asked for when they are the same, or when both are
// objects and the declared class is the asked one or derives from it.
bool ResultFits(const AndroidJavaType& declared, const AndroidJavaType& asked) {
    if (declared.kind() != asked.kind()) return false;
    return declared.kind() != AndroidJavaType::Kind::Object ||
           AndroidJavaRuntime::IsA(declared.className(), asked.className());
}

std::string ArgumentDescriptors(const std::vector<AndroidJavaValue>& args) {
    std::string s;
    for (const auto& a : args) {
        switch (a.kind()) {
            case AndroidJavaType::Kind::Void: s += "Ljava/lang/Object;"; break;
            case AndroidJavaType::Kind::Object: s += AndroidJavaType::Object(a.AsObject()->ClassName()).Descriptor(); break;
            case AndroidJavaType::Kind::Boolean: s += "Z"; break;
            case AndroidJavaType::Kind::Int: s += "I"; break;
            case AndroidJavaType::Kind::Long: s += "J"; break;
            case AndroidJavaType::Kind::Float: s += "F"; break;
            case AndroidJavaType::Kind::Double: s += "D"; break;
            case AndroidJavaType::Kind::String: s += "Ljava/lang/String;"; break;
            case AndroidJavaType::Kind::ByteArray: s += "[B"; break;
        }
    }
    return s;
}

AndroidJavaValue Invoke(const std::string& className, bool isStatic, AndroidJavaInstance* self,
                        const std::string& name, const AndroidJavaType& returnType,
                        const std::vector<AndroidJavaValue>& args) {
    auto isA = [](const std::string& c, const std::string& base) { return AndroidJavaRuntime::IsA(c, base); };
    for (auto cls = Require(className); cls; cls = cls->superName().empty() ? nullptr : Lookup(cls->superName())) {
        for (const auto& m : cls->methods()) {
            if (m.name != name || m.isStatic != isStatic || !ResultFits(m.returnType, returnType) ||
                m.parameters.size() != args.size())
                continue;
            bool fits = true;
            for (std::size_t i = 0; i < args.size() && fits; ++i) fits = args[i].Fits(m.parameters[i], isA);
            if (!fits) continue;
            try {
                return m.body(self, args);
            } catch (const AndroidJavaException&) {
                throw;
            } catch (const std::exception& e) {
                throw AndroidJavaException("java.lang.RuntimeException", e.what());
            }
        }
    }
    throw AndroidJavaException("java.lang.NoSuchMethodError", std::string("no ") + (isStatic ? "static " : "") +
                                                                  "method \"" + className + "." + name + "(" +
                                                                  ArgumentDescriptors(args) + ")" +
                                                                  returnType.Descriptor() + "\"");
}

}  // namespace

void AndroidJavaRuntime::Register(AndroidJavaClassDefinition definition) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.Add(std::move(definition));
}

void AndroidJavaRuntime::AddStartHook(StartHook hook) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.startHooks.push_back(std::move(hook));
}

bool AndroidJavaRuntime::Available() { return Application::platform() == RuntimePlatform::Android; }

void AndroidJavaRuntime::EnsureStarted() {
    if (!Available()) return;
    auto& r = registry();
    std::vector<StartHook> hooks;
    std::shared_ptr<AndroidJavaInstance> previous;
    {
        std::lock_guard lock(r.mutex);
        const std::string key = RunKey();
        if (r.runKey == key) return;
        r.runKey = key;
        previous = std::move(r.currentActivity);
        r.currentActivity.reset();
        hooks = r.startHooks;
    }
    previous.reset();  // the last run's activity goes outside the lock
    for (const auto& hook : hooks) hook();
}

void AndroidJavaRuntime::Stop() {
    auto& r = registry();
    std::shared_ptr<AndroidJavaInstance> previous;
    std::lock_guard lock(r.mutex);
    r.runKey.clear();
    previous = std::move(r.currentActivity);
}

std::shared_ptr<AndroidJavaInstance> AndroidJavaRuntime::CurrentActivity() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.currentActivity;
}

void AndroidJavaRuntime::SetCurrentActivity(std::shared_ptr<AndroidJavaInstance> activity) {
    auto& r = registry();
    std::unique_lock lock(r.mutex);
    std::swap(r.currentActivity, activity);
    lock.unlock();  // the replaced activity goes outside the lock
}

bool AndroidJavaRuntime::IsA(const std::string& className, const std::string& baseName) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::string current = className;
    while (!current.empty()) {
        if (current == baseName) return true;
        auto it = r.classes.find(current);
        if (it == r.classes.end()) return false;
        current = it->second->superName();
    }
    return false;
}

void AndroidJavaRuntime::FindClass(const std::string& className) { Require(className); }

AndroidJavaValue AndroidJavaRuntime::CallStatic(const std::string& className, const std::string& name,
                                                const AndroidJavaType& returnType,
                                                const std::vector<AndroidJavaValue>& args) {
    return Invoke(className, true, nullptr, name, returnType, args);
}

AndroidJavaValue AndroidJavaRuntime::Call(const std::shared_ptr<AndroidJavaInstance>& self, const std::string& name,
                                          const AndroidJavaType& returnType,
                                          const std::vector<AndroidJavaValue>& args) {
    if (!self)
        throw AndroidJavaException("java.lang.NullPointerException",
                                   "attempt to invoke method '" + name + "' on a null object reference");
    return Invoke(self->ClassName(), false, self.get(), name, returnType, args);
}

AndroidJavaValue AndroidJavaRuntime::GetStatic(const std::string& className, const std::string& name,
                                               const AndroidJavaType& type) {
    for (auto cls = Require(className); cls; cls = cls->superName().empty() ? nullptr : Lookup(cls->superName())) {
        for (const auto& f : cls->fields()) {
            if (f.name != name || !ResultFits(f.type, type)) continue;
            try {
                return f.get();
            } catch (const AndroidJavaException&) {
                throw;
            } catch (const std::exception& e) {
                throw AndroidJavaException("java.lang.RuntimeException", e.what());
            }
        }
    }
    throw AndroidJavaException("java.lang.NoSuchFieldError",
                               "no static field \"" + name + "\" of type " + type.Descriptor() + " in class " + className);
}

}  // namespace engine
