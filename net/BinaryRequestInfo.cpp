#include "net/BinaryRequestInfo.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "net/CmdInfo.h"

BinaryRequestInfo BinaryRequestInfo::FromPacket(std::span<const std::uint8_t> packet) {
    if (packet.size() < static_cast<std::size_t>(CmdInfo::Size))
        throw std::length_error("received packet: " + std::to_string(packet.size()) +
                                " bytes do not hold its 4-byte information block");
    CmdInfo info;
    info.Init(packet.first(CmdInfo::Size));
    if (info.wPacketSize < CmdInfo::Size)
        throw std::length_error("received packet: wPacketSize " + std::to_string(info.wPacketSize) +
                                " is below its 4-byte information block");
    if (packet.size() < info.wPacketSize)
        throw std::length_error("received packet: wPacketSize " + std::to_string(info.wPacketSize) + " but only " +
                                std::to_string(packet.size()) + " bytes");
    std::vector<std::uint8_t> body(info.wPacketSize + SPARE_BYTES, 0);
    std::copy_n(packet.begin(), info.wPacketSize, body.begin());
    return BinaryRequestInfo(std::move(body), info.wPacketSize);
}
