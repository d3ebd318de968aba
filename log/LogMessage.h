#pragma once
// The message handed to a logger: any script or host value, kept as its text form, or absent.
// Strings are kept as they are, integers in decimal, doubles in their shortest round-trip form,
// booleans as "true"/"false", exceptions as their what() text. A null pointer or nullptr is absent.

#include <concepts>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

class LogMessage {
public:
    LogMessage() = default;
    LogMessage(std::nullptr_t) {}
    LogMessage(const char* text);
    LogMessage(std::string text) : _text(std::move(text)) {}
    LogMessage(std::string_view text) : _text(std::string(text)) {}
    LogMessage(std::optional<std::string> text) : _text(std::move(text)) {}
    LogMessage(const std::exception& error) : _text(std::string(error.what())) {}
    LogMessage(char c) : _text(std::string(1, c)) {}
    LogMessage(double value);
    // Exactly bool: pointers must not silently become "true".
    template <std::same_as<bool> B>
    LogMessage(B value) : _text(value ? "true" : "false") {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) LogMessage(T value)
        : _text(std::to_string(value)) {}

    bool HasValue() const { return _text.has_value(); }
    // The text form, or absent.
    const std::optional<std::string>& Value() const { return _text; }

private:
    std::optional<std::string> _text;
};
