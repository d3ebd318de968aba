// Parses the input as a received packet: as a CmdBuffer (header and body) and as the record the
// receive side makes of it (BinaryRequestInfo::FromPacket).
//
// Checked: CmdBuffer.Init fails with std::length_error exactly when the input is shorter than a
// header, and otherwise splits it (header fields little-endian from bytes 0 to 7, the body the rest);
// ToArray is always the fixed 5062 bytes, starting with the input; FromPacket fails with
// std::length_error or gives wPacketSize bytes of the input followed by 16 zero bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "net/BinaryRequestInfo.h"
#include "net/CmdBuffer.h"

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> wire(data, data + size);
    CmdBuffer buffer;
    try {
        buffer.Init(wire);
        Require(size >= 8);
        Require(buffer.head.cmdInfo.cbMessageVer == wire[0] && buffer.head.cmdInfo.cbCheckCode == wire[1]);
        Require(buffer.head.cmdInfo.wPacketSize == (wire[2] | wire[3] << 8));
        Require(buffer.head.cmdCommand.wMainCmdID == (wire[4] | wire[5] << 8));
        Require(buffer.head.cmdCommand.wSubCmdID == (wire[6] | wire[7] << 8));
        Require(std::equal(buffer.cbBuffer.begin(), buffer.cbBuffer.end(), wire.begin() + 8, wire.end()));
        const std::vector<std::uint8_t> out = buffer.ToArray();
        Require(out.size() == static_cast<std::size_t>(CmdBuffer::Size));
        const std::size_t kept = std::min(out.size(), wire.size());
        Require(std::equal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(kept), wire.begin()));
        Require(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(kept), out.end(), [](auto b) { return b == 0; }));
    } catch (const std::length_error&) {
        Require(size < 8);
    }
    try {
        const BinaryRequestInfo record = BinaryRequestInfo::FromPacket(wire);
        Require(record.PacketSize >= 4 && record.PacketSize <= size);
        Require(record.Body.size() == record.PacketSize + BinaryRequestInfo::SPARE_BYTES);
        Require(std::equal(wire.begin(), wire.begin() + record.PacketSize, record.Body.begin()));
        Require(std::all_of(record.Body.begin() + record.PacketSize, record.Body.end(), [](auto b) { return b == 0; }));
    } catch (const std::length_error&) {
    }
    return 0;
}
