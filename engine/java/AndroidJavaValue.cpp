#include "engine/java/AndroidJavaValue.h"

#include <sstream>

namespace engine {

std::string AndroidJavaValue::Describe() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v) + "L"; }
        std::string operator()(float v) const {
            std::ostringstream s;
            s << v << "f";
            return s.str();
        }
        std::string operator()(double v) const {
            std::ostringstream s;
            s << v;
            return s.str();
        }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
        std::string operator()(const Bytes& v) const { return "byte[" + std::to_string(v.size()) + "]"; }
        std::string operator()(const Object& v) const { return v->ToString(); }
    };
    return std::visit(Visitor{}, _v);
}

}  // namespace engine
