#pragma once
// The command block of a packet header: main and sub command.

#include <cstdint>
#include <string>

#include "net/StructBase.h"

class CmdCommand : public StructBase {
public:
    static constexpr std::int32_t Size = 4;

    std::uint16_t wMainCmdID = 0;
    std::uint16_t wSubCmdID = 0;

    std::string ToString() const;
    // Reads wMainCmdID then wSubCmdID (missing bytes as zero).
    void Init(std::span<const std::uint8_t> data) override;
    // Appends wMainCmdID then wSubCmdID and returns the whole output.
    std::vector<std::uint8_t> ToArray() override;
};
