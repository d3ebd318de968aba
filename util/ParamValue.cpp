#include "util/ParamValue.h"

#include <charconv>

ParamValue::ParamValue(const char* text) {
    if (text) _value = std::string(text);
}

ParamValue::ParamValue(std::optional<std::string> text) {
    if (text) _value = std::move(*text);
}

std::string ParamValue::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(std::int64_t value) const { return std::to_string(value); }
        std::string operator()(bool value) const { return value ? "true" : "false"; }
        std::string operator()(double value) const {
            char buffer[64];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            return std::string(buffer, result.ptr);
        }
    };
    return std::visit(Visitor{}, _value);
}
