#pragma once
// The packet assembly shared by PackHelper and PbHelper.

#include <cstdint>
#include <span>
#include <vector>

namespace net::detail {

// The 8-byte header-only packet of (mainCmd, subCmd).
std::vector<std::uint8_t> BuildHeaderPacket(std::uint16_t mainCmd, std::uint16_t subCmd);

// The header of (mainCmd, subCmd) followed by `body`, in a zeroed array of wPacketSize = 8 + body
// length kept to 16 bits. A body past 65527 bytes wraps that size; the copies that then do not fit are
// reported by Memory::CopyMemory and leave their part of the array zero.
std::vector<std::uint8_t> BuildBodyPacket(std::uint16_t mainCmd, std::uint16_t subCmd, std::span<const std::uint8_t> body);

}  // namespace net::detail
