#include "net/PackHelper.h"

#include "net/CMD.h"
#include "net/detail/PacketBuilder.h"

std::vector<std::uint8_t> PackHelper::PackCmd(std::uint16_t subCmd, std::uint16_t mainCmd) {
    return net::detail::BuildHeaderPacket(mainCmd, subCmd);
}

std::vector<std::uint8_t> PackHelper::PackCmd(std::uint16_t subCmd, std::span<const std::uint8_t> bodyData) {
    return net::detail::BuildBodyPacket(static_cast<std::uint16_t>(CMD::WEIXIN_LOGON_MAIN_CMD), subCmd, bodyData);
}
