// Cuts a byte stream into packets with the engine's PacketAssembler and a 4-byte length header (the
// host's framing), once in one piece and once in reads of sizes drawn from the input. Byte 0 sets the
// body limit (x 256 bytes), byte 1 seeds the read sizes, the rest is the stream. Both ways must give
// the same packets and the same error, every packet must be its header's length, and nothing held may
// exceed the header plus the limit.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "sdk/tcp/FixedHeaderReceiveFilter.h"
#include "sdk/tcp/PacketAssembler.h"

namespace {

using Packet = std::vector<std::uint8_t>;

class LengthFilter : public tcp::FixedHeaderReceiveFilter<Packet> {
public:
    explicit LengthFilter(std::size_t maxBody) : FixedHeaderReceiveFilter(4, maxBody) {}
    std::int32_t GetBodyLengthFromHeader(tcp::BufferStream& stream, std::int32_t length) override {
        if (length == 0) return 0;
        std::uint8_t header[4] = {};
        if (stream.Read(header, 4) != 4) __builtin_trap();
        return (header[2] | header[3] << 8) - 4;
    }
    Packet ResolvePackage(tcp::BufferStream& stream) override {
        const auto bytes = stream.ReadSpan(stream.Remaining());
        return Packet(bytes.begin(), bytes.end());
    }
};

struct Run {
    std::vector<Packet> packets;
    std::error_code error;
};

Run Cut(std::span<const std::uint8_t> stream, std::size_t maxBody, std::uint32_t seed, bool inOnePiece) {
    LengthFilter filter(maxBody);
    Run run;
    tcp::PacketAssembler assembler(filter, [&](tcp::BufferStream& s) {
        Packet p = filter.ResolvePackage(s);
        if (p.size() < 4 || p.size() != static_cast<std::size_t>(p[2] | p[3] << 8) || p.size() > 4 + maxBody)
            __builtin_trap();
        run.packets.push_back(std::move(p));
    });
    std::string message;
    while (!stream.empty() && !run.error) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t take = inOnePiece ? stream.size() : std::min<std::size_t>(stream.size(), 1 + (seed >> 16) % 700);
        run.error = assembler.Feed(stream.first(take), message);
        if (assembler.Buffered() > 4 + maxBody) __builtin_trap();
        if (run.error && message.empty()) __builtin_trap();
        stream = stream.subspan(take);
    }
    return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t maxBody = static_cast<std::size_t>(data[0]) * 256;
    const std::span<const std::uint8_t> stream(data + 2, size - 2);
    const Run whole = Cut(stream, maxBody, data[1], true);
    const Run pieces = Cut(stream, maxBody, data[1], false);
    if (whole.packets != pieces.packets || whole.error != pieces.error) __builtin_trap();
    return 0;
}
