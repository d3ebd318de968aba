// A packet library with SetPacketKey alone: the loader must forward that call and report the other
// four entry points as missing.

#include <atomic>
#include <cstdint>

namespace {
std::atomic<std::uint32_t> lastKey{0};
}

extern "C" {
void SetPacketKey(std::uint32_t dwPacketKey) { lastKey = dwPacketKey; }
std::uint32_t PartialLastKey() { return lastKey; }
}
