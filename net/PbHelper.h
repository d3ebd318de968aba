#pragma once
// Builds outgoing packets for the scripts, in the same plain wire form as PackHelper. Scripts see one
// function PbHelper.PackCmd that picks its form by the number of arguments. Stateless.

#include <cstdint>
#include <span>
#include <vector>

class PbHelper {
public:
    PbHelper() = delete;

    // The 8-byte header-only packet; the sub command comes first.
    static std::vector<std::uint8_t> PackCmd(std::uint16_t subCmd, std::uint16_t mainCmd);
    // The packet of `mainCmd`, `subCmd` and `bodyData`; the main command comes first. wPacketSize is
    // 8 + body length kept to 16 bits: a body past 65527 bytes wraps it, the copies that no longer fit
    // are reported as "Array.Copy error:" and the result is the zeroed array of the wrapped size.
    static std::vector<std::uint8_t> PackCmd(std::uint16_t mainCmd, std::uint16_t subCmd,
                                             std::span<const std::uint8_t> bodyData);
};
