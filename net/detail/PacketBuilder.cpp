#include "net/detail/PacketBuilder.h"

#include <climits>

#include "net/CMD.h"
#include "net/CmdHead.h"
#include "net/Memory.h"

namespace net::detail {

namespace {

std::vector<std::uint8_t> HeaderBytes(std::uint16_t mainCmd, std::uint16_t subCmd, std::uint16_t packetSize) {
    CmdHead head;  // fresh for every packet: a structure's output only grows
    head.cmdCommand.wMainCmdID = mainCmd;
    head.cmdCommand.wSubCmdID = subCmd;
    head.cmdInfo.cbCheckCode = 0;
    head.cmdInfo.wPacketSize = packetSize;
    head.cmdInfo.cbMessageVer = static_cast<std::uint8_t>(CMD::VER_SOCKET);
    return head.ToArray();
}

std::int32_t ClampedCount(std::size_t n) { return n > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(n); }

}  // namespace

std::vector<std::uint8_t> BuildHeaderPacket(std::uint16_t mainCmd, std::uint16_t subCmd) {
    return HeaderBytes(mainCmd, subCmd, CmdHead::Size);
}

std::vector<std::uint8_t> BuildBodyPacket(std::uint16_t mainCmd, std::uint16_t subCmd, std::span<const std::uint8_t> body) {
    const auto packetSize = static_cast<std::uint16_t>(body.size() + CmdHead::Size);
    const std::vector<std::uint8_t> header = HeaderBytes(mainCmd, subCmd, packetSize);
    std::vector<std::uint8_t> packet(packetSize, 0);
    Memory::CopyMemory(header, 0, packet, 0, CmdHead::Size);
    Memory::CopyMemory(body, 0, packet, CmdHead::Size, ClampedCount(body.size()));
    return packet;
}

}  // namespace net::detail
