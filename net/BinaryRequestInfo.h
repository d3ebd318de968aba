#pragma once
// One received packet as the receive engine hands it to the socket service: the wire bytes, header
// included, followed by 16 zero bytes of room for the packet security to restore the packet in place.

#include <cstdint>
#include <span>
#include <vector>

class BinaryRequestInfo {
public:
    // Room after the packet's bytes, zero-filled.
    static constexpr std::size_t SPARE_BYTES = 16;

    BinaryRequestInfo() = default;
    BinaryRequestInfo(std::vector<std::uint8_t> body, std::uint16_t packetSize)
        : Body(std::move(body)), PacketSize(packetSize) {}

    // The record of the packet at the start of `packet`: reads its information block, then copies
    // wPacketSize bytes into a zeroed array of wPacketSize + 16. Throws std::length_error when
    // wPacketSize is below the 4-byte information block or `packet` holds fewer than wPacketSize bytes.
    static BinaryRequestInfo FromPacket(std::span<const std::uint8_t> packet);

    // The package key of the receive engine: the same bytes as Body.
    const std::vector<std::uint8_t>& Key() const { return Body; }

    // The packet's bytes from index 0, then 16 zero bytes: wPacketSize + 16 in all.
    std::vector<std::uint8_t> Body;
    // wPacketSize as read from the wire header.
    std::uint16_t PacketSize = 0;
};
