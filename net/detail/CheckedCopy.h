#pragma once
// The copy behind Memory::CopyMemory, with its failure as a value instead of a log line.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace net::detail {

// Copies `count` bytes from `src` at `srcPos` to `dest` at `destPos` and returns none, or copies
// nothing and returns the reason when either range is outside its array or a number is negative.
std::optional<std::string> CheckedCopy(std::span<const std::uint8_t> src, std::int32_t srcPos,
                                       std::span<std::uint8_t> dest, std::int32_t destPos, std::int32_t count);

}  // namespace net::detail
