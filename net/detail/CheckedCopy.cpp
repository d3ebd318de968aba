#include "net/detail/CheckedCopy.h"

#include <algorithm>

namespace net::detail {

std::optional<std::string> CheckedCopy(std::span<const std::uint8_t> src, std::int32_t srcPos,
                                       std::span<std::uint8_t> dest, std::int32_t destPos, std::int32_t count) {
    if (srcPos < 0 || destPos < 0 || count < 0)
        return "negative position or count (source index " + std::to_string(srcPos) + ", destination index " +
               std::to_string(destPos) + ", length " + std::to_string(count) + ")";
    const auto n = static_cast<std::size_t>(count);
    if (static_cast<std::size_t>(srcPos) > src.size() || n > src.size() - static_cast<std::size_t>(srcPos))
        return "source array was not long enough (" + std::to_string(count) + " bytes from index " +
               std::to_string(srcPos) + " of " + std::to_string(src.size()) + ")";
    if (static_cast<std::size_t>(destPos) > dest.size() || n > dest.size() - static_cast<std::size_t>(destPos))
        return "destination array was not long enough (" + std::to_string(count) + " bytes to index " +
               std::to_string(destPos) + " of " + std::to_string(dest.size()) + ")";
    std::copy_n(src.begin() + srcPos, n, dest.begin() + destPos);
    return std::nullopt;
}

}  // namespace net::detail
