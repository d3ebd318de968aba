// Reads the input with a ByteBuffer, following a program taken from its first bytes: byte 0 is the
// number of steps, then one byte a step picking a read; the rest of the input is the buffer's bytes.
//
// Checked: no read goes past the end (the sanitizers watch the buffer), every failure is one of the
// documented ones (std::out_of_range at the end, std::invalid_argument for a negative count), the
// counted reads consume at most what is left, a string read is well-formed UTF-8 (damaged bytes become
// U+FFFD), and what a writer writes reads back unchanged (a string when it was well-formed UTF-8).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/core/Utf8Decoder.h"
#include "script/ByteBuffer.h"

using Thistlecombe::ByteBuffer;

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// Well-formed UTF-8: every U+FFFD the decoder gives is one the text spells out itself.
bool WellFormed(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        if (engine::Utf8Decoder::Next(text, at) == engine::Utf8Decoder::kReplacement &&
            text.substr(start, at - start) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

void Step(ByteBuffer& b, std::uint8_t op, const std::string& input, std::size_t& left) {
    const auto fixed = [&left](auto read, std::size_t width) {
        try {
            read();
            Require(left >= width);
            left -= width;
        } catch (const std::out_of_range&) {
            Require(left < width);
        }
    };
    const auto counted = [&left](auto read, std::size_t countWidth) {
        const std::size_t before = left;
        try {
            const std::string bytes = read();
            Require(before >= countWidth && bytes.size() <= before - countWidth);
            left = before - countWidth - bytes.size();
        } catch (const std::out_of_range&) {
            Require(before < countWidth);
        } catch (const std::invalid_argument&) {
            Require(countWidth == 4);  // a negative 32-bit count; nothing consumed
        }
    };
    switch (op % 9) {
        case 0: fixed([&] { b.ReadByte(); }, 1); break;
        case 1: fixed([&] { b.ReadShort(); }, 2); break;
        case 2: fixed([&] { b.ReadInt(); }, 4); break;
        case 3: fixed([&] { b.ReadLong(); }, 8); break;
        case 4: fixed([&] { b.ReadFloat(); }, 4); break;
        case 5: fixed([&] { b.ReadDouble(); }, 8); break;
        case 6: {
            // The text is the UTF-8 decoding of up to `count` bytes, so its length says nothing of what
            // was consumed: that is read from the input here.
            if (left < 2) {
                try {
                    b.ReadString();
                    Require(false);
                } catch (const std::out_of_range&) {
                }
                break;
            }
            const std::size_t at = input.size() - left;
            const std::size_t count = static_cast<std::uint8_t>(input[at]) | static_cast<std::uint8_t>(input[at + 1]) << 8;
            const std::size_t taken = std::min(count, left - 2);
            const std::string text = b.ReadString();
            Require(WellFormed(text) && text.size() <= 3 * taken);
            left -= 2 + taken;
            break;
        }
        case 7: counted([&] { return b.ReadBytes(); }, 4); break;
        default: counted([&] { return b.ReadBuffer(); }, 4); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t steps = std::min<std::size_t>(data[0], size - 1);
    const std::string input(reinterpret_cast<const char*>(data + 1 + steps), size - 1 - steps);
    ByteBuffer reader(input);
    std::size_t left = input.size();
    for (std::size_t i = 0; i < steps; ++i) Step(reader, data[1 + i], input, left);

    // The input written as a string (when it fits the count) and as bytes reads back unchanged.
    ByteBuffer writer;
    const bool fits = input.size() <= 0xFFFF;
    try {
        writer.WriteString(input);
        Require(fits);
    } catch (const std::length_error&) {
        Require(!fits);
    }
    writer.WriteBytes(input);
    ByteBuffer back(writer.ToBytes());
    if (fits) {
        const std::string text = back.ReadString();
        Require(WellFormed(input) ? text == input : WellFormed(text));
    }
    Require(back.ReadBytes() == input);
    return 0;
}
