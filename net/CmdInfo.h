#pragma once
// The information block that opens every packet: version, check code and the length of the whole
// packet. The receive side frames the byte stream by its wPacketSize.

#include <cstdint>
#include <string>

#include "net/StructBase.h"

class CmdInfo : public StructBase {
public:
    static constexpr std::int32_t Size = 4;

    std::uint8_t cbMessageVer = 0;
    std::uint8_t cbCheckCode = 0;
    std::uint16_t wPacketSize = 0;

    std::string ToString() const;
    // Reads cbMessageVer, cbCheckCode and wPacketSize from `data`. Throws std::overflow_error when
    // `data` lacks either of the first two bytes; a missing size byte reads as zero.
    void Init(std::span<const std::uint8_t> data) override;
    // Appends the three fields to the output and returns all of it (4 bytes on the first call).
    std::vector<std::uint8_t> ToArray() override;
};
