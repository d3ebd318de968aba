#pragma once
// Cuts a received byte stream into packets with a fixed-header receive filter, whatever the reads:
// a header or body split over many reads, many packets in one read. A packet that arrives whole in one
// read is resolved straight from it; only an incomplete one is copied aside, and that copy never
// exceeds HeaderSize() + MaxBodyLength() bytes. One per connection, used on one thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "sdk/tcp/BufferStream.h"
#include "sdk/tcp/ReceiveFilterBase.h"

namespace tcp {

class PacketAssembler {
public:
    // Called with a stream holding exactly one whole packet.
    using Resolver = std::function<void(BufferStream& packet)>;

    PacketAssembler(ReceiveFilterBase& filter, Resolver resolve);

    // Resolves every packet that bytes complete, in order. A header announcing a negative or too long
    // body stops there with ClientError::LengthBelowHeader or LengthAboveLimit and a message; what was
    // buffered is dropped and the stream is not usable any more (Reset starts a new one). Exceptions
    // of the filter or the resolver pass through, with the same effect.
    std::error_code Feed(std::span<const std::uint8_t> bytes, std::string& message);
    void Reset();

    // Bytes of an incomplete packet held, and that packet's whole length (0 while its header is
    // incomplete).
    std::size_t Buffered() const { return _pending.size(); }
    std::size_t Expected() const { return _expected; }

private:
    std::error_code Total(std::span<const std::uint8_t> header, std::size_t& total, std::string& message);
    void Resolve(std::span<const std::uint8_t> packet);

    ReceiveFilterBase& _filter;
    Resolver _resolve;
    std::vector<std::uint8_t> _pending;
    std::size_t _expected = 0;
    bool _broken = false;
};

}  // namespace tcp
