// The login connection's receive path on bytes from the network: the framing by the information
// block (OneFixedHeaderReceiveFilter) driven by the TCP engine's assembler, in one piece and in
// random reads, and each record restored by the packet security and parsed as a header and body, as
// the socket service does. Both ways of reading must give the same records; nothing may crash, read
// past a buffer or grow without bound.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/CmdBuffer.h"
#include "net/OneFixedHeaderReceiveFilter.h"
#include "sdk/packet/Packet.h"
#include "sdk/tcp/PacketAssembler.h"

namespace {

struct Run {
    OneFixedHeaderReceiveFilter filter;
    std::vector<std::vector<std::uint8_t>> records;
    std::error_code error;
    tcp::PacketAssembler assembler{filter, [this](tcp::BufferStream& packet) {
                                       BinaryRequestInfo record = filter.ResolvePackage(packet);
                                       if (record.Body.size() != record.PacketSize + BinaryRequestInfo::SPARE_BYTES) __builtin_trap();
                                       records.push_back(record.Body);
                                   }};
    void Feed(std::span<const std::uint8_t> bytes) {
        std::string message;
        if (!error) error = assembler.Feed(bytes, message);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t cut = data[0];
    const std::span<const std::uint8_t> stream(data + 1, size - 1);
    Run whole;
    whole.Feed(stream);
    Run pieces;
    for (std::size_t at = 0, step = 1 + cut % 7; at < stream.size(); at += step, step = 1 + (step * 5 + cut) % 13)
        pieces.Feed(stream.subspan(at, std::min(step, stream.size() - at)));
    if (whole.records != pieces.records || static_cast<bool>(whole.error) != static_cast<bool>(pieces.error))
        __builtin_trap();
    for (auto& body : whole.records) {
        AddLoginRecvPacketCount();
        const std::int32_t plain = LoginCrevasseBuffer(body.data(), static_cast<std::uint16_t>(body.size() - BinaryRequestInfo::SPARE_BYTES));
        if (plain < 8) continue;
        if (static_cast<std::size_t>(plain) > body.size()) __builtin_trap();
        CmdBuffer packet;
        packet.Init(std::span<const std::uint8_t>(body.data(), static_cast<std::size_t>(plain)));
    }
    return 0;
}
