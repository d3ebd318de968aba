#pragma once
// The Java type of a parameter, a result or a field as the Java bridge matches it: a primitive, a
// String, a byte array, or an object of a named class (String and byte arrays are kept apart from
// other objects because the bridge converts them to C++ values).

#include <string>

namespace engine {

class AndroidJavaType {
public:
    enum class Kind { Void, Boolean, Int, Long, Float, Double, String, ByteArray, Object };

    static AndroidJavaType Void() { return AndroidJavaType(Kind::Void); }
    static AndroidJavaType Boolean() { return AndroidJavaType(Kind::Boolean); }
    static AndroidJavaType Int() { return AndroidJavaType(Kind::Int); }
    static AndroidJavaType Long() { return AndroidJavaType(Kind::Long); }
    static AndroidJavaType Float() { return AndroidJavaType(Kind::Float); }
    static AndroidJavaType Double() { return AndroidJavaType(Kind::Double); }
    static AndroidJavaType String() { return AndroidJavaType(Kind::String); }
    static AndroidJavaType ByteArray() { return AndroidJavaType(Kind::ByteArray); }
    // An object of the class `className` ("android.app.Activity") or of a class derived from it.
    static AndroidJavaType Object(std::string className) { return AndroidJavaType(Kind::Object, std::move(className)); }

    Kind kind() const { return _kind; }
    // The class of an object type; empty for the others.
    const std::string& className() const { return _className; }
    // Whether a value of this type may be null (String, byte array, object).
    bool IsReference() const { return _kind == Kind::String || _kind == Kind::ByteArray || _kind == Kind::Object; }
    // The JNI descriptor: "V", "Z", "I", "J", "F", "D", "Ljava/lang/String;", "[B", "Landroid/app/Activity;".
    std::string Descriptor() const {
        switch (_kind) {
            case Kind::Void: return "V";
            case Kind::Boolean: return "Z";
            case Kind::Int: return "I";
            case Kind::Long: return "J";
            case Kind::Float: return "F";
            case Kind::Double: return "D";
            case Kind::String: return "Ljava/lang/String;";
            case Kind::ByteArray: return "[B";
            case Kind::Object: break;
        }
        std::string slashed = _className;
        for (char& c : slashed)
            if (c == '.') c = '/';
        return "L" + slashed + ";";
    }

    friend bool operator==(const AndroidJavaType&, const AndroidJavaType&) = default;

private:
    explicit AndroidJavaType(Kind kind, std::string className = {}) : _kind(kind), _className(std::move(className)) {}
    Kind _kind;
    std::string _className;
};

}  // namespace engine
