#pragma once
// The tests' receive filter: a 4-byte header (version, check code, 16-bit little-endian packet length
// counting the header), like the host's packet framing; the package is the whole packet's bytes.

#include <cstdint>
#include <vector>

#include "sdk/tcp/FixedHeaderReceiveFilter.h"

namespace tcp::testing {

using Packet = std::vector<std::uint8_t>;

class LengthFilter : public FixedHeaderReceiveFilter<Packet> {
public:
    explicit LengthFilter(std::size_t maxBodyLength = DEFAULT_MAX_BODY_LENGTH)
        : FixedHeaderReceiveFilter(4, maxBodyLength) {}

    std::int32_t GetBodyLengthFromHeader(BufferStream& stream, std::int32_t length) override {
        if (length == 0) return 0;
        std::uint8_t header[4] = {};
        stream.Read(header, 4);
        return (header[2] | header[3] << 8) - 4;
    }
    Packet ResolvePackage(BufferStream& stream) override {
        const auto bytes = stream.ReadSpan(stream.Remaining());
        return Packet(bytes.begin(), bytes.end());
    }
};

// A packet of the given whole length whose body bytes count from seed.
inline Packet MakePacket(std::size_t length, std::uint8_t seed = 0) {
    Packet p(length);
    p[0] = 102;
    p[2] = static_cast<std::uint8_t>(length);
    p[3] = static_cast<std::uint8_t>(length >> 8);
    for (std::size_t i = 4; i < length; ++i) p[i] = static_cast<std::uint8_t>(seed + i);
    return p;
}

}  // namespace tcp::testing
