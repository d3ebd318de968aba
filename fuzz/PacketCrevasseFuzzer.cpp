// Feeds wire packets to LoginCrevasseBuffer, the client's decryption of what the server sends. The
// first byte picks the form:
//
//   even: the rest as a wire packet as it comes off the network (with the 16 zero bytes the receive
//         record adds). It must be rejected, or give exactly its length less 24 with a plain header.
//   odd:  a packet sealed by the server mirror from the next bytes, then altered by XOR with the rest
//         and cut to the length in bytes 1-2. It must come back as it was exactly when nothing was
//         altered or cut, and be rejected otherwise.
//
// Anything else, a crash or a sanitizer report is a finding.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sdk/packet/Packet.h"
#include "sdk/packet/ServerSession.h"

namespace {

constexpr std::uint32_t KEY = 0x5EED;

void Raw(const std::uint8_t* data, std::size_t size) {
    if (size > 65535) size = 65535;
    std::vector<std::uint8_t> body(data, data + size);
    body.resize(size + 16);
    const std::int32_t n = LoginCrevasseBuffer(body.data(), static_cast<std::uint16_t>(size));
    if (n == -1) return;
    if (n != static_cast<std::int32_t>(size) - 24 || body[1] != 0 || (body[2] | body[3] << 8) != n) __builtin_trap();
}

void Altered(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return;
    const std::size_t cut = data[0] | data[1] << 8;
    data += 2;
    size -= 2;
    const std::size_t plainSize = 8 + (size > 0 ? data[0] % 200 : 0);
    std::vector<std::uint8_t> plain(plainSize);
    for (std::size_t i = 0; i < plainSize; ++i) plain[i] = static_cast<std::uint8_t>(i < size ? data[i] : i);
    plain[2] = static_cast<std::uint8_t>(plainSize);
    plain[3] = 0;
    packet::ServerSession server(KEY);
    std::vector<std::uint8_t> wire(plain);
    wire.resize(plainSize + 24);
    const std::uint16_t wireSize = server.EncryptBuffer(wire.data(), static_cast<std::uint16_t>(plainSize),
                                                        static_cast<std::uint16_t>(wire.size()));
    if (wireSize != plainSize + 24) __builtin_trap();
    bool altered = false;
    for (std::size_t i = plainSize; i < size && i - plainSize < wireSize; ++i) {
        wire[i - plainSize] ^= data[i];
        altered |= data[i] != 0;
    }
    const std::size_t length = cut % (wireSize + 1);
    const bool whole = length == wireSize;
    std::vector<std::uint8_t> body(wire.begin(), wire.begin() + static_cast<std::ptrdiff_t>(length));
    body.resize(length + 16);
    ResetLoginSafetyData();  // a new connection: key 0 and fresh counters; then the login's key
    SetPacketKey(KEY);
    const std::int32_t n = LoginCrevasseBuffer(body.data(), static_cast<std::uint16_t>(length));
    if (!altered && whole) {
        plain[1] = 0;
        if (n != static_cast<std::int32_t>(plainSize) || std::memcmp(body.data(), plain.data(), plainSize) != 0)
            __builtin_trap();
        if (LoginCrevasseBuffer(wire.data(), wireSize) != -1) __builtin_trap();  // a replay
    } else if (n != -1) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    ResetLoginSafetyData();  // sets the key back to 0, as every new connection does
    SetPacketKey(KEY);
    if (data[0] % 2 == 0) {
        Raw(data + 1, size - 1);
    } else {
        Altered(data + 1, size - 1);
    }
    return 0;
}
