#pragma once
// Small text helpers of the host's own formats (manifests, settings, time texts, paths): only ASCII
// blanks and digits count, whatever the locale, so every device reads a text the same way.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The blanks of the C locale: space, tab, line feed, carriage return, form feed, vertical tab.
inline constexpr std::string_view kAsciiBlanks = " \t\n\r\f\v";

inline bool IsAsciiBlank(char c) { return kAsciiBlanks.find(c) != std::string_view::npos; }

// `text` without its leading and trailing ASCII blanks.
inline std::string_view TrimAscii(std::string_view text) {
    const auto first = text.find_first_not_of(kAsciiBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kAsciiBlanks) - first + 1);
}

// The bytes in lower-case hexadecimal, two digits a byte ("00ff10").
inline std::string LowerHex(const void* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::string text(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        text[2 * i] = kDigits[bytes[i] >> 4];
        text[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    return text;
}

// `value` in decimal, padded with zeros to two characters ("07", "12", "123", "-5"), as printf's "%02d".
inline std::string TwoDigits(std::int64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    return buffer;
}

// Bytes as a text, unchanged.
inline std::string TextOf(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace engine
