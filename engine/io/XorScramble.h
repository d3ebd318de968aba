#pragma once
// The repeating-key XOR that scrambles asset and script bundles as a whole: every byte is XORed with
// the key byte at (byte index modulo key length). The step is its own inverse, so the same call
// scrambles at build time and descrambles at load time.

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

// Scrambles `bytes` in place. Throws std::invalid_argument for an empty key.
void XorScramble(std::span<std::uint8_t> bytes, std::string_view key);

}  // namespace engine
