/*
 * Combines each byte in place with a cycling key, refusing an empty one because `i % n` would
 * divide by zero.
 */
#include "engine/io/XorScramble.h"

#include <stdexcept>

namespace engine {

void XorScramble(std::span<std::uint8_t> bytes, std::string_view key) {
    if (key.empty()) throw std::invalid_argument("XorScramble: the key is empty");
    const std::size_t n = key.size();
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= static_cast<std::uint8_t>(key[i % n]);
}

}  // namespace engine
