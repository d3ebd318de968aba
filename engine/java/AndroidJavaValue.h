#pragma once
// One value crossing the Java bridge: an argument, a result or a field. It is Java's null, a boolean,
// int, long, float, double, String, byte array, or an object. The accessors throw
// AndroidJavaException ("java.lang.ClassCastException") when the value holds another kind, so that
// a wrong assumption about the Java side fails loudly instead of reading a default.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaInstance.h"
#include "engine/java/AndroidJavaType.h"

namespace engine {

class AndroidJavaValue {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Object = std::shared_ptr<AndroidJavaInstance>;

    // Java's null.
    AndroidJavaValue() = default;
    AndroidJavaValue(bool v) : _v(v) {}
    AndroidJavaValue(std::int32_t v) : _v(v) {}
    AndroidJavaValue(std::int64_t v) : _v(v) {}
    AndroidJavaValue(float v) : _v(v) {}
    AndroidJavaValue(double v) : _v(v) {}
    AndroidJavaValue(std::string v) : _v(std::move(v)) {}
    AndroidJavaValue(const char* v) : _v(std::string(v)) {}
    AndroidJavaValue(Bytes v) : _v(std::move(v)) {}
    // A null pointer is Java's null.
    AndroidJavaValue(Object v) {
        if (v) _v = std::move(v);
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(_v); }
    // The kind of value held; Void for null.
    AndroidJavaType::Kind kind() const {
        using K = AndroidJavaType::Kind;
        static constexpr K kinds[] = {K::Void, K::Boolean, K::Int,       K::Long,  K::Float,
                                      K::Double, K::String, K::ByteArray, K::Object};
        return kinds[_v.index()];
    }
    // Whether the value may be passed where `type` is declared (null for any reference type, an
    // object for its class or a base class as `isA` tells).
    template <class IsA>
    bool Fits(const AndroidJavaType& type, const IsA& isA) const {
        if (IsNull()) return type.IsReference();
        if (kind() != type.kind()) return false;
        return type.kind() != AndroidJavaType::Kind::Object || isA(AsObject()->ClassName(), type.className());
    }

    bool AsBool() const { return Get<bool>("boolean"); }
    std::int32_t AsInt() const { return Get<std::int32_t>("int"); }
    std::int64_t AsLong() const { return Get<std::int64_t>("long"); }
    float AsFloat() const { return Get<float>("float"); }
    double AsDouble() const { return Get<double>("double"); }
    // A String, never null (use IsNull first where null is allowed).
    const std::string& AsString() const { return Get<std::string>("java.lang.String"); }
    const Bytes& AsBytes() const { return Get<Bytes>("byte[]"); }
    const Object& AsObject() const { return Get<Object>("java.lang.Object"); }

    // How the value reads in a message: null, true, 42, "text", byte[3], the object's ToString.
    std::string Describe() const;

private:
    template <class T>
    const T& Get(const char* javaName) const {
        if (const T* v = std::get_if<T>(&_v)) return *v;
        throw AndroidJavaException("java.lang.ClassCastException", Describe() + " cannot be cast to " + javaName);
    }
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, Bytes, Object> _v;
};

}  // namespace engine
