#pragma once
// What the engine knows of every fixed-header receive filter: the size of the header it collects
// first, the largest body it lets the header announce, and the body length read from a header.
// FixedHeaderReceiveFilter adds the typed package; PacketAssembler drives both.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "sdk/tcp/BufferStream.h"

namespace tcp {

class ReceiveFilterBase {
public:
    static constexpr std::size_t DEFAULT_MAX_BODY_LENGTH = 65535;

    // Throws std::invalid_argument for a header size of 0.
    explicit ReceiveFilterBase(std::size_t headerSize, std::size_t maxBodyLength = DEFAULT_MAX_BODY_LENGTH)
        : _headerSize(headerSize), _maxBodyLength(maxBodyLength) {
        if (headerSize == 0) throw std::invalid_argument("a fixed-header receive filter needs a header");
    }
    virtual ~ReceiveFilterBase() = default;

    std::size_t HeaderSize() const { return _headerSize; }
    std::size_t MaxBodyLength() const { return _maxBodyLength; }

    // bufferStream holds exactly the header; length is HeaderSize(). Returns the number of body bytes
    // that follow the header. A negative number, or one above MaxBodyLength(), is a broken stream:
    // the engine closes the connection with an error.
    virtual std::int32_t GetBodyLengthFromHeader(BufferStream& bufferStream, std::int32_t length) = 0;

private:
    std::size_t _headerSize;
    std::size_t _maxBodyLength;
};

}  // namespace tcp
