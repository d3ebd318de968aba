#pragma once
// A reference to a Java object through the engine's Java bridge, or Java's null. Instance methods are
// called by name with C++ arguments; the result type, given as the template argument, is part of the
// method's signature, as in JNI:
//
//   engine::AndroidJavaObject activity = engine::AndroidJavaPlayer::CurrentActivity();
//   int code = activity.Call<int>("saveToGallery", path);
//   activity.Call("openGallery");
//
// Arguments: bool, int, std::int64_t, float, double, text (std::string, const char*, std::string_view),
// std::vector<std::uint8_t> (a byte array), std::optional<std::string> (nullopt is null), another
// AndroidJavaObject, nullptr. Results: void, bool, int, std::int64_t, float, double,
// std::optional<std::string> (a null String is nullopt), std::optional<std::vector<std::uint8_t>>,
// AndroidJavaObject (possibly null). A Java exception is raised as AndroidJavaException.
//
// Main thread only, as every call through the bridge.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/java/AndroidJavaInstance.h"
#include "engine/java/AndroidJavaRuntime.h"
#include "engine/java/AndroidJavaType.h"
#include "engine/java/AndroidJavaValue.h"

namespace engine {

class AndroidJavaObject;

namespace detail {

inline AndroidJavaValue ToJava(bool v) { return AndroidJavaValue(v); }
inline AndroidJavaValue ToJava(std::int32_t v) { return AndroidJavaValue(v); }
inline AndroidJavaValue ToJava(std::int64_t v) { return AndroidJavaValue(v); }
inline AndroidJavaValue ToJava(float v) { return AndroidJavaValue(v); }
inline AndroidJavaValue ToJava(double v) { return AndroidJavaValue(v); }
inline AndroidJavaValue ToJava(const std::string& v) { return AndroidJavaValue(v); }
inline AndroidJavaValue ToJava(const char* v) { return v ? AndroidJavaValue(v) : AndroidJavaValue(); }
inline AndroidJavaValue ToJava(std::string_view v) { return AndroidJavaValue(std::string(v)); }
inline AndroidJavaValue ToJava(const std::vector<std::uint8_t>& v) { return AndroidJavaValue(v); }
inline AndroidJavaValue ToJava(const std::optional<std::string>& v) { return v ? AndroidJavaValue(*v) : AndroidJavaValue(); }
inline AndroidJavaValue ToJava(std::nullptr_t) { return AndroidJavaValue(); }
AndroidJavaValue ToJava(const AndroidJavaObject& v);

template <class R>
struct JavaResult;
template <>
struct JavaResult<void> {
    static AndroidJavaType Type() { return AndroidJavaType::Void(); }
    static void From(const AndroidJavaValue&) {}
};
template <>
struct JavaResult<bool> {
    static AndroidJavaType Type() { return AndroidJavaType::Boolean(); }
    static bool From(const AndroidJavaValue& v) { return v.AsBool(); }
};
template <>
struct JavaResult<std::int32_t> {
    static AndroidJavaType Type() { return AndroidJavaType::Int(); }
    static std::int32_t From(const AndroidJavaValue& v) { return v.AsInt(); }
};
template <>
struct JavaResult<std::int64_t> {
    static AndroidJavaType Type() { return AndroidJavaType::Long(); }
    static std::int64_t From(const AndroidJavaValue& v) { return v.AsLong(); }
};
template <>
struct JavaResult<float> {
    static AndroidJavaType Type() { return AndroidJavaType::Float(); }
    static float From(const AndroidJavaValue& v) { return v.AsFloat(); }
};
template <>
struct JavaResult<double> {
    static AndroidJavaType Type() { return AndroidJavaType::Double(); }
    static double From(const AndroidJavaValue& v) { return v.AsDouble(); }
};
template <>
struct JavaResult<std::optional<std::string>> {
    static AndroidJavaType Type() { return AndroidJavaType::String(); }
    static std::optional<std::string> From(const AndroidJavaValue& v) {
        if (v.IsNull()) return std::nullopt;
        return v.AsString();
    }
};
template <>
struct JavaResult<std::optional<std::vector<std::uint8_t>>> {
    static AndroidJavaType Type() { return AndroidJavaType::ByteArray(); }
    static std::optional<std::vector<std::uint8_t>> From(const AndroidJavaValue& v) {
        if (v.IsNull()) return std::nullopt;
        return v.AsBytes();
    }
};
template <>
struct JavaResult<AndroidJavaObject>;  // defined after AndroidJavaObject

}  // namespace detail

class AndroidJavaObject {
public:
    // Java's null.
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(std::shared_ptr<AndroidJavaInstance> instance) : _instance(std::move(instance)) {}

    bool IsNull() const { return !_instance; }
    // The object's runtime class; raises java.lang.NullPointerException on null.
    std::string GetClassName() const;
    const std::shared_ptr<AndroidJavaInstance>& instance() const { return _instance; }
    // Whether both refer to the same Java object (two nulls are the same).
    friend bool operator==(const AndroidJavaObject& a, const AndroidJavaObject& b) { return a._instance == b._instance; }

    // Calls the instance method `method`. A call on null raises java.lang.NullPointerException.
    template <class R = void, class... Args>
    R Call(const std::string& method, const Args&... args) const {
        auto result = AndroidJavaRuntime::Call(_instance, method, detail::JavaResult<R>::Type(),
                                               {detail::ToJava(args)...});
        return detail::JavaResult<R>::From(result);
    }

private:
    std::shared_ptr<AndroidJavaInstance> _instance;
};

namespace detail {
inline AndroidJavaValue ToJava(const AndroidJavaObject& v) { return AndroidJavaValue(v.instance()); }
template <>
struct JavaResult<AndroidJavaObject> {
    // Objects are returned as java.lang.Object; a method declared to return any class matches.
    static AndroidJavaType Type() { return AndroidJavaType::Object("java.lang.Object"); }
    static AndroidJavaObject From(const AndroidJavaValue& v) {
        return v.IsNull() ? AndroidJavaObject() : AndroidJavaObject(v.AsObject());
    }
};
}  // namespace detail

}  // namespace engine
