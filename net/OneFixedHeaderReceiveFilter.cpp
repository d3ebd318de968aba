#include "net/OneFixedHeaderReceiveFilter.h"

#include "net/CmdInfo.h"

// A packet is at most 65535 bytes, its information block included.
OneFixedHeaderReceiveFilter::OneFixedHeaderReceiveFilter() : FixedHeaderReceiveFilter(HEADER_SIZE, 65535 - HEADER_SIZE) {}

std::int32_t OneFixedHeaderReceiveFilter::GetBodyLengthFromHeader(tcp::BufferStream& bufferStream, std::int32_t length) {
    if (length == 0) return 0;
    CmdInfo info;
    info.Init(bufferStream.ReadSpan(HEADER_SIZE));
    return static_cast<std::int32_t>(info.wPacketSize) - static_cast<std::int32_t>(HEADER_SIZE);
}

BinaryRequestInfo OneFixedHeaderReceiveFilter::ResolvePackage(tcp::BufferStream& bufferStream) {
    return BinaryRequestInfo::FromPacket(bufferStream.ReadSpan(bufferStream.Remaining()));
}
