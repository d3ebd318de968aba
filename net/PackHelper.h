#pragma once
// Builds the host's own outgoing packets in the plain wire form: an 8-byte header (version 102,
// check code 0, the whole length) and the body. Stateless; callable from any thread.

#include <cstdint>
#include <span>
#include <vector>

class PackHelper {
public:
    PackHelper() = delete;

    // The 8-byte header-only packet (the heartbeat answer is PackCmd(1, 0)). Note the order: the sub
    // command comes first.
    static std::vector<std::uint8_t> PackCmd(std::uint16_t subCmd, std::uint16_t mainCmd);
    // The packet of main command WEIXIN_LOGON_MAIN_CMD (255), `subCmd` and `bodyData`. A body past
    // 65527 bytes wraps the 16-bit length (see PbHelper::PackCmd).
    static std::vector<std::uint8_t> PackCmd(std::uint16_t subCmd, std::span<const std::uint8_t> bodyData);
};
