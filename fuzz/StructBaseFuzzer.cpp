// Reads the input with a program of StructBase readers taken from its own first bytes: byte 0 is the
// number of steps, then one byte a step (the low four bits pick the reader, the high four bits a field
// size or element count of 0 to 15); the rest of the input is what the readers read.
//
// Checked: every reader returns and consumes as documented (sized results have exactly their size;
// ReadByte fails with std::overflow_error only at the end of the input); the text of ReadString is
// valid UTF-8 and encodes back to GBK without failing. Anything else, a crash or a sanitizer report
// is a finding.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/CmdHead.h"
#include "net/GbkEncoding.h"
#include "tests/net/CodecProbe.h"

namespace {

bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

void Step(CodecProbe& s, std::uint8_t op, std::size_t& left) {
    const int size = op >> 4;
    const auto consume = [&left](std::size_t n) { left -= std::min(left, n); };
    switch (op & 0x0F) {
        case 0:
            try {
                s.ReadByte();
                Require(left > 0);
                consume(1);
            } catch (const std::overflow_error&) {
                Require(left == 0);
            }
            break;
        case 1: s.ReadWord(); consume(2); break;
        case 2: s.ReadTCHAR(); consume(2); break;
        case 3: s.ReadDWord(); consume(4); break;
        case 4: s.ReadLong(); consume(4); break;
        case 5: s.ReadScore(); consume(8); break;
        case 6: s.ReadFloat(); consume(4); break;
        case 7: s.ReadDouble(); consume(8); break;
        case 8: s.ReadBoolean(); consume(1); break;
        case 9: Require(s.ReadBytes(size).size() == static_cast<std::size_t>(size)); consume(size); break;
        case 10: {
            const std::string text = s.ReadString(size);
            Require(IsUtf8(text));
            GbkEncoding::Encode(text);
            consume(size);
            break;
        }
        case 11: Require(s.ReadLongs(size).size() == static_cast<std::size_t>(size)); consume(4 * size); break;
        case 12: Require(s.ReadWords(size).size() == static_cast<std::size_t>(size)); consume(2 * size); break;
        case 13: Require(s.ReadLongLongs(size).size() == static_cast<std::size_t>(size)); consume(8 * size); break;
        case 14: Require(s.ReadBooleans(size).size() == static_cast<std::size_t>(size)); consume(size); break;
        default: {
            CmdHead head;
            head.Init(s.ReadBytes(CmdHead::Size));
            consume(CmdHead::Size);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t steps = std::min<std::size_t>(data[0], size - 1);
    const std::span<const std::uint8_t> program(data + 1, steps);
    const std::vector<std::uint8_t> input(data + 1 + steps, data + size);
    CodecProbe s;
    s.Init(input);
    std::size_t left = input.size();
    for (std::uint8_t op : program) Step(s, op, left);
    // The whole input as one string field: decoded, then encoded again.
    CodecProbe whole;
    whole.Init(input);
    const std::string text = whole.ReadString(static_cast<std::int32_t>(input.size()));
    Require(IsUtf8(text));
    GbkEncoding::Encode(text);
    return 0;
}
