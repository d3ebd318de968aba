#include "net/CmdBuffer.h"

#include <climits>
#include <stdexcept>

std::string CmdBuffer::ToString() const { return head.ToString(); }

void CmdBuffer::Init(std::span<const std::uint8_t> data) {
    StructBase::Init(data);
    _headBytes = ReadBytes(CmdHead::Size);
    head.Init(_headBytes);
    const auto bodyLength = static_cast<std::int64_t>(data.size()) - CmdHead::Size;
    if (bodyLength < 0)
        throw std::length_error("CmdBuffer: a packet of " + std::to_string(data.size()) +
                                " bytes is shorter than its 8-byte header (body length " +
                                std::to_string(bodyLength) + ")");
    if (bodyLength > INT32_MAX) throw std::length_error("CmdBuffer: a packet of " + std::to_string(data.size()) + " bytes");
    cbBuffer = ReadBytes(static_cast<std::int32_t>(bodyLength));
}

std::vector<std::uint8_t> CmdBuffer::ToArray() {
    WriteBytes(head.ToArray(), CmdHead::Size);
    WriteBytes(cbBuffer, StructCommon::SOCKET_PACKAGE);
    return StructBase::ToArray();
}
