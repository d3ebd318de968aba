#pragma once
// A Java class as a class provider (the app's plug-in, the engine's player) defines it for the Java
// bridge: its name, its base class, its static and instance methods and its static fields, each with
// the C++ body that runs when the bridge calls it. Bodies throw AndroidJavaException for a Java
// exception; any other exception that escapes a body reaches the caller as "java.lang.RuntimeException".
//
//   engine::AndroidJavaClassDefinition("com.tallowgrove.app.BatteryUtil")
//       .StaticMethod("getBatteryLevel", {}, engine::AndroidJavaType::Int(),
//                     [](auto&, auto) { return engine::AndroidJavaValue(87); });

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/java/AndroidJavaInstance.h"
#include "engine/java/AndroidJavaType.h"
#include "engine/java/AndroidJavaValue.h"

namespace engine {

class AndroidJavaClassDefinition {
public:
    // `self` is null for a static method.
    using Body = std::function<AndroidJavaValue(AndroidJavaInstance* self, std::span<const AndroidJavaValue> args)>;
    using Getter = std::function<AndroidJavaValue()>;

    struct MethodInfo {
        std::string name;
        bool isStatic = true;
        std::vector<AndroidJavaType> parameters;
        AndroidJavaType returnType = AndroidJavaType::Void();
        Body body;
        // "name(Landroid/app/Activity;)V".
        std::string Signature() const {
            std::string s = name + "(";
            for (const auto& p : parameters) s += p.Descriptor();
            return s + ")" + returnType.Descriptor();
        }
    };
    struct FieldInfo {
        std::string name;
        AndroidJavaType type = AndroidJavaType::Void();
        Getter get;
    };

    explicit AndroidJavaClassDefinition(std::string name, std::string superName = "java.lang.Object")
        : _name(std::move(name)), _superName(std::move(superName)) {}

    AndroidJavaClassDefinition& StaticMethod(std::string name, std::vector<AndroidJavaType> parameters,
                                             AndroidJavaType returnType, Body body) {
        _methods.push_back({std::move(name), true, std::move(parameters), std::move(returnType), std::move(body)});
        return *this;
    }
    AndroidJavaClassDefinition& Method(std::string name, std::vector<AndroidJavaType> parameters,
                                       AndroidJavaType returnType, Body body) {
        _methods.push_back({std::move(name), false, std::move(parameters), std::move(returnType), std::move(body)});
        return *this;
    }
    AndroidJavaClassDefinition& StaticField(std::string name, AndroidJavaType type, Getter get) {
        _fields.push_back({std::move(name), std::move(type), std::move(get)});
        return *this;
    }

    const std::string& name() const { return _name; }
    // Empty for java.lang.Object itself.
    const std::string& superName() const { return _superName; }
    const std::vector<MethodInfo>& methods() const { return _methods; }
    const std::vector<FieldInfo>& fields() const { return _fields; }

private:
    std::string _name;
    std::string _superName;
    std::vector<MethodInfo> _methods;
    std::vector<FieldInfo> _fields;
};

}  // namespace engine
