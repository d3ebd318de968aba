#pragma once
// Decodes UTF-8 text that may be damaged. Every byte sequence that is not a well-formed code point (a
// stray continuation byte, a sequence cut short, an overlong form, a surrogate, a value past U+10FFFF)
// becomes one U+FFFD REPLACEMENT CHARACTER, and decoding goes on after the longest prefix that could
// have begun a valid sequence, so a damaged byte never swallows the text after it.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8Decoder {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point that starts at text[pos], with pos moved past it (by one byte at least).
    // pos must be less than text.size().
    static char32_t Next(std::string_view text, std::size_t& pos);
    static std::u32string Decode(std::string_view text);
};

}  // namespace engine
