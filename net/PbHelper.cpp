#include "net/PbHelper.h"

#include "net/detail/PacketBuilder.h"

std::vector<std::uint8_t> PbHelper::PackCmd(std::uint16_t subCmd, std::uint16_t mainCmd) {
    return net::detail::BuildHeaderPacket(mainCmd, subCmd);
}

std::vector<std::uint8_t> PbHelper::PackCmd(std::uint16_t mainCmd, std::uint16_t subCmd,
                                            std::span<const std::uint8_t> bodyData) {
    return net::detail::BuildBodyPacket(mainCmd, subCmd, bodyData);
}
