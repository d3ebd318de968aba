#pragma once
// The two byte-array operations of the packet builders. Stateless; callable from any thread.

#include <cstdint>
#include <span>
#include <vector>

class Memory {
public:
    Memory() = delete;

    // All of `data` followed by `length` zero bytes (none when `length` is 0 or negative).
    static std::vector<std::uint8_t> Polishing(std::span<const std::uint8_t> data, std::int32_t length);

    // Copies `nCount` bytes from `bufferSrc` at `nPosSrc` to `BufferDest` at `nPosDest`. Never throws:
    // a range outside either array (or a negative position or count) copies nothing and is reported as
    // "Array.Copy error:" and the reason to the error level of OneLog; the destination stays as it was.
    static void CopyMemory(std::span<const std::uint8_t> bufferSrc, std::int32_t nPosSrc,
                           std::span<std::uint8_t> BufferDest, std::int32_t nPosDest, std::int32_t nCount);
};
