#pragma once
// Text in the GBK code page (936), the encoding of the login server's string fields, converted to and
// from the host's UTF-8 through glibc iconv. Both directions are total and deterministic: a character
// the code page cannot hold, an invalid UTF-8 byte, or a GBK byte that does not start a valid
// character (a lead byte cut off at the end of a field, for example) becomes one "?" and the
// conversion goes on with what follows. Callable from any thread.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class GbkEncoding {
public:
    GbkEncoding() = delete;

    // The GBK bytes of UTF-8 `text`.
    static std::vector<std::uint8_t> Encode(std::string_view text);
    // The UTF-8 text of GBK `bytes`; every byte is decoded, zero bytes as NUL characters.
    static std::string Decode(std::span<const std::uint8_t> bytes);
};
