#pragma once
// The receive filter of the login-server connection: it frames the TCP byte stream by the packet
// length in each packet's 4-byte information block and hands each whole packet on as a
// BinaryRequestInfo. Only the information block counts as the header for framing; the command block
// belongs to the body in the engine's sense. Runs on the TCP client engine's thread, one packet at a
// time; it keeps no state, so one filter serves the connection across reconnections.

#include <cstdint>

#include "net/BinaryRequestInfo.h"
#include "sdk/tcp/FixedHeaderReceiveFilter.h"

class OneFixedHeaderReceiveFilter : public tcp::FixedHeaderReceiveFilter<BinaryRequestInfo> {
public:
    static constexpr std::size_t HEADER_SIZE = 4;

    OneFixedHeaderReceiveFilter();

    // 0 when `length` is 0; otherwise wPacketSize - 4 of the information block in `bufferStream`. A
    // wPacketSize below 4 gives a negative length, which makes the engine close the connection with
    // an error.
    std::int32_t GetBodyLengthFromHeader(tcp::BufferStream& bufferStream, std::int32_t length) override;
    // The record of the packet in `bufferStream` (positioned at its first byte): its wPacketSize bytes
    // followed by 16 zero bytes.
    BinaryRequestInfo ResolvePackage(tcp::BufferStream& bufferStream) override;
};
