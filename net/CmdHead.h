#pragma once
// The 8-byte header of every packet: the information block, then the command block.

#include <array>
#include <cstdint>
#include <string>

#include "net/CmdCommand.h"
#include "net/CmdInfo.h"

class CmdHead : public StructBase {
public:
    static constexpr std::int32_t Size = 8;

    CmdInfo cmdInfo;
    CmdCommand cmdCommand;

    std::string ToString() const;
    // Initialises cmdInfo from the first 4 bytes of `data` and cmdCommand from the next 4 (bytes past
    // the end of `data` as zero).
    void Init(std::span<const std::uint8_t> data) override;
    // Appends the first 4 bytes of cmdInfo.ToArray() and of cmdCommand.ToArray() and returns the whole
    // output (8 bytes on the first call).
    std::vector<std::uint8_t> ToArray() override;

private:
    // The blocks the parts were initialised from; the parts read them in place, so they live here.
    std::vector<std::uint8_t> _infoBytes;
    std::vector<std::uint8_t> _commandBytes;
};
