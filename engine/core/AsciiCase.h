#pragma once
// Lower-casing of names that the host compares case-blind: bundle, asset and module names. Only the
// letters A to Z change, whatever the locale, so the result is the same on every device.

#include <string>
#include <string_view>

namespace engine {

inline std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace engine
