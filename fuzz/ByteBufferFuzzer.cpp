// Reads the input with a ByteBuffer, following a program taken from its first bytes: byte 0 is the
// number of steps, then one byte a step picking a read; the rest of the input is the buffer's bytes.
//
// Checked: no read goes past the end (the sanitizers watch the buffer), every failure is one of the
// documented ones (std::out_of_range at the end, std::invalid_argument for a negative count), the
// counted reads return at most what is left, and what a writer writes reads back unchanged.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "script/ByteBuffer.h"

using Thistlecombe::ByteBuffer;

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

void Step(ByteBuffer& b, std::uint8_t op, std::size_t& left) {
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
        case 6: counted([&] { return b.ReadString(); }, 2); break;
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
    for (std::size_t i = 0; i < steps; ++i) Step(reader, data[1 + i], left);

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
    if (fits) Require(back.ReadString() == input);
    Require(back.ReadBytes() == input);
    return 0;
}
