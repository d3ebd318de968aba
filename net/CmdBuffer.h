#pragma once
// A whole packet seen as its header and its body, in the protocol's fixed-size buffer form.

#include <cstdint>
#include <string>
#include <vector>

#include "net/CmdHead.h"
#include "net/StructCommon.h"

class CmdBuffer : public StructBase {
public:
    static constexpr std::int32_t Size = CmdHead::Size + StructCommon::SOCKET_PACKAGE;

    CmdHead head;
    std::vector<std::uint8_t> cbBuffer;

    std::string ToString() const;
    // Initialises `head` from the first 8 bytes of `data` and takes the rest as cbBuffer. Throws
    // std::length_error when `data` is shorter than a header (head then holds the bytes there were,
    // the missing ones as zero).
    void Init(std::span<const std::uint8_t> data) override;
    // Appends the header (8 bytes) and cbBuffer as a field of SOCKET_PACKAGE bytes (zero-filled or
    // cut) and returns the whole output: 5062 bytes on the first call.
    std::vector<std::uint8_t> ToArray() override;

private:
    std::vector<std::uint8_t> _headBytes;  // what `head` was initialised from; it reads in place
};
