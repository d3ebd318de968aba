#pragma once
// The value of one request parameter for StringUtility::GetSign: text, an integer, a number, a boolean
// or absent. Its text form is what a script would write: text as it is, integers in decimal, numbers
// in their shortest round-trip form (2.0 gives "2", 0.1 gives "0.1"), booleans "true"/"false", and
// nothing for absent.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

class ParamValue {
public:
    using Storage = std::variant<std::monostate, std::string, std::int64_t, double, bool>;

    ParamValue() = default;
    ParamValue(std::nullptr_t) {}
    ParamValue(const char* text);
    ParamValue(std::string text) : _value(std::in_place_type<std::string>, std::move(text)) {}
    ParamValue(std::string_view text) : _value(std::in_place_type<std::string>, text) {}
    ParamValue(std::optional<std::string> text);
    ParamValue(char c) : _value(std::in_place_type<std::string>, 1, c) {}
    ParamValue(double value) : _value(std::in_place_type<double>, value) {}
    // Exactly bool: pointers must not silently become "true".
    template <std::same_as<bool> B>
    ParamValue(B value) : _value(std::in_place_type<bool>, value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) ParamValue(T value)
        : _value(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(value)) {}

    bool IsAbsent() const { return std::holds_alternative<std::monostate>(_value); }
    const Storage& Value() const { return _value; }
    // The text form; empty for absent.
    std::string ToString() const;

    bool operator==(const ParamValue&) const = default;

private:
    Storage _value;
};
